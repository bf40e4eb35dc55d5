// The palette's controls of the measuring veil: the veil button, the shape
// colour, the background picture, the transparency, the read-outs that copy
// themselves, and the click that brings the inactive application back.
#include "mainwin/win_main.h"

#include "appcore/app.h"
#include "mainwin/win_transp.h"
#include "shared/colour_button.h"
#include "shared/file_types.h"
#include "shared/fncts_colour.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_file_dialogs.h"
#include "shared/fncts_message.h"
#include "shared/fncts_sheets.h"
#include "shared/fncts_sound.h"
#include "shared/fncts_state.h"
#include "shared/fncts_text.h"
#include "shared/fncts_windows.h"
#include "shared/key_state.h"
#include "shared/localisation.h"
#include "shared/resources.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/segmented_button.h"
#include "shared/win_modal_color.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include <functional>

namespace {

// Hands a label's press and release to the palette: the press is taken, so
// that the release comes to the same label.
class ReadOutClicks : public QObject {
public:
    ReadOutClicks(QObject* parent, std::function<void(QLabel*, QPoint)> released)
        : QObject(parent), m_released(std::move(released)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* label = qobject_cast<QLabel*>(watched);
        if (!label || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
            return false;
        // The button is not examined, so a release of any mouse button counts.
        if (event->type() == QEvent::MouseButtonRelease)
            m_released(label, static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }

private:
    std::function<void(QLabel*, QPoint)> m_released;
};

// Strictly inside: a point on the edge is outside.
bool strictlyInside(const QRect& r, QPoint p)
{
    // With left 10 and width 20, x from 11 to 29 is inside. QRect::right() would give 29 as the
    // edge, one less than the sum used here, and the strict test would then shut 29 out.
    return r.left() < p.x() && p.x() < r.left() + r.width() && r.top() < p.y() && p.y() < r.top() + r.height();
}

} // namespace

void WinMain::connectVeilControls()
{
    connect(SegButtFront, &SegmentedButton::pressed, this, &WinMain::SegButtFront_Pressed);
    connect(PushButtSelColRect, &QPushButton::clicked, this, &WinMain::PushButtSelColRect_Pressed);
    connect(PushButtImgFd, &QPushButton::clicked, this, &WinMain::PushButtImgFd_Pressed);
    connect(SliderTransp, &QSlider::valueChanged, this, &WinMain::SliderTransp_ValueChanged);
    // One filter serves the three labels; as a child of the palette it is deleted with it.
    auto* clicks = new ReadOutClicks(this, [this](QLabel* l, QPoint p) { ReadOut_MouseUp(l, p); });
    for (QLabel* readOut : {StTextTaillRect, StTextDiagRect, StTextAngRect})
        readOut->installEventFilter(clicks);
    connect(CanvAppFront, &Canvas::mouseDown, this, &WinMain::CanvAppFront_MouseDown);
    connect(CanvAppFront, &Canvas::mouseUp, this, &WinMain::CanvAppFront_MouseUp);
    // Slots run in the order they were connected. CheckBoxQtLoupe is therefore brought up to date
    // first, even when the second handler returns early because the veil segment is unselected.
    connect(CheckBoxLcLoupe, &QCheckBox::toggled, this, &WinMain::refreshQtLoupeEnabled);
    connect(CheckBoxLcLoupe, &QCheckBox::toggled, this, &WinMain::CheckBoxLcLoupe_ValueChanged);
}

void WinMain::AffWinTransp(bool shift)
{
    if (shift) {
        App::instance().ChgSegButtFront(false);
        return;
    }
    // The application comes forward first, so that the veil's own activation
    // is the last request the window manager sees and the veil ends in front.
    Fncts::AppliAuPplan();
    WinTransp::instance().showInFront();
}

void WinMain::hideVeil()
{
    WinTransp::instance().hide();
    // A tick in a disabled box does not count: the box can stay ticked while refreshQtLoupeEnabled
    // has disabled it because CheckBoxLcLoupe is unticked.
    if (CheckBoxQtLoupe->isChecked() && CheckBoxQtLoupe->isEnabled())
        LaunchQuitLoupe(false, false);
    SegButtFront->setSelected(0, false);
}

void WinMain::ChgtPleinEcr(bool fullScreen)
{
    WinTransp& veil = WinTransp::instance();
    if (veil.FullScreen() != fullScreen)
        veil.setFullScreen(fullScreen);
    // Done even when the mode has not changed: restoreVeilAndMagnifier passes the current mode
    // just to have the size limits set.
    veil.lockSizeToMode();
}

// Chooses the action from the segment's new state and the keys held. Option is tested before
// Shift, so with both held the veil is shown and its full-screen mode stays as it is.
void WinMain::SegButtFront_Pressed(int)
{
    if (Fncts::AinitProg) {
        // The segment has already toggled: its state is the user's new wish.
        if (veilSegmentSelected()) {
            AffWinTransp(Keyboard::AsyncShiftKey());
        } else if (Keyboard::AsyncOptionKey()) {
            WinTransp::instance().showInFront(); // its activation selects the segment again
        } else if (Keyboard::AsyncShiftKey()) {
            ChgtPleinEcr(!WinTransp::instance().FullScreen());
            // The click has turned the segment off while the veil stays shown. Unless the mode
            // change has already altered the segment, the negation gives true and asks for it to
            // be selected again.
            App::instance().ChgSegButtFront(!veilSegmentSelected());
        } else {
            hideVeil();
        }
    }
    Fncts::WrkArrSegButBugF(this);
}

// Remembers whether the press fell on the segment; the release needs both ends of the click there
// to act as the button.
void WinMain::CanvAppFront_MouseDown(QPoint pos) { DrapButtFront = strictlyInside(SegButtFront->geometry(), pos); }

// Stands in for SegButtFront, which lies under the canvas and does not get the click. The segment
// has not toggled, so its state is still the old one and the tests run opposite to those in
// SegButtFront_Pressed: unselected means show, selected means hide or, with Shift, switch the
// full-screen mode.
void WinMain::CanvAppFront_MouseUp(QPoint pos)
{
    if (!Fncts::AinitProg || !Fncts::DrapMenu)
        return;
    const bool inside = DrapButtFront && strictlyInside(SegButtFront->geometry(), pos);
    // A click that starts or ends off the segment simply brings the application and the veil
    // forward, whatever keys are held.
    if (!inside)
        AffWinTransp(false);
    else if (!veilSegmentSelected())
        AffWinTransp(Keyboard::AsyncShiftKey());
    else if (Keyboard::AsyncShiftKey())
        ChgtPleinEcr(!WinTransp::instance().FullScreen());
    else
        hideVeil();
}

void WinMain::PushButtSelColRect_Pressed()
{
    const QPoint at = mapToGlobal(PushButtSelColRect->pos());
    // The same insets as Event_Opening gives CanvSelColRect, here in screen coordinates: a button
    // 40 by 20 gives a rectangle 36 by 17, starting 2 to the right.
    const QRect picker(at.x() + 2, at.y(), PushButtSelColRect->width() - 4, PushButtSelColRect->height() - 3);
    if (!ColourButton::pressed(WT_RectColor, picker, false))
        return;
    // The colour shows in two places, the swatch and the veil, so both are redrawn once
    // ColourButton::pressed returns true.
    CanvSelColRect->update();
    WinTransp::instance().repaint();
}

void WinMain::PushButtImgFd_Pressed()
{
    if (!Fncts::AinitProg)
        return;
    // Passes false rather than the state of Shift, which would unselect the segment instead of
    // showing the veil; here Shift chooses between EffImgDeFond and the file dialog.
    if (!veilSegmentSelected())
        AffWinTransp(false);
    WinTransp& veil = WinTransp::instance();
    if (Keyboard::AsyncShiftKey()) {
        veil.EffImgDeFond();
        return;
    }
    App& app = App::instance();
    app.DrapDlgBox = true; // the veil's deactivation stays idle while the dialog is open
    const FolderItem chosen = Fncts::MyDialogLoad(ImgFondElt, Localisation::Txt_SelectFichImg(),
                                                  FileTypes::Filter({FileTypes::Images()}), nullptr, true);
    veil.AjouImgDeFond(chosen, true);
    // Cleared only after the veil has been handed the chosen item, so the flag covers that call as
    // well as the dialog.
    app.DrapDlgBox = false;
}

void WinMain::SliderTransp_ValueChanged()
{
    // Before AinitProg is set, loadSettings hands the opacity to the veil itself.
    if (Fncts::AinitProg)
        WinTransp::instance().TranspWin(qint16(SliderTransp->value()));
}

void WinMain::ReadOut_MouseUp(QLabel* label, QPoint pos)
{
    // The label took the press, so its release arrives even from outside, where it copies nothing.
    // The edges count as inside: on a label 60 wide, x from 0 to 60 copies and 61 does not.
    if (pos.x() < 0 || pos.x() > label->width() || pos.y() < 0 || pos.y() > label->height())
        return;
    Fncts::PlayT(Resources::Bip(), false);
    Fncts::PressPapTxt(label->text());
}

void WinMain::restoreVeilAndMagnifier()
{
    App& app = App::instance();
    // With the veil segment unselected this check is skipped, so LoupeWasRunning keeps its initial
    // false and no magnifier is launched here.
    if (veilSegmentSelected())
        VerifCheckLoupe(true);
    ChgtPleinEcr(WinTransp::instance().FullScreen());
    if (!veilSegmentSelected())
        return;
    // The palette is asked for by name only when the first call answers with another window;
    // letter case is ignored.
    if (app.MngFenetr(QString(), -128, false, false).compare(QLatin1String("WinMain"), Qt::CaseInsensitive) != 0)
        app.MngFenetr(QStringLiteral("WinMain"), 0, true, false);
    // The veil comes after the palette, so that its request to be in front is the later one.
    WinTransp::instance().showInFront();
    app.ChgSegButtFront(true);
}
