#include "shared/fncts_message.h"

#include "shared/dialog_runner.h"

namespace Fncts {

void MessageBox(const QString& text) { Dialogs::runner().messageBox(text); }

} // namespace Fncts
