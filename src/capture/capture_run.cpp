#include "capture/capture_run.h"

#include "appcore/app.h"
#include "capture/capture_command.h"
#include "capture/capture_names.h"
#include "capture/win_capt.h"
#include "platform/capture_helper.h"
#include "appcore/settings.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_files.h"
#include "shared/fncts_state.h"
#include "shared/fncts_text_pieces.h"
#include "shared/fncts_windows.h"
#include "shared/key_state.h"
#include "shared/localisation.h"
#include "shared/log.h"
#include "shared/long_job.h"
#include "shared/system.h"
#include "shared/widgets/canvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

namespace CaptureRun {

namespace {

// A one-button message, application-modal.
void tell(const QString& message, qint16 icon)
{
    Fncts::MyDialogBox(message, QString(), Localisation::Btn_Ok(), QString(), QString(), icon, nullptr, true);
}

// The capture file's base name, or none when the request ends: all 27
// names taken and the plain one not to be replaced, or not removable.
std::optional<QString> chooseBaseName(const FolderItem& folder)
{
    const QString base = CaptureNames::baseName(System::localNow());
    if (const std::optional<QString> free = CaptureNames::freeBaseName(folder, base))
        return free;
    const QString question = Localisation::Txt_NomExisteRempl();
    Fncts::BeepNbT(1);
    if (!Fncts::ReplaceConfirmed(Fncts::FracTexte(question, 1) + base + Fncts::FracTexte(question, 2)))
        return std::nullopt;
    if (!removeCaptureFile(folder.child(base + QStringLiteral(".png"))))
        return base;
    // Nothing captured then: the capture would have to write over it.
    Fncts::BeepNbT(1);
    tell(Localisation::Txt_Rempl_Imposs(), 1);
    return std::nullopt;
}

// The helper's exit code when the user cancelled (Esc, or a click outside).
constexpr int kHelperCancelled = 1;

// Beep and the message of a capture that failed, with the helper's reason:
// the first line it said, without its name.
void tellFailure(const QString& said)
{
    QString reason = said.section(u'\n', 0, 0).trimmed();
    const QString name = QFileInfo(Platform::captureHelperProgram()).fileName() + QStringLiteral(": ");
    if (reason.startsWith(name))
        reason.remove(0, name.size());
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(Localisation::Txt_CaptEchouee(), reason, Localisation::Btn_Ok(), QString(), QString(), 3,
                       nullptr, false);
}

void armStageTimer(const QString& marker)
{
    QTimer* timer = App::instance().stageTimer();
    App::instance().ThrPt1.store(marker);
    timer->setInterval(100);
    timer->setSingleShot(true);
    timer->start();
}

} // namespace

bool removeCaptureFile(const FolderItem& file)
{
    if (file.isFolder() && !file.isAlias())
        return true;
    return Fncts::RemoveFileOrFolder(file, false);
}

void request(const QString& options, bool veil)
{
    App& app = App::instance();
    // Ctrl is looked at only while Alt is held.
    const bool keep = Keyboard::AsyncOptionKey() && Fncts::KbAsyncShCutKey();
    app.VrifDossImg(true);
    if (app.DossImg.isNil())
        return;
    WinCapt& viewer = WinCapt::instance();
    if (viewer.DrapSauverImg) {
        Fncts::BeepNbT(1);
        if (!Fncts::ReplaceConfirmed(Localisation::Txt_ImgNonSauv()))
            return;
    }
    const std::optional<QString> base = chooseBaseName(app.DossImg);
    if (!base)
        return;
    viewer.CanvImg->setFocus();
    app.hideVeil();
    if (viewer.isVisible())
        viewer.hide();
    viewer.captureHelperJob->lowerMenus();
    app.ThrPt2.store(*base);
    app.ThrPt3.store(options);
    app.ThrPd1 = veil;
    app.ThrPd2 = keep;
    app.ThrPf1 = FolderItem();
    armStageTimer(QStringLiteral("MilieuCdeShellSCapt"));
}

void buildCommand()
{
    App& app = App::instance();
    WinCapt& viewer = WinCapt::instance();
    const QString base = app.ThrPt2.load();
    viewer.TxtFieldNomSauv->setText(base);
    viewer.MemDefNomSauv = base;
    app.ThrPf1 = app.DossImg.child(base + QStringLiteral(".png"));
    const Prefs::Options& options = Prefs::options();
    const CaptureCommand::Letters letters =
        CaptureCommand::commandLetters(app.ThrPt3.load(), qint16(options.delaySeconds()), options.captureSound);
    app.ThrPn1 = letters.delay;
    const QString optionPart = CaptureCommand::optionPart(letters.letters);
    app.ThrPt3.store(optionPart);
    app.ThrPt2.store(CaptureCommand::commandText(optionPart, app.ThrPf1.path()));
    app.AppIsFront = false;
    armStageTimer(letters.delay != 0 ? QStringLiteral("BeepCdeShellSCapt") : QStringLiteral("FinCdeShellSCapt"));
}

void runHelper()
{
    App& app = App::instance();
    // The same parts as the command text, as an argument list.
    WinCapt::instance().captureHelperJob->runProgram(
        Platform::captureHelperProgram(), CaptureCommand::arguments(app.ThrPt3.load(), app.ThrPf1.path()));
}

void takeIn(const LongJob::ProgramEnd& end)
{
    App& app = App::instance();
    const FolderItem file = app.ThrPf1;
    WinCapt& viewer = WinCapt::instance();
    viewer.captureHelperJob->raiseMenus();
    // A cancel is the user's; any other end without a picture is told, and
    // the viewer keeps what it held.
    if (end.exited(kHelperCancelled)) {
        qCInfo(Log::capture) << "capture cancelled";
    } else if (!end.exited(0)) {
        qCWarning(Log::capture).noquote() << "capture failed: the capture helper" << LongJob::describe(end);
        tellFailure(viewer.captureHelperJob->errorOutput());
    } else if (!Fncts::PasNil_Existe_Alias(file, true)) {
        qCWarning(Log::capture).noquote() << "capture failed: the capture helper left no file" << file.path();
    } else {
        viewer.DebutCapt(file, app.ThrPd1, true);
        // A file that holds no picture gives the empty view with nothing
        // unsaved, and stays for the user to look at.
        viewer.DrapSauverImg = !viewer.ImgCapt.isNull();
        if (!viewer.DrapSauverImg)
            qCWarning(Log::capture).noquote() << "capture failed: no picture could be read from" << file.path();
        if (viewer.DrapSauverImg && !app.ThrPd2 && removeCaptureFile(file))
            Fncts::BeepNbT(1);
    }
    Fncts::AppliAuPplan();
    app.MngFenetr(QStringLiteral("WinCapt"), 0, true, false);
    viewer.TxtFieldNomSauv->setFocus();
    app.resetHandOver(true);
}

} // namespace CaptureRun
