/*
 * Shows, hides and cycles the three main windows, numbered 0 to 2, and decides whether a document
 * window may close. MngFenetr turns a name, a step or both into a number and keeps it in
 * m_memNoFenetr, which later calls without a name fall back on. Hiding goes through hideWindowNo
 * and comes before showing, so the window that takes over is raised last. A close with Shift held
 * comes back into MngFenetr as a plain hide.
 */
#include "app/app_root.h"

#include "capture/win_capt.h"
#include "gallery/window/win_galr.h"
#include "mainwin/win_main.h"
#include "appcore/settings.h"
#include "shared/fncts_windows.h"
#include "shared/fncts_assert.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_state.h"
#include "shared/widgets/segmented_button.h"

#include <QCheckBox>
#include <QGuiApplication>

#include <optional>

namespace {

QWidget* mainWindow(int no)
{
    switch (no) {
    case 0: return &WinMain::instance();
    case 1: return &WinCapt::instance();
    case 2: return &WinGalr::instance();
    default: return nullptr;
    }
}

const char* const kNames[] = {"WinMain", "WinCapt", "WinGalr"};

QString which(int no) { return QStringLiteral("SelFenetrNo, FenetrSuiv which Window to use ? : ") + QString::number(no); }

} // namespace

// An unknown name is reported and gives 0, so callers can use the result as an index without
// checking it.
qint8 AppRoot::RetNoFenetr(const QString& name)
{
    for (qint8 i = 0; i < 3; ++i)
        if (name.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    Fncts::assertLine(QStringLiteral("RetNoFenetr, which window's name = '") + name + QStringLiteral("' ?"));
    return 0;
}

void AppRoot::hideWindowNo(qint8 no)
{
    // The veil goes with the palette, otherwise it would stay on screen with its segment out of
    // reach.
    if (no == 0 && WinMain::instance().veilSegmentSelected())
        WinMain::instance().hideVeil();
    if (QWidget* w = mainWindow(no))
        w->hide();
    else
        Fncts::assertLine(which(no));
}

QString AppRoot::MngFenetr(const QString& name, qint8 step, bool show, bool hide)
{
    const auto stepNotZero = [step] {
        Fncts::assertLine(QStringLiteral("SelFenetrNo, TpNoFenetr should be 0 and is ") + QString::number(step));
    };
    // The named window's number, asked once per call (a bad name is reported once).
    std::optional<qint8> named;
    const auto namedNo = [&] {
        if (!named)
            named = RetNoFenetr(name);
        return *named;
    };

    qint8 target = 0;
    bool callerHide = false;
    bool doHide = false;
    if (hide) {
        if (step != 0)
            stepNotZero();
        if (show)
            Fncts::assertLine(QStringLiteral("TpDpAffich and TpDpCache shouldn't be both True !"));
        target = name.isEmpty() ? m_memNoFenetr : namedNo();
        callerHide = true;
        doHide = true;
    } else if (show && Prefs::options().oneWindow) {
        if (name.isEmpty()) {
            if (step != -128)
                Fncts::assertLine(QStringLiteral("SelFenetrNo, Once window at a time and TpNomFenetr = ''"));
        } else if (namedNo() != m_memNoFenetr) {
            // One window at a time: the current one goes before the named one comes.
            target = m_memNoFenetr;
            m_memNoFenetr = namedNo();
            if (step != 0)
                stepNotZero();
            doHide = true;
        }
    }

    if (doHide) {
        hideWindowNo(target);
        // A hide must not leave the program without a visible window, so the next one in the cycle
        // is shown: hiding 2 as the last visible gives (2 + 1) % 3 = 0, WinMain. When one window
        // replaces another, `show` is already true and this is passed over.
        if (!show && !WinMain::instance().isVisible() && !WinCapt::instance().isVisible()
            && !WinGalr::instance().isVisible()) {
            show = true;
            if (callerHide)
                m_memNoFenetr = static_cast<qint8>((target + 1) % 3);
        }
    } else if (step == -128) {
        // the current window stays
    } else if (name.isEmpty()) {
        if (step >= 0 && step <= 2) {
            m_memNoFenetr = step;
        } else {
            Fncts::assertLine(QStringLiteral("SelFenetrNo, FenetrSuiv TpNomFenetr = \" and TpNoFenetr = ")
                          + QString::number(step));
            m_memNoFenetr = 0;
        }
    } else {
        // The sum wraps in the 8-bit range; the remainder takes the dividend's sign.
        const qint8 sum = static_cast<qint8>(namedNo() + step);
        // Adding 3 lets a step back from the first window wrap: 0 - 1 = -1, then 2 % 3 = 2,
        // WinGalr. A sum below -3 still leaves a negative remainder or 0; the range check below
        // turns a negative one into window 0.
        m_memNoFenetr = static_cast<qint8>((int(sum) + 3) % 3);
    }

    if (m_memNoFenetr < 0 || m_memNoFenetr > 2) {
        Fncts::assertLine(which(m_memNoFenetr));
        m_memNoFenetr = 0;
    }
    if (show)
        Fncts::ShowInFront(mainWindow(m_memNoFenetr));
    return QLatin1String(kNames[m_memNoFenetr]);
}

// The initialised flag is lowered around the change and raised again only if it was up, so a call
// made during initialisation leaves it down.
void AppRoot::ChgSegButtFront(bool value)
{
    SegmentedButton* seg = WinMain::instance().SegButtFront;
    if (seg->isSelected(0) == value)
        return;
    if (Fncts::AinitProg) {
        Fncts::AinitProg = false;
        seg->setSelected(0, value);
        Fncts::AinitProg = true;
    } else {
        seg->setSelected(0, value);
    }
}

bool AppRoot::cancelDocWindowClose(const QString& name, bool appQuitting, const std::function<bool()>& keep)
{
    if (!Fncts::DrapMenu) {
        if (DrapOkQuit)
            return false;
        Fncts::BeepNbT(1);
        return true;
    }
    if (appQuitting)
        return false;
    // Returning true refuses the close, because the window has only been hidden and must live on.
    if (QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier)) {
        MngFenetr(name, 0, false, true);
        return true;
    }
    if (keep && keep())
        return true;
    // The palette's close runs the quit sequence, which closes this window
    // again from inside this close (Qt lets that inner close through).
    WinMain::instance().close();
    // DrapOkQuit is read only after the palette's close has returned, so a quit refused there
    // keeps this window open too.
    return !DrapOkQuit;
}
