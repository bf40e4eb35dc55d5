/*
 * Picks, raises and lists the program's windows, taking them from appWindows, so "first" means the
 * one noted earliest. ShowInFront has standOver set the owner, found by shownWindow, before it
 * shows the window.
 */
#include "shared/fncts_windows.h"

#include "shared/fncts_message.h"
#include "shared/fncts_sheets.h"

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace Fncts {

void AppliAuPplan()
{
    // Null while another application has the focus; the window list then supplies one.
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

QWidget* shownWindow(QWidget* besides)
{
    // The active window is accepted even when appWindows leaves it out, as it does the dialogs of
    // the dialog seam.
    QWidget* active = QApplication::activeWindow();
    if (active && active != besides && active->isVisible())
        return active;
    for (QWidget* w : appWindows())
        if (w != besides && w->isVisible())
            return w;
    return nullptr;
}

void standOver(QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    if (window->parentWidget() || (type != Qt::Tool && type != Qt::Dialog))
        return;
    QWidget* owner = shownWindow(window);
    // Never over one of its own transients: the window manager would loop.
    for (QWindow* w = owner ? owner->windowHandle() : nullptr; w; w = w->transientParent())
        if (w == window->windowHandle())
            return;
    window->winId(); // the native window, whose owner is set before it is mapped
    window->windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

void ShowInFront(QWidget* window)
{
    if (!window->isVisible())
        standOver(window);
    window->show();
    // Clears the minimised bit alone, so a maximised or full-screen window comes back as it was.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

void CtrlFenetrOuv(const QList<QWidget*>& mayBeOpen)
{
    QString list;
    for (QWidget* w : appWindows()) {
        // Windows are compared by pointer, so two with the same title are told apart.
        if (!mayBeOpen.contains(w))
            list += QStringLiteral("\n \u2022 '") + w->windowTitle() + QLatin1Char('\'');
        QThread::yieldCurrentThread();
    }
    if (!list.isEmpty())
        MessageBox("Error ! Please contact the authors, CtrlFenetrOuv, Those windows shouldn't be already opened:" + list);
}

} // namespace Fncts
