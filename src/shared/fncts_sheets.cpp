/*
 * Holds the program's other windows back while one window has a sheet. CtrlDsFenetrDiag records
 * the sheet's window in g_sheet and spreads a label over the other visible windows; its closing
 * call undoes both. WindowActivated asks CmLabBlockUI, which reads the same record, whether a
 * window is free before running that window's own work. CreerLabBlockUI has to run for a window
 * before a sheet opens, or there is no label to cover it with. Nothing here is locked, and widgets
 * belong to the GUI thread.
 */
#include "shared/fncts_windows.h"
#include "shared/fncts_sheets.h"

#include "shared/dialog_runner.h"
#include "shared/fncts_assert.h"
#include "shared/fncts_beeps.h"
#include "shared/system.h"

#include <QApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

// Must equal the name mode 0 of CmLabBlockUI builds by adding "1" to "LabBlockUI"; otherwise
// secondLabels finds nothing to cover with.
const QString kSecondLabelName = QStringLiteral("LabBlockUI1");

std::function<void(const QString&)> g_windowManager;

// Qt keeps its top-level widgets in a hash; this keeps them in the order they
// were first met, which is their creation order for every window that makes
// its UI-block labels as it opens.
std::vector<QPointer<QWidget>>& windowOrder()
{
    // A QPointer turns null when its window is destroyed, so an entry never dangles.
    static std::vector<QPointer<QWidget>> order;
    return order;
}

bool isProgramWindow(const QWidget* w)
{
    if (!w || !w->isWindow() || w->property(Dialogs::kSeamDialogProperty).toBool())
        return false;
    const Qt::WindowType type = w->windowType();
    // The whole type is compared because Qt::Popup and Qt::ToolTip contain the Qt::Window bit: a
    // bit test would let menus and tooltips in.
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

void noteWindow(QWidget* w)
{
    auto& order = windowOrder();
    // Dropping dead entries first keeps the list from growing with each closed window; one already
    // listed keeps its place.
    std::erase_if(order, [](const QPointer<QWidget>& p) { return p.isNull(); });
    if (std::find(order.begin(), order.end(), w) == order.end())
        order.emplace_back(w);
}

QList<LabBlockUI*> secondLabels(QWidget* w)
{
    QList<LabBlockUI*> found;
    for (LabBlockUI* c : w->findChildren<LabBlockUI*>()) {
        // Yields to other threads but handles no events, so no window closes in the middle of the
        // loop.
        QThread::yieldCurrentThread();
        if (c->objectName().compare(kSecondLabelName, Qt::CaseInsensitive) == 0)
            found << c;
    }
    return found;
}

void cover(QWidget* w)
{
    const QList<LabBlockUI*> labels = secondLabels(w);
    if (labels.isEmpty()) {
        Fncts::assertMessage("CtrlDsFenetrDiag, there is not 'LabBlockUI' in window '" + w->windowTitle() + "'");
        return;
    }
    LabBlockUI* c = labels.first();
    c->setVisible(true);
    c->setGeometry(0, 0, w->width(), w->height());
    // Above every control, including ones made after the label.
    c->raise();
    if (!c->LockLeft || !c->LockTop) {
        Fncts::assertMessage("CtrlDsFenetrDiag, 'LabBlockUI' should be Lock Left and Lock Top");
        // Without the near locks, the far ones set below would slide the label along with the
        // window's edge instead of stretching it, leaving a strip uncovered.
        c->LockLeft = c->LockTop = true;
    }
    // From here eventFilter passes the window's size changes on to the label: a window growing
    // from 400 to 500 wide takes its label from 400 to 500.
    c->LockRight = c->LockBottom = true;
    if (labels.size() > 1)
        Fncts::assertMessage("CtrlDsFenetrDiag, there is more than one 'LabBlockUI' in window '" + w->windowTitle() + "'");
}

void shrink(QWidget* w)
{
    // Takes every match, unlike cover, and does no harm to a window that was never covered. The
    // far locks are released so that later resizes leave the small label alone.
    for (LabBlockUI* c : secondLabels(w)) {
        c->setVisible(false);
        c->resize(16, 16);
        c->LockRight = c->LockBottom = false;
    }
}

bool isSegmentedButton(const QWidget* f, const QWidget* win)
{
    for (const QWidget* w = f; w && w != win; w = w->parentWidget()) {
        // Climbing the class chain makes subclasses count too. The "::" in the suffix test accepts
        // the class in any namespace but not a longer name that merely ends the same way.
        for (const QMetaObject* m = w->metaObject(); m; m = m->superClass()) {
            const QByteArrayView name(m->className());
            if (name == "SegmentedButton" || name.endsWith("::SegmentedButton"))
                return true;
        }
    }
    return false;
}

} // namespace

LabBlockUI::LabBlockUI(QWidget* window)
    : QLabel(QStringLiteral("UI"), window), m_windowSize(window->size())
{
    setObjectName(QStringLiteral("LabBlockUI"));
    setGeometry(0, 0, 16, 16);
    setAlignment(Qt::AlignCenter);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    setPalette(p);
    setAutoFillBackground(true);
    hide();
    // m_windowSize was taken from the window in the initialiser, so the first resize seen here
    // already has a size to be measured against.
    window->installEventFilter(this);
}

