#pragma once
// The preferences folder "fr.Brenvik.Lumarind Datas" in the user's data
// folder (XDG data home, ~/.local/share), where the preferences file and the
// user templates live.

#include <QString>

namespace Fncts {

// Finds the preferences folder, or makes it: the older folder "Lumarind" of
// the user's configuration folder (XDG config home, ~/.config) is moved there
// and renamed, or else a new folder is made and an older "Lumarind Prefs.txt"
// of the configuration folder moved into it. Older data that is a symbolic
// link is left where it stands and not taken as older data. Sets DossierPref; true when it
// is a folder the program can use, otherwise DossierPref is Nil. A move that
// fails beeps three times and shows the assertion message.
[[nodiscard]] bool DefDossAppDataPref();

// After DefDossAppDataPref found no usable folder: the folder on the way that
// could not be had and the system's reason ("/home/u/.local : Permission
// denied"); "" after a failed move, which told its own message.
QString prefsFolderFailure();

} // namespace Fncts
