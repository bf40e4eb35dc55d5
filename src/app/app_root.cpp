#include "app/app_root.h"

AppRoot& AppRoot::instance()
{
    static AppRoot* root = new AppRoot; // lives until the process ends
    return *root;
}

AppRoot::AppRoot() { watchQuitRequests(); }
