#pragma once
// The preferences between the file and their owners: the application, the
// shared modules and the windows.

#include "appcore/settings.h"

namespace AppSettings {

// Every preference as its owners hold it now.
Prefs::Settings current();
// Every owner given its preference, as it stands: no limit beyond the
// owners' own, no default, no window shown, moved or resized (but the
// palette's height for its triangle).
void load(const Prefs::Settings& settings);

// Where the windows stand now, and moved there with the placement repair.
Prefs::Places currentPlaces();
void place(const Prefs::Places& places);

} // namespace AppSettings