bool LabBlockUI::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        const QSize now = parentWidget()->size();
        // Only the change since the last resize is applied. With LockRight alone, a label at x =
        // 10 moves to x = 50 when the window goes from 300 to 340 wide; with LockLeft as well, x
        // stays and the width grows by 40.
        const QSize d = now - m_windowSize;
        m_windowSize = now;
        QRect g = geometry();
        if (LockRight && LockLeft)
            g.setWidth(g.width() + d.width());
        else if (LockRight)
            g.translate(d.width(), 0);
        if (LockBottom && LockTop)
            g.setHeight(g.height() + d.height());
        else if (LockBottom)
            g.translate(0, d.height());
        setGeometry(g);
    }
    // False lets the window go on to handle its own resize.
    return false;
}

namespace Fncts {

void CreerLabBlockUI(QWidget* win)
{
    noteWindow(win);
    // A second call finds both labels and changes nothing. Labels nested in inner widgets are not
    // counted here, though secondLabels does search them.
    QList<LabBlockUI*> set = win->findChildren<LabBlockUI*>(Qt::FindDirectChildrenOnly);
    if (set.isEmpty())
        set << new LabBlockUI(win);
    // The designed member opens: it makes the second one once.
    if (set.size() == 1)
        CmLabBlockUI(0, win, set.first(), new LabBlockUI(win));
    else if (set.size() > 2)
        assertMessage(QStringLiteral("LabBlockUI, LabBlockUI(2) is not Nil"));
}

namespace {

// The sheet's window, and the tick of the latest call in any mode: the clock
// that spaces the beeps of blocked windows.
struct SheetState {
    // Reads as null once the sheet's window is destroyed, which frees the other windows even
    // without a closing call.
    QPointer<QWidget> MemFenetr;
    qint64 TpDerTicks = 0;
};
SheetState g_sheet;

} // namespace

void resetSheetState() { g_sheet = SheetState{}; }

bool CmLabBlockUI(qint16 mode, QWidget* window, LabBlockUI* label, LabBlockUI* newLabel)
{
    QPointer<QWidget>& MemFenetr = g_sheet.MemFenetr;
    qint64& TpDerTicks = g_sheet.TpDerTicks;

    switch (mode) {
    case 0:
        if (!label || !newLabel)
            break;
        if (label->parentWidget() != window)
            assertMessage(QStringLiteral("LabBlockUI, LabBlockUI(0).Parent is not Nil"));
        newLabel->setObjectName(label->objectName() + "1");
        newLabel->setText(QStringLiteral(" "));
        newLabel->setGeometry(label->geometry());
        label->setText(QStringLiteral(" "));
        break;
    case 1:
        MemFenetr = window;
        break;
    case 2:
        if (MemFenetr && MemFenetr != window) {
            // Activations that keep coming stay silent after the first, since the clock restarts
            // at each call and not at each beep: at ticks 100, 108 and 116 after a long pause,
            // only 100 beeps, because 116 is measured from 108.
            if (TpDerTicks + 12 < System::Ticks())
                BeepNbT(1);
            ShowInFront(MemFenetr);
        }
        break;
    default:
        assertMessage(QStringLiteral("CmLabBlockUI, Which case ? TampNbre = %1").arg(mode));
        break;
    }
    TpDerTicks = System::Ticks();
    return MemFenetr.isNull();
}

bool CtrlDsFenetrDiag(QWidget* parent, bool opening)
{
    const QList<QWidget*> windows = appWindows();
    if (!opening) {
        CmLabBlockUI(1, nullptr, nullptr, nullptr);
        // Every window, hidden ones too: a window hidden while covered would
        // otherwise come back covered and unusable.
        for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
            QThread::yieldCurrentThread();
            shrink(*it);
        }
        return false;
    }
    // Refused before anything is remembered or covered, so the caller has nothing to undo.
    if (!parent || !parent->isVisible())
        return false;
    CmLabBlockUI(1, parent, nullptr, nullptr);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QThread::yieldCurrentThread();
        // A window that becomes visible later in the sheet is not covered; only the check on its
        // activation holds it back.
        if ((*it)->isVisible() && *it != parent)
            cover(*it);
    }
    return true;
}

void WrkArrSegButBugF(QWidget* win)
{
    if (!win)
        return;
    QWidget* f = win->focusWidget();
    if (!f || isSegmentedButton(f, win))
        win->setFocus();
    else
        f->setFocus();
}

void WAcrashWinClose(QWidget*)
{
    // The one place every window passes just before it closes; nothing needs
    // doing there on this platform.
}

QList<QWidget*> appWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isProgramWindow(w))
            noteWindow(w);
    // Filtered again because CreerLabBlockUI notes its window without this test, and a window's
    // type or property may have changed since. Entries that turned null fail the test as well.
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& w : windowOrder())
        if (isProgramWindow(w))
            windows << w;
    return windows;
}

bool WindowActivated(QWidget* win, const std::function<void()>& ownWork)
{
    // False for every window while a sheet's window is remembered, that window itself included.
    const bool free = CmLabBlockUI(2, win, nullptr, nullptr);
    const QString name = win->objectName();
    if (free) {
        // The work must not destroy `win`, which is used again below for "WinMain".
        if (ownWork)
            ownWork();
        if (g_windowManager && (name == "WinCapt" || name == "WinGalr"))
            g_windowManager(name);
    }
    if (name == "WinMain")
        WrkArrSegButBugF(win);
    return free;
}

std::function<void(const QString& windowName)>
installActivationWindowManager(std::function<void(const QString& windowName)> manager)
{
    // Passing an empty function removes the manager, as WindowActivated tests it before the call.
    return std::exchange(g_windowManager, std::move(manager));
}

} // namespace Fncts
