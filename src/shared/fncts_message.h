#pragma once
// The plain message box of the assertion messages.
#include <QString>

namespace Fncts {

// The framework's plain message box, used for the English assertion messages:
// shown, and execution goes on.
void MessageBox(const QString& text);

} // namespace Fncts
