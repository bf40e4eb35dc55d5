// The application's preferences handlers, done by the preferences file.
#include "app/app_root.h"

#include "prefs/prefs_file.h"

bool AppRoot::PrefsCharger()
{
    const bool nothingRead = Prefs::readFile();
    // From now on a quit at once writes what was read.
    m_prefsRead = true;
    return nothingRead;
}

void AppRoot::PrefsSauver() { Prefs::writeFile(); }
