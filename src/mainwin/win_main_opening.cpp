// The program-wide opening, run once as the main window is made: each part
// relies on what the earlier ones left, so their order is the program's.
#include "mainwin/win_main.h"

#include "appcore/app.h"
#include "shared/update_check.h"
#include "mainwin/launch_day.h"
#include "mainwin/win_transp.h"
#include "appcore/settings.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_message.h"
#include "shared/fncts_positions.h"
#include "shared/fncts_prefs_folder.h"
#include "shared/fncts_state.h"
#include "shared/localisation.h"
#include "shared/resources.h"
#include "shared/widgets/canvas.h"
#include "shared/widgets/segmented_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>

namespace {

QString startFailure(const char* reason)
{
    return QStringLiteral("Error ! Please contact the authors.\n \n") + QLatin1String(reason);
}

QRect primaryScreenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void WinMain::Event_Opening()
{
    App& app = App::instance();
    finishLayout();
    resetRunState();
    const QRect b = PushButtSelColRect->geometry();
    CanvSelColRect->setGeometry(b.left() + 2, b.top(), b.width() - 4, b.height() - 3);
    DpMinimized = false;

    const QString failure = checkStartFailure();
    if (!failure.isEmpty()) {
        failedOpening(failure);
        return;
    }

    Resources::reportMissing(nullptr);
    const bool nothingRead = app.PrefsCharger();
    AffMasqHelpTag({}, {});
    StTextCoordMouse->setText(Localisation::Txt_Attente());
    WinTransp::instance().AjouImgDeFond(ImgFondElt, false);
    repaint();
    app.MngFenetr(QString(), -128, true, false);
    showAboutOrDonation(nothingRead);
    restoreVeilAndMagnifier();

    Fncts::DrapMenu = true;
    app.loadLastTemplate();
    if (app.WKeyAff)
        app.showKeyViewer(); // open at the last quit
    app.VrifDossImg(!nothingRead);
    checkUpdateOnce();
}

void WinMain::finishLayout()
{
    Fncts::DecPosCtrl(this);
    SliderTransp->move(SliderTransp->x(), SliderTransp->y() - 4);
    setWindowTitle(QStringLiteral("Lumarind-") + Localisation::TitreWinMain());
    CanvAppFront->move(CanvAppFront->x(), 0); // it covers the whole window
    SegButtFront->resize(SegButtFront->segmentWidth(0), SegButtFront->height());
    SegButtFront->setSegmentWidth(0, SegButtFront->segmentWidth(0) - 4);
}

void WinMain::resetRunState()
{
    App& app = App::instance();
    app.DrapOkQuit = false;
    app.DateDuJour = QDateTime::currentDateTime();
    app.GalEnCours = false;
    TimerAct->setInterval(10);
    app.resetHandOver(false);
    app.DrapDlgBox = false;
}

std::function<QRect()> WinMain::installScreenRect(std::function<QRect()> screenRect)
{
    return std::exchange(s_screenRect, std::move(screenRect));
}

QString WinMain::checkStartFailure()
{
    const QRect screen = s_screenRect ? s_screenRect() : primaryScreenRect();
    // Strict comparisons: a screen just 60 points larger than the folded palette passes.
    if (screen.width() - 60 < kWidth || screen.height() - 60 < kMinHeight)
        return startFailure("The screen size is too small.");
    if (!Fncts::DefDossAppDataPref()) {
        // Where and why, so that the user can mend it.
        const QString why = Fncts::prefsFolderFailure();
        return startFailure("Impossible to create the Preferences folder.") + (why.isEmpty() ? QString() : u'\n' + why);
    }
    return {};
}

void WinMain::failedOpening(const QString& failure)
{
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(failure, QString(), Localisation::Btn_Quit(), QString(), QString(), 3, nullptr, true);
    Fncts::DrapMenu = true; // so that the quit is not refused as busy
    Fncts::DossierPref = FolderItem();
    closeToQuit();
}

void WinMain::showAboutOrDonation(bool nothingRead)
{
    // A first launch shows the about window; later ones the donation request
    // until the user has declared a donation.
    if (nothingRead || !App::instance().DejaDonne)
        App::instance().showAboutWindow(!nothingRead);
}

void WinMain::checkUpdateOnce()
{
    const App& app = App::instance();
    Fncts::AlertVerAjour = !(Prefs::options().autoUpdate
                             && LaunchDay::isLaterDay(app.DateDerLaunch, app.DateDuJour));
    if (!Fncts::AlertVerAjour)
        URLCnctVerMaJ_Send(UpdateCheck::kTimeoutMs); // silent: only a new version is announced
}
