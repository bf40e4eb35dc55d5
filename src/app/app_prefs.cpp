// The application's preferences handlers, done by the preferences file.
#include "app/app.h"

#include "prefs/prefs_file.h"

bool App::PrefsCharger() { return Prefs::readFile(); }

void App::PrefsSauver() { Prefs::writeFile(); }
