#include "shared/fncts_windows.h"

#include "shared/fncts_message.h"
#include "shared/fncts_sheets.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

namespace Fncts {

void AppliAuPplan()
{
    QWidget* front = QApplication::activeWindow();
    if (!front) {
        for (QWidget* w : appWindows()) {
            if (w->isVisible()) {
                front = w;
                break;
            }
        }
    }
    if (!front)
        return;
    front->raise();
    front->activateWindow();
}

void CtrlFenetrOuv(const QList<QWidget*>& mayBeOpen)
{
    QString list;
    for (QWidget* w : appWindows()) {
        if (!mayBeOpen.contains(w))
            list += QStringLiteral("\n \u2022 '") + w->windowTitle() + QLatin1Char('\'');
        QThread::yieldCurrentThread();
    }
    if (!list.isEmpty())
        MessageBox("Error ! Please contact the authors, CtrlFenetrOuv, Those windows shouldn't be already opened:" + list);
}

} // namespace Fncts
