// The application's preferences handlers, done by the preferences file.
#include "appcore/app.h"

#include "prefs/prefs_file.h"

bool App::PrefsCharger()
{
    const bool nothingRead = Prefs::readFile();
    // From now on a quit at once writes what was read.
    m_prefsRead = true;
    return nothingRead;
}

void App::PrefsSauver() { Prefs::writeFile(); }
