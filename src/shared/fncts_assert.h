#pragma once
// The one way an internal inconsistency is told to the user.
#include <QString>

namespace Fncts {

// An internal inconsistency, told in English in the plain message box:
// "Error !", "Please contact the authors." and the detail (which may hold
// further lines). Execution goes on once it is dismissed.
void assertMessage(const QString& detail);
// The same told under the one-line heading "Error ! Please contact the
// authors." that the window manager, the preferences file, the veil and the
// quit use.
void assertLine(const QString& detail);

} // namespace Fncts
