/*
 * Both reports put a fixed heading before the detail and show it through MessageBox.
 */
#include "shared/fncts_assert.h"

#include "shared/fncts_message.h"

namespace Fncts {

void assertMessage(const QString& detail)
{
    MessageBox(QStringLiteral("Error !\nPlease contact the authors.\n") + detail);
}

void assertLine(const QString& detail) { MessageBox(QStringLiteral("Error ! Please contact the authors.\n") + detail); }

} // namespace Fncts
