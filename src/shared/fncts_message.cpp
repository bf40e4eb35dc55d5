#include "shared/fncts_message.h"

#include "shared/dialog_runner.h"
#include "shared/log.h"

namespace Fncts {

void MessageBox(const QString& text)
{
    // The assertion messages are the program's internal faults: logged on one line.
    qCCritical(Log::general).noquote() << "assertion:" << QString(text).replace(QLatin1Char('\n'), QLatin1String(" | "));
    Dialogs::runner().messageBox(text);
}

} // namespace Fncts
