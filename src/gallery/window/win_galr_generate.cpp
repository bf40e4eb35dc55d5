// Generating the gallery: the Generate button, the checks and the parameter
// table before a run, the generation's long job, the progress timer that
// shows its count and the end timer that finishes a run.
#include "gallery/window/win_galr.h"

#include "appcore/app.h"
#include "gallery/generation/gallery_generator.h"
#include "gallery/generation/gallery_manifest.h"
#include "gallery/model/gallery_names.h"
#include "gallery/model/settings_limits.h"
#include "gallery/templates/template_load.h"
#include "gallery/window/list_box_fimg.h"
#include "platform/file_viewer.h"
#include "shared/fncts_files.h"
#include "shared/fncts_assert.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_file_dialogs.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_sound.h"
#include "shared/fncts_state.h"
#include "shared/fncts_text_pieces.h"
#include "shared/key_state.h"
#include "shared/localisation.h"
#include "shared/log.h"
#include "shared/long_job.h"
#include "shared/resources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

using namespace GalleryGeneration;

namespace {

// Places the value between the first and second pieces of a localised text, so each language
// decides where the name stands.
QString withName(const QString& text, const QString& value)
{
    return Fncts::FracTexte(text, 1) + value + Fncts::FracTexte(text, 2);
}

// Whether `path` lies inside the folder `folder` (canonical paths).
bool isInside(const QString& path, const QString& folder)
{
    // The added slash keeps neighbours apart: for the folder /a/gal, the file /a/gal/x.jpg is
    // inside but /a/gal2/x.jpg is not. A path that does not exist has an empty canonical form and
    // counts as outside.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !folder.isEmpty() && canonical.startsWith(folder + QLatin1Char('/'));
}

// True when the tree holds nothing but folders, at any depth. A symbolic link counts as content
// even if it leads to a folder, so the recursion never follows one. Hidden and system entries
// count as well.
bool isEmptyTree(const QString& folder)
{
    QDir dir(folder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!f.isDir() || f.isSymLink() || !isEmptyTree(f.filePath()))
            return false;
    }
    return true;
}

} // namespace

// Sets up the end of a run in two steps: the job's finished signal stores the result and stops the
// progress timer, then a single shot of TimerThr calls TimerThr_Action, which reports and cleans
// up.
void WinGalr::bindGeneration()
{
    connect(PushButtGenerGal, &QPushButton::clicked, this, &WinGalr::PushButtGenerGal_Pressed);
    connect(TimerProgBarTt, &QTimer::timeout, this, &WinGalr::TimerProgBarTt_Action);
    connect(TimerThr, &QTimer::timeout, this, &WinGalr::TimerThr_Action);
    connect(ThreadGal, &LongJob::finished, this, [this](const QVariant& result) {
        // Must be stored before the timer starts, since TimerThr_Action reads it.
        m_generated = result.value<Result>();
        TimerProgBarTt->stop();
        TimerThr->setSingleShot(true);
        TimerThr->start();
    });
}

// One button has three uses: it asks a running generation to stop, opens or shows the last gallery
// when Option or Shift is held, and otherwise starts a new run. Option wins when both keys are
// held.
void WinGalr::PushButtGenerGal_Pressed()
{
    App& app = App::instance();
    if (app.GalEnCours) {
        LongJob::stopRequest() = true;
        Fncts::PlayT(Resources::Zoum(), false);
        Fncts::Pause(10, false); // lets the generation see the request
        return;
    }
    if (Keyboard::AsyncOptionKey() || Keyboard::AsyncShiftKey()) {
        // Both shortcuts need a destination from an earlier run that still holds its index page;
        // otherwise there is only a beep.
        const FolderItem index = DossDestGal.isNil() ? FolderItem() : DossDestGal.child(QStringLiteral("index.html"));
        if (index.isNil() || !index.exists()) {
            Fncts::BeepNbT(1);
        } else if (Keyboard::AsyncOptionKey()) {
            Fncts::OpenUrl(QUrl::fromLocalFile(index.path()));
        } else {
            Platform::Viewer().showItem(QUrl::fromLocalFile(DossDestGal.path()), [] { Fncts::BeepNbT(1); });
        }
        return;
    }
    GenerGalDeb();
}

