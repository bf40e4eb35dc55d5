// Generating the gallery: the Generate button, the checks and the parameter
// table before a run, the generation thread and the two timers that bring
// its progress and its end back to the main thread.
#include "gallery/window/win_galr.h"

#include "app/app.h"
#include "gallery/generation/gallery_generator.h"
#include "gallery/model/gallery_names.h"
#include "gallery/model/settings_limits.h"
#include "gallery/templates/template_load.h"
#include "gallery/window/list_box_fimg.h"
#include "platform/file_viewer.h"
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
#include "shared/resources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QUrl>

using namespace GalleryGeneration;

namespace {

QString withName(const QString& text, const QString& value)
{
    return Fncts::FracTexte(text, 1) + value + Fncts::FracTexte(text, 2);
}

// Whether `path` lies inside the folder `folder` (canonical paths).
bool isInside(const QString& path, const QString& folder)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !folder.isEmpty() && canonical.startsWith(folder + QLatin1Char('/'));
}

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

void WinGalr::bindGeneration()
{
    connect(PushButtGenerGal, &QPushButton::clicked, this, &WinGalr::PushButtGenerGal_Pressed);
    connect(TimerProgBarTt, &QTimer::timeout, this, &WinGalr::TimerProgBarTt_Action);
    connect(TimerThr, &QTimer::timeout, this, &WinGalr::TimerThr_Action);
}

void WinGalr::PushButtGenerGal_Pressed()
{
    App& app = App::instance();
    if (app.GalEnCours) {
        Fncts::ArretUrg = true;
        Fncts::PlayT(Resources::Zoum(), false);
        Fncts::Pause(10, false); // lets the generation see the request
        // A thread that ended without its end having reached us is ended here.
        if (ThreadGal && ThreadGal->isFinished() && !TimerThr->isActive()) {
            TimerThr->setSingleShot(true);
            TimerThr->start();
        }
        return;
    }
    if (Keyboard::AsyncOptionKey() || Keyboard::AsyncShiftKey()) {
        const FolderItem index = DossDestGal.isNil() ? FolderItem() : DossDestGal.child(QStringLiteral("index.html"));
        if (index.isNil() || !index.exists()) {
            Fncts::BeepNbT(1);
        } else if (Keyboard::AsyncOptionKey()) {
            Platform::Viewer().open(QUrl::fromLocalFile(index.path()));
        } else {
            Platform::Viewer().showItem(QUrl::fromLocalFile(DossDestGal.path()), [] { Fncts::BeepNbT(1); });
        }
        return;
    }
    GenerGalDeb();
}

FolderItem WinGalr::galleryFolder(bool update)
{
    const auto refuse = [this](const QString& message) {
        Fncts::BeepNbT(1);
        Fncts::MyDialogBox(message, QString(), Localisation::Btn_Ok(), QString(), QString(), 0, this, true);
        return FolderItem();
    };
    QString name = Fncts::NrmStgEnc(TxtFieldDossGal->text());
    const QString purged = GalleryNames::FolderName(name);
    if (name != purged) {
        Fncts::assertMessage(QStringLiteral("TxtFieldDossGal should be purged!\n'%1'\n'%2'").arg(name, purged));
        name = GalleryNames::FolderName(Fncts::NrmStgEnc(TxtFieldTitreGal->text().left(50)));
    }
    if (name.isEmpty())
        name = GalleryNames::FolderName(Fncts::NrmStgEnc(GalleryNames::kMyGallery));

    const FolderItem initial = DossDestGal.isNil() ? FolderItem() : DossDestGal.parent();
    const FolderItem destination = Fncts::MyDialogFolder(initial, Localisation::Txt_ChoisirUnDoss(), this, true);
    if (destination.isNil())
        return {};
    const FolderItem gallery = destination.child(name);
    if (!isDirectChild(gallery, destination) || (gallery.exists() && (!gallery.isFolder() || gallery.isAlias())))
        return refuse(Localisation::Txt_PasPuCreerCopier());
    const QString canonical = QFileInfo(gallery.path()).canonicalFilePath();
    for (const FolderItem& file : TabEltImg) {
        if (isInside(file.path(), canonical))
            return refuse(Localisation::Txt_PasFichDsDossDest());
    }
    if (gallery.exists() && !isEmptyTree(gallery.path())) {
        if (!update)
            return refuse(withName(Localisation::Txt_DossDoitVide(), name));
        if (Fncts::MyDialogBox(withName(Localisation::Txt_TsSerontEff(), name), QString(), Localisation::Btn_Ok(),
                               Localisation::Btn_Annuler(), QString(), 1, this, true, {}, 1)
            != 1)
            return {};
    }
    return gallery;
}