// Settles the gallery's folder name, asks for its parent folder and checks the result. A nil item
// means refused or cancelled; the user has already been told of a refusal, so the caller just
// returns. Nothing is created or removed here.
FolderItem WinGalr::galleryFolder(bool update)
{
    const auto refuse = [this](const QString& message, const QString& detail = {}) {
        qCInfo(Log::input).noquote() << "gallery folder refused:" << message << detail;
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(message, detail, Localisation::Btn_Ok(), QString(), QString(), 0, this, true);
        return FolderItem();
    };
    QString name = Fncts::NrmStgEnc(TxtFieldDossGal->text());
    const QString purged = GalleryNames::FolderName(name);
    // The field should already hold a purged name. If it does not, the name is built again from
    // the first 50 characters of the title, and an empty outcome falls back to the default.
    if (name != purged) {
        Fncts::assertLine(QStringLiteral("TxtFieldDossGal should be purged!\n'%1'\n'%2'").arg(name, purged));
        name = GalleryNames::FolderName(Fncts::NrmStgEnc(TxtFieldTitreGal->text().left(50)));
    }
    if (name.isEmpty())
        name = GalleryNames::FolderName(Fncts::NrmStgEnc(GalleryNames::kMyGallery));

    const FolderItem initial = DossDestGal.isNil() ? FolderItem() : DossDestGal.parent();
    const FolderItem destination = Fncts::MyDialogFolder(initial, Localisation::Txt_ChoisirUnDoss(), this, true);
    if (destination.isNil())
        return {};
    const FolderItem gallery = destination.child(name);
    if (!isDirectChild(gallery, destination))
        return refuse(Localisation::Txt_PasPuCreerCopier());
    if (const QString why = folderFault(gallery.path()); !why.isEmpty())
        return refuse(Localisation::Txt_PasPuCreerCopier(),
                      QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(gallery.path()), why));
    // Empty while the folder does not exist yet; isInside then answers false for each file, as
    // nothing can lie in it.
    const QString canonical = QFileInfo(gallery.path()).canonicalFilePath();
    // Source pictures may not lie in the destination, where the generation works on the files.
    for (const FolderItem& file : TabEltImg) {
        if (isInside(file.path(), canonical))
            return refuse(Localisation::Txt_PasFichDsDossDest());
    }
    // A folder holding only empty folders passes as empty. Anything else needs the update option
    // and then an explicit OK, with a different warning when the folder has no gallery record.
    if (gallery.exists() && !isEmptyTree(gallery.path())) {
        if (!update)
            return refuse(withName(Localisation::Txt_DossDoitVide(), name));
        // Only a folder with this program's record is a gallery it wrote. The
        // record is only looked at here: the generation thread reads it.
        const QString warning = GalleryManifest::isPresent(gallery.path()) ? Localisation::Txt_TsSerontEff()
                                                                           : Localisation::Txt_DossEtranger();
        if (Fncts::MyDialogBox(withName(warning, name), QString(), Localisation::Btn_Ok(),
                               Localisation::Btn_Annuler(), QString(), 1, this, true, {}, 1)
            != 1)
            return {};
    }
    return gallery;
}

// Makes all checks and asks all questions first, then copies the window's state into m_generation
// and the App fields, and starts the job last. Each early return comes before GalEnCours is set,
// so a refused start leaves no run marked as active.
void WinGalr::GenerGalDeb()
{
    // Never a gallery from empty templates.
    if (Resources::reportMissing(this))
        return;
    // The test also covers the negative count that signals a full list.
    if (NoElt <= 0 || !TemplateLoad::isValidType(TxtGtypGal)) {
        qCInfo(Log::input) << "generation refused:" << (NoElt <= 0 ? "no valid picture" : "no valid template");
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(NoElt <= 0 ? Localisation::Txt_AucuneImgValid() : Localisation::Txt_FichModNonValid(),
                           QString(), Localisation::Btn_Ok(), QString(), QString(), 0, this, true);
        return;
    }
    const bool update = CheckBoxUpdtGal->isChecked();
    const FolderItem gallery = galleryFolder(update);
    if (gallery.isNil())
        return;

    const auto field = [](QLineEdit* f, qint8 kind) {
        return GallerySettings::RetNbreCtrl(GallerySettings::leadingNumber(f->text()), kind);
    };
    // The order matters, since the generator receives plain numbers without names. The two DPI
    // choices are stored from one, so the first menu entry gives 1, while the three name formats
    // keep their index from zero.
    ThTabParamNb = {field(TxtFieldGrR, 0), field(TxtFieldGrC, 1), field(TxtFieldThbW, 2), field(TxtFieldThbH, 3),
                    PopMenuDpiThb->currentIndex() + 1, field(TxtFieldPctW, 4), field(TxtFieldPctH, 5),
                    PopMenuDpiPct->currentIndex() + 1, PopMenuFmNomThb->currentIndex(),
                    PopMenuFmNomPct->currentIndex(), PopMenuFmNomFich->currentIndex()};
    m_generation = Input{};
    m_generation.gallery = gallery;
    // The rows as shown are the gallery's order, whatever sorting or
    // dragging made of them.
    for (int row = 0; row < ListBoxFimg->rowCount(); ++row) {
        // Turns the number shown into a table index: a row showing 5 takes entry 4. The file and
        // its purged name use the same index and so stay paired.
        const int entry = ListBoxFimg->elementNumber(row) - 1;
        m_generation.files << TabEltImg.value(entry);
        m_generation.purged << TabNomPurg.value(entry);
    }
    m_generation.type = TxtGtypGal;
    m_generation.index = {TxtGdeb, TxtLdeb, TxtLign, TxtLfin, TxtGfin};
    m_generation.page = TxtPage;
    m_generation.css = TxtCss;
    m_generation.annexes = annexes({GImgPrv, GImgNxt, GImgGal, GImgFin, GImgDeb, GImgZum, GImgHom, GImgMdw}, TxtGtypGal);
    m_generation.creationDate = PopMenuDate->currentIndex() == 1;
    // Clears the outcome of the previous run, so that its failures cannot show up in this one.
    m_generated = Result{};
    DossDestGal = gallery;

    App& app = App::instance();
    // This field works both ways: it carries the title to the job, and later an error text back to
    // the window.
    app.ThrPt1.store(Fncts::NrmStgEnc(TxtFieldTitreGal->text()));
    app.ThrPd1 = CheckBoxImgOrg->isChecked();
    app.ThrPd2 = update;
    app.ThrPd3 = CheckBoxCdrVariabl->isChecked();
    app.ThrPn1 = NoElt;
    // Set before the job starts; from here a press on the Generate button means "stop", until
    // TimerThr_Action clears it.
    app.GalEnCours = true;
    ThreadGal->lowerMenus();

    ProgBarTt->setRange(0, NoElt);
    ProgBarTt->setValue(0);
    ProgBarTt->show();
    TimerProgBarTt->setSingleShot(false);
    TimerProgBarTt->start();
    ThreadGal->run([this](const std::atomic<bool>& stop, std::atomic<qint32>&) { return ThreadGal_Run(stop); });
}