void WinGalr::GenerGalDeb()
{
    if (NoElt <= 0 || !TemplateLoad::isValidType(TxtGtypGal)) {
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
    ThTabParamNb = {field(TxtFieldGrR, 0), field(TxtFieldGrC, 1), field(TxtFieldThbW, 2), field(TxtFieldThbH, 3),
                    PopMenuDpiThb->currentIndex() + 1, field(TxtFieldPctW, 4), field(TxtFieldPctH, 5),
                    PopMenuDpiPct->currentIndex() + 1, PopMenuFmNomThb->currentIndex(),
                    PopMenuFmNomPct->currentIndex(), PopMenuFmNomFich->currentIndex()};
    m_generation = Input{};
    m_generation.gallery = gallery;
    // The rows as shown are the gallery's order, whatever sorting or
    // dragging made of them.
    for (int row = 0; row < ListBoxFimg->rowCount(); ++row) {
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
    m_generated = Result{};
    DossDestGal = gallery;

    App& app = App::instance();
    app.ThrPt1.store(Fncts::NrmStgEnc(TxtFieldTitreGal->text()));
    app.ThrPd1 = CheckBoxImgOrg->isChecked();
    app.ThrPd2 = update;
    app.ThrPd3 = CheckBoxCdrVariabl->isChecked();
    app.ThrPn1 = NoElt;
    Fncts::ArretUrg = false;
    app.GalEnCours = true;
    Fncts::DrapMenu = false;
    app.EnableMenuBoutons();

    ProgBarTt->setRange(0, NoElt);
    ProgBarTt->setValue(0);
    ProgBarTt->show();
    TimerProgBarTt->setSingleShot(false);
    TimerProgBarTt->start();
    ThreadGal = QThread::create([this] { ThreadGal_Run(); });
    ThreadGal->start();
}

void WinGalr::ThreadGal_Run()
{
    App& app = App::instance();
    m_generation.title = app.ThrPt1.load();
    m_generation.originals = app.ThrPd1.exchange(false);
    m_generation.update = app.ThrPd2.exchange(false);
    m_generation.variableFrame = app.ThrPd3.exchange(false);
    m_generation.params = ThTabParamNb;
    app.ThrPt1.store(QString());
    app.ThrPn1 = -1;
    m_generated = generate(m_generation, NomsDoss, Fncts::ArretUrg, app.ThrPn1);
    if (m_generated.folderFailed)
        app.ThrPt1.store(Localisation::Txt_PasPuCreerCopier());
    // The end is handed to the main thread, which owns the timers.
    QMetaObject::invokeMethod(this, [this] {
        TimerProgBarTt->stop();
        TimerThr->setSingleShot(true);
        TimerThr->start();
    }, Qt::QueuedConnection);
}

void WinGalr::TimerProgBarTt_Action()
{
    ProgBarTt->setValue(qMax<int>(0, App::instance().ThrPn1));
}

void WinGalr::TimerThr_Action()
{
    if (!ThreadGal)
        return;
    ThreadGal->wait();
    delete ThreadGal;
    ThreadGal = nullptr;
    TimerProgBarTt->stop();
    ProgBarTt->hide();

    App& app = App::instance();
    const QString error = app.ThrPt1.load();
    const bool stopped = m_generated.stopped;
    app.GalEnCours = false;
    Fncts::DrapMenu = true;
    app.EnableMenuBoutons();
    app.ThrPt1.store(QString());
    app.ThrPn1 = -1;
    app.ThrPd1 = false;
    app.ThrPd2 = false;
    Fncts::ArretUrg = false;

    ThTabErr = m_generated.failed;
    m_generation = Input{};
    if (!error.isEmpty() || !ThTabErr.isEmpty()) {
        Fncts::BeepNbT(1);
        const QString message = error.isEmpty() ? Localisation::Txt_ErreurGal() : error;
        Fncts::MyDialogBox(message, RetStgErr(true), Localisation::Btn_Ok(), QString(), QString(), 0, this, true);
        return;
    }
    if (stopped)
        return;
    Fncts::PlayT(Resources::Bop(), false);
    if (CheckBoxOuvNav->isChecked())
        Platform::Viewer().open(QUrl::fromLocalFile(DossDestGal.child(QStringLiteral("index.html")).path()));
}