// Runs as the long job's body: it takes the values handed over in App, generates, and returns the
// result that the finished signal delivers. It leaves the widgets alone; the progress timer and
// TimerThr_Action update them.
Result WinGalr::ThreadGal_Run(const std::atomic<bool>& stop)
{
    App& app = App::instance();
    m_generation.title = app.ThrPt1.load();
    m_generation.originals = app.ThrPd1.exchange(false);
    m_generation.update = app.ThrPd2.exchange(false);
    m_generation.variableFrame = app.ThrPd3.exchange(false);
    m_generation.params = ThTabParamNb;
    // Emptied once the title is taken, because any text found here at the end is treated as an
    // error.
    app.ThrPt1.store(QString());
    app.ThrPn1 = -1;
    // The count goes to App.ThrPn1 as it grows, where the progress timer reads it.
    const Result result = generate(m_generation, NomsDoss, stop, app.ThrPn1);
    if (result.folderFailed)
        app.ThrPt1.store(Localisation::Txt_PasPuCreerCopier());
    return result;
}

void WinGalr::TimerProgBarTt_Action()
{
    // The count is -1 before and after the counting; the bar shows that as 0.
    ProgBarTt->setValue(qMax<int>(0, App::instance().ThrPn1));
}

// Closes a run, whether complete, failed or stopped. The shared state is put back before any
// dialog opens, so the window is ready for a new run by then.
void WinGalr::TimerThr_Action()
{
    TimerProgBarTt->stop();
    ProgBarTt->hide();

    App& app = App::instance();
    // Both values are read first, as the error text is wiped a few steps further down.
    const QString error = app.ThrPt1.load();
    const bool stopped = m_generated.stopped;
    app.GalEnCours = false;
    ThreadGal->raiseMenus();
    app.ThrPt1.store(QString());
    app.ThrPn1 = -1;
    app.ThrPd1 = false;
    app.ThrPd2 = false;

    ThTabErr = m_generated.failed + m_generated.damaged;
    m_generation = Input{};
    // Checked before the stop, so a stopped run still reports the items that had already failed.
    if (!error.isEmpty() || !ThTabErr.isEmpty()) {
        qCWarning(Log::files).noquote() << "gallery generation in" << DossDestGal.path() << "failed:"
                                        << (error.isEmpty() ? QStringLiteral("items with problems:") : error)
                                        << ThTabErr.join(QStringLiteral(", "));
        Fncts::BeepNbT(1);
        const QString message = error.isEmpty() ? Localisation::Txt_ErreurGal() : error;
        // One item a line, in a view that wraps and scrolls: the whole list, however long.
        const QString report = ThTabErr.join(QLatin1Char('\n'));
        // The report already holds the joined text, so the list can be emptied before the dialog
        // opens.
        ThTabErr.clear();
        Fncts::MyDialogBox(message, QString(), Localisation::Btn_Ok(), QString(), QString(), 0, this, true, report);
        return;
    }
    // A stopped run ends quietly: no closing sound, and the unfinished gallery is not opened in
    // the browser.
    if (stopped)
        return;
    Fncts::PlayT(Resources::Bop(), false);
    if (CheckBoxOuvNav->isChecked())
        Fncts::OpenUrl(QUrl::fromLocalFile(DossDestGal.child(QStringLiteral("index.html")).path()));
}
