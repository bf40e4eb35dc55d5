// The preferences file: written whole at quitting, read at opening into the
// controls and properties that own each setting, the saved window places
// repaired before they are applied.
#include "prefs/prefs_file.h"

#include "app/app.h"

#include "capture/win_capt.h"
#include "gallery/window/list_box_fimg.h"
#include "gallery/window/win_galr.h"
#include "mainwin/win_main.h"
#include "mainwin/win_transp.h"
#include "platform/regular_file.h"
#include "prefs/placement.h"
#include "prefs/prefs_format.h"
#include "prefs/win_pref.h"
#include "shared/file_replace.h"
#include "shared/fncts_assert.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_colour.h"
#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_state.h"
#include "shared/fncts_text.h"
#include "shared/fncts_windows.h"
#include "shared/log.h"
#include "shared/widgets/disclosure_triangle.h"
#include "shared/widgets/segmented_button.h"
#include "shared/window_extensions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QStandardPaths>

#include <array>

namespace {

using Prefs::Boolean;
using Prefs::number16;
using Prefs::numberLimited;
using Prefs::SavedRect;

// What the reader collects during its pass and applies after it.
struct Held {
    QString launchName = QStringLiteral("WinGalr");
    qint16 volume = -1;
    bool triangle = false;
    qint16 opacity = 60;
    bool fullScreen = false;
    qint16 formatIndex = -1;
    QString captColour;
    QPoint mainWindow{-1, -1};
    SavedRect veil, capt, galr;
};

// What the writer reads before the veil leaves full screen: leaving it is
// asynchronous on X11, so the window-mode rectangle is taken beforehand.
struct Snapshot {
    QRect veilNormal;
};

using Writer = QString (*)(const Snapshot&);
using Reader = void (*)(const QString& value, Held& held);
using Keep = Prefs::KeptSetting (*)();

// Built through its constructor so that no row can leave out how its setting
// is kept.
struct Row {
    Row(const char* key, Writer write, Reader read, Keep keep) : key(key), write(write), read(read), keep(keep) {}
    const char* key;
    Writer write;
    Reader read; // none for the key the pre-pass reads
    Keep keep;   // the setting's owners as they are, for putting them back exactly
};

App& app() { return App::instance(); }
WinMain& palette() { return WinMain::instance(); }
WinPref& pref() { return WinPref::instance(); }
WinCapt& capt() { return WinCapt::instance(); }
WinGalr& galr() { return WinGalr::instance(); }
WinTransp& veil() { return WinTransp::instance(); }

QString boolText(bool value) { return Fncts::MyCstr(value, 0); }
QString numText(int value) { return QString::number(value); }
QString rectText(const QRect& r) { return Prefs::joined({r.left(), r.top(), r.width(), r.height()}); }

SavedRect rectValue(const QString& value)
{
    const QList<qint16> f = Prefs::fields16(value, 4);
    return {f[0], f[1], f[2], f[3]};
}

void selectLimited(QComboBox* box, const QString& value, qint64 high)
{
    box->setCurrentIndex(int(numberLimited(value, 0, high)));
}

using Prefs::KeptSetting;

QString keptText(bool value) { return numText(value); }
QString keptText(int value) { return numText(value); }
QString keptText(float value) { return QString::number(value); }
QString keptText(const QString& value) { return value; }
QString keptText(const FolderItem& item) { return item.path(); }
QString keptText(const QDateTime& date) { return date.toString(Qt::ISODate); }
QString keptText(const QColor& colour) { return colour.name(QColor::HexArgb); }
QString keptText(const QRect& r) { return rectText(r); }
QString keptText(const std::array<qint16, 2>& pair) { return Prefs::joined({pair[0], pair[1]}); }

// A value its owner holds in a field, reached anew when put back.
template <class Field>
KeptSetting field(Field owner)
{
    const auto value = owner();
    return {keptText(value), [owner, value] { owner() = value; }};
}

// A value read and set through its owner's functions.
template <class Get, class Set>
KeptSetting control(Get get, Set set)
{
    const auto value = get();
    return {keptText(value), [set, value] { set(value); }};
}

template <class Win, class Box>
KeptSetting checked(Win& (*win)(), Box Win::*box)
{
    return control([=] { return (win().*box)->isChecked(); }, [=](bool v) { (win().*box)->setChecked(v); });
}

template <class Win, class Box>
KeptSetting selected(Win& (*win)(), Box Win::*box)
{
    return control([=] { return (win().*box)->currentIndex(); }, [=](int v) { (win().*box)->setCurrentIndex(v); });
}

template <class Win, class Box>
KeptSetting slider(Win& (*win)(), Box Win::*box)
{
    return control([=] { return (win().*box)->value(); }, [=](int v) { (win().*box)->setValue(v); });
}

template <class Win, class Box>
KeptSetting labelText(Win& (*win)(), Box Win::*box)
{
    return control([=] { return (win().*box)->text(); }, [=](const QString& v) { (win().*box)->setText(v); });
}

template <class Win>
KeptSetting placed(Win& (*win)())
{
    return control([=] { return win().geometry(); }, [=](const QRect& r) { win().setGeometry(r); });
}

// Put back but not compared: the opening turns it into its value and empties it.
KeptSetting uncompared(KeptSetting kept)
{
    kept.text.clear();
    return kept;
}

KeptSetting all(std::initializer_list<KeptSetting> parts)
{
    QStringList texts;
    QList<std::function<void()>> putBacks;
    for (const KeptSetting& part : parts) {
        if (!part.text.isEmpty())
            texts << part.text;
        putBacks << part.putBack;
    }
    return {texts.join(QLatin1Char(';')), [putBacks] {
                for (const auto& putBack : putBacks)
                    putBack();
            }};
}

// Which window is in front is the windows' own state, not a value to put back.
KeptSetting nothingKept() { return {QString(), [] {}}; }

// The order of the rows is the order of the file's lines.
const Row kRows[] = {
    {"Date Launch", [](const Snapshot&) { return Prefs::dateText(app().DateDuJour); },
     [](const QString& v, Held&) {
         const QDateTime d = Prefs::dateFromText(v);
         if (d.isValid())
             app().DateDerLaunch = d;
     },
     [] { return all({field([]() -> QDateTime& { return app().DateDerLaunch; }), field([]() -> QDateTime& { return app().DateDuJour; })}); }},
    {"Deja Envoye Don 01", [](const Snapshot&) { return boolText(app().DejaDonne); },
     [](const QString& v, Held&) { app().DejaDonne = Boolean(v); },
     [] { return field([]() -> bool& { return app().DejaDonne; }); }},
    {"Auto Check Update", [](const Snapshot&) { return boolText(pref().CheckBoxAutoUpdt->isChecked()); },
     [](const QString& v, Held&) { pref().CheckBoxAutoUpdt->setChecked(Boolean(v)); },
     [] { return checked(pref, &WinPref::CheckBoxAutoUpdt); }},
    {"Afficher HelpTag", [](const Snapshot&) { return boolText(Fncts::AffHelpTag); }, nullptr,
     [] { return all({field([]() -> bool& { return Fncts::AffHelpTag; }), checked(pref, &WinPref::CheckBoxAffHlpTg)}); }},
    {"Volume Sonore", [](const Snapshot&) { return numText(app().DefVolSon(-1, false)); },
     [](const QString& v, Held& h) { h.volume = number16(v); },
     [] { return all({control([] { return app().DefVolSon(-1, false); }, [](qint16 v) { app().DefVolSon(v, true); }),
          slider(pref, &WinPref::SliderVol)}); }},
    {"Nom Fenetre 1er plan", [](const Snapshot&) { return app().MngFenetr(QString(), -128, false, false); },
     [](const QString& v, Held& h) { h.launchName = v; },
     nothingKept},
    {"Lancement Fenetre", [](const Snapshot&) { return numText(pref().PopMenuFenetr->currentIndex()); },
     [](const QString& v, Held&) { selectLimited(pref().PopMenuFenetr, v, 3); },
     [] { return selected(pref, &WinPref::PopMenuFenetr); }},
    {"Aff Une Fenetre", [](const Snapshot&) { return boolText(pref().CheckBoxUneFenetr->isChecked()); },
     [](const QString& v, Held&) { pref().CheckBoxUneFenetr->setChecked(Boolean(v)); },
     [] { return checked(pref, &WinPref::CheckBoxUneFenetr); }},
    {"Chemin DossImgCapt", [](const Snapshot&) { return Prefs::pathText(app().DossImg, false); },
     [](const QString& v, Held&) { app().DossImg = Fncts::GetFitemAbsPath(v, true); },
     [] { return field([]() -> FolderItem& { return app().DossImg; }); }},
    {"Aff FichImg ap Enreg", [](const Snapshot&) { return boolText(pref().CheckBoxAffApEnreg->isChecked()); },
     [](const QString& v, Held&) { pref().CheckBoxAffApEnreg->setChecked(Boolean(v)); },
     [] { return checked(pref, &WinPref::CheckBoxAffApEnreg); }},
    {"Delai avant capture", [](const Snapshot&) { return numText(pref().PopMenuDelaiAvCapt->currentIndex()); },
     [](const QString& v, Held&) { selectLimited(pref().PopMenuDelaiAvCapt, v, 7); },
     [] { return selected(pref, &WinPref::PopMenuDelaiAvCapt); }},
    {"Jouer Son Capt", [](const Snapshot&) { return boolText(pref().CheckBoxCaptSon->isChecked()); },
     [](const QString& v, Held&) { pref().CheckBoxCaptSon->setChecked(Boolean(v)); },
     [] { return checked(pref, &WinPref::CheckBoxCaptSon); }},
    {"Pas Capt Ombre", [](const Snapshot&) { return boolText(pref().CheckBoxCaptPasOmbre->isChecked()); },
     [](const QString& v, Held&) { pref().CheckBoxCaptPasOmbre->setChecked(Boolean(v)); },
     [] { return checked(pref, &WinPref::CheckBoxCaptPasOmbre); }},
    {"Capt Curseur", [](const Snapshot&) { return boolText(pref().CheckBoxCaptCurseur->isChecked()); },
     [](const QString& v, Held&) { pref().CheckBoxCaptCurseur->setChecked(Boolean(v)); },
     [] { return checked(pref, &WinPref::CheckBoxCaptCurseur); }},
    {"Fenetre WinMain", [](const Snapshot&) { return Prefs::joined({palette().geometry().left(), palette().geometry().top()}); },
     [](const QString& v, Held& h) {
         const QList<qint16> f = Prefs::fields16(v, 2);
         h.mainWindow = {f[0], f[1]};
     },
     [] { return placed(palette); }},
    {"BevButt Front", [](const Snapshot&) { return boolText(palette().SegButtFront->isSelected(0)); },
     [](const QString& v, Held&) { palette().SegButtFront->setSelected(0, Boolean(v)); },
     [] { return control([] { return palette().SegButtFront->isSelected(0); }, [](bool v) { palette().SegButtFront->setSelected(0, v); }); }},
    {"Disclos Triangle", [](const Snapshot&) { return boolText(palette().DisclosTriang->value()); },
     [](const QString& v, Held& h) { h.triangle = Boolean(v); },
     [] { return control([] { return palette().DisclosTriang->value(); }, [](bool v) { palette().DisclosTriang->setValue(v); }); }},
    {"Slider Transp", [](const Snapshot&) { return numText(palette().SliderTransp->value()); },
     [](const QString& v, Held& h) { h.opacity = number16(v); },
     [] { return all({slider(palette, &WinMain::SliderTransp),
          uncompared(control([] { return WindowExtensions::Opacity_f(&veil()); },
                             [](float v) { WindowExtensions::Opacity_f(&veil(), v); })),
          uncompared(labelText(palette, &WinMain::StTextPCentTransp))}); }},
    {"WinTransp PleinEcran",
     [](const Snapshot&) {
         const bool fullScreen = veil().FullScreen();
         if (fullScreen)
             veil().setFullScreen(false);
         return boolText(fullScreen);
     },
     [](const QString& v, Held& h) { h.fullScreen = Boolean(v); },
     [] { return control([] { return veil().FullScreen(); },
            [](bool v) {
                veil().setFullScreen(v);
                veil().lockSizeToMode();
            }); }},
    {"Fenetre WinTransp", [](const Snapshot& s) { return rectText(s.veilNormal); },
     [](const QString& v, Held& h) { h.veil = rectValue(v); },
     [] { return placed(veil); }},
    {"Lancer Loupe", [](const Snapshot&) { return boolText(palette().CheckBoxLcLoupe->isChecked()); },
     [](const QString& v, Held&) { palette().CheckBoxLcLoupe->setChecked(Boolean(v)); },
     [] { return checked(palette, &WinMain::CheckBoxLcLoupe); }},
    {"Quitter Loupe", [](const Snapshot&) { return boolText(palette().CheckBoxQtLoupe->isChecked()); },
     [](const QString& v, Held&) { palette().CheckBoxQtLoupe->setChecked(Boolean(v)); },
     [] { return checked(palette, &WinMain::CheckBoxQtLoupe); }},
    {"Chemin Loupe", [](const Snapshot&) { return Prefs::pathText(app().LoupeElt, true); },
     [](const QString& v, Held&) { app().LoupeElt = Fncts::GetFitemAbsPath(v, true); },
     [] { return field([]() -> FolderItem& { return app().LoupeElt; }); }},
    {"Chemin Image Fond", [](const Snapshot&) { return Prefs::pathText(palette().ImgFondElt, true); },
     [](const QString& v, Held&) { palette().ImgFondElt = Fncts::GetFitemAbsPath(v, true); },
     [] { return field([]() -> FolderItem& { return palette().ImgFondElt; }); }},
    {"Couleur WT_Rect", [](const Snapshot&) { return Fncts::ColConvEcrire(palette().WT_RectColor); },
     [](const QString& v, Held&) { palette().StTextCoordMouse->setText(v); },
     [] { return all({field([]() -> QColor& { return palette().WT_RectColor; }), uncompared(labelText(palette, &WinMain::StTextCoordMouse))}); }},
    {"Fenetre WinKey", [](const Snapshot&) { return Prefs::joined({app().WinKeyC[0], app().WinKeyC[1]}); },
     [](const QString& v, Held&) {
         const QList<qint16> f = Prefs::fields16(v, 2);
         app().WinKeyC = {f[0], f[1]};
     },
     [] { return field([]() -> std::array<qint16, 2>& { return app().WinKeyC; }); }},
    {"Fenetr Key Aff", [](const Snapshot&) { return boolText(app().WKeyAff); },
     [](const QString& v, Held&) { app().WKeyAff = Boolean(v); },
     [] { return field([]() -> bool& { return app().WKeyAff; }); }},
    {"Fenetre WinCapt", [](const Snapshot&) { return rectText(capt().geometry()); },
     [](const QString& v, Held& h) { h.capt = rectValue(v); },
     [] { return placed(capt); }},
    {"Ind Ext ImgCapt", [](const Snapshot&) { return numText(capt().PopMenuTypImg->currentIndex()); },
     [](const QString& v, Held& h) { h.formatIndex = number16(v); },
     [] { return selected(capt, &WinCapt::PopMenuTypImg); }},
    {"Couleur WC_Rect", [](const Snapshot&) { return Fncts::ColConvEcrire(capt().WC_RectColor); },
     [](const QString& v, Held& h) { h.captColour = v; },
     [] { return all({field([]() -> QColor& { return capt().WC_RectColor; }), uncompared(labelText(capt, &WinCapt::TxtFieldDim))}); }},
    {"Fenetre WinGalr", [](const Snapshot&) { return rectText(galr().geometry()); },
     [](const QString& v, Held& h) { h.galr = rectValue(v); },
     [] { return placed(galr); }},
    {"Largeur Col ListFimg", [](const Snapshot&) { return galr().ListBoxFimg->ColumnWidths(); },
     [](const QString& v, Held&) {
         if (v.split(QLatin1Char(',')).size() == galr().ListBoxFimg->columnCount())
             galr().ListBoxFimg->setColumnWidths(v);
     },
     [] { return control([] { return galr().ListBoxFimg->ColumnWidths(); }, [](const QString& v) { galr().ListBoxFimg->setColumnWidths(v); }); }},
    {"Der Theme select", [](const Snapshot&) { return galr().DerTheme; },
     [](const QString& v, Held&) { galr().DerTheme = v; },
     [] { return field([]() -> QString& { return galr().DerTheme; }); }},
    {"Ajouter Images Originales", [](const Snapshot&) { return boolText(galr().CheckBoxImgOrg->isChecked()); },
     [](const QString& v, Held&) { galr().CheckBoxImgOrg->setChecked(Boolean(v)); },
     [] { return checked(galr, &WinGalr::CheckBoxImgOrg); }},
    {"Date Modif ou Creat", [](const Snapshot&) { return numText(galr().PopMenuDate->currentIndex()); },
     [](const QString& v, Held&) { selectLimited(galr().PopMenuDate, v, galr().PopMenuDate->count() - 1); },
     [] { return selected(galr, &WinGalr::PopMenuDate); }},
    {"Ouvre Navigateur Ap Creat", [](const Snapshot&) { return boolText(galr().CheckBoxOuvNav->isChecked()); },
     [](const QString& v, Held&) { galr().CheckBoxOuvNav->setChecked(Boolean(v)); },
     [] { return checked(galr, &WinGalr::CheckBoxOuvNav); }},
    {"Update Gallery", [](const Snapshot&) { return boolText(galr().CheckBoxUpdtGal->isChecked()); },
     [](const QString& v, Held&) { galr().CheckBoxUpdtGal->setChecked(Boolean(v)); },
     [] { return checked(galr, &WinGalr::CheckBoxUpdtGal); }},
    {"Chemin DossDestGal", [](const Snapshot&) { return Prefs::pathText(galr().DossDestGal, false); },
     [](const QString& v, Held&) { galr().DossDestGal = Fncts::GetFitemAbsPath(v, false); },
     [] { return field([]() -> FolderItem& { return galr().DossDestGal; }); }},
    {"Chemin DerFimgSelect", [](const Snapshot&) { return Prefs::pathText(galr().DerFimgSel, false); },
     [](const QString& v, Held&) { galr().DerFimgSel = Fncts::GetFitemAbsPath(v, false); },
     [] { return field([]() -> FolderItem& { return galr().DerFimgSel; }); }},
    {"Chemin DerFalbSelect", [](const Snapshot&) { return Prefs::pathText(galr().DerFalbSel, false); },
     [](const QString& v, Held&) { galr().DerFalbSel = Fncts::GetFitemAbsPath(v, false); },
     [] { return field([]() -> FolderItem& { return galr().DerFalbSel; }); }},
};

const QString kHelpTagPrefix = QStringLiteral("Afficher HelpTag :@: ");

FolderItem prefsFile()
{
    return Fncts::DossierPref.isNil() ? FolderItem() : Fncts::DossierPref.child(Prefs::FileName).resolved();
}

QRect mainScreen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QSize minimumOf(const QWidget& w) { return w.minimumSize().expandedTo(w.minimumSizeHint()); }

// The file is a few kilobytes: one past this size is not read at all, so
// that a huge one can neither stall the opening nor fill the memory.
constexpr qint64 kMaxFileBytes = 1 << 20;

// The file's lines, invalid bytes cleaned; false when it could not be read
// or is too big (the lines read before the failure are kept).
bool readLines(const QString& path, QStringList& lines)
{
    QFile file;
    if (!Platform::openRegularFile(file, path) || file.size() > kMaxFileBytes)
        return false;
    while (!file.atEnd()) {
        QByteArray line = file.readLine(kMaxFileBytes + 1);
        if (file.pos() > kMaxFileBytes) // it grew while being read
            return false;
        if (line.isEmpty() && file.error() != QFileDevice::NoError)
            return false;
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << Fncts::NettoiBadEncod(line);
    }
    return file.error() == QFileDevice::NoError;
}

bool helpTagPrePass(const QStringList& lines)
{
    for (const QString& line : lines)
        if (line.left(kHelpTagPrefix.size()).compare(kHelpTagPrefix, Qt::CaseInsensitive) == 0)
            return Boolean(line.mid(kHelpTagPrefix.size()));
    return true;
}

void startValues(Held& held)
{
    App& a = app();
    Fncts::CtrlFenetrOuv({&palette()});
    a.DateDerLaunch = Fncts::MemeDate(a.DateDuJour);
    a.DejaDonne = false;
    pref().CheckBoxAffHlpTg->setChecked(Fncts::AffHelpTag);
    held.triangle = palette().DisclosTriang->value();
    a.DossImg = FolderItem();
    a.LoupeElt = FolderItem();
    palette().ImgFondElt = FolderItem();
    a.WinKeyC = {-1, -1};
    a.WKeyAff = false;
    galr().DerTheme.clear();
}

void mainPass(const QStringList& lines, Held& held)
{
    for (const QString& line : lines) {
        const auto parts = Prefs::Split(line);
        if (!parts)
            continue;
        for (const Row& row : kRows) {
            if (row.read && parts->first.compare(QLatin1String(row.key), Qt::CaseInsensitive) == 0) {
                row.read(parts->second, held);
                break;
            }
        }
    }
}

void placeDocWindow(QWidget& w, SavedRect saved, int fallbackLeft)
{
    w.setGeometry(Prefs::placeDocWindow(saved, w.geometry().size(), minimumOf(w), fallbackLeft, mainScreen()));
}

bool usable(const FolderItem& item) { return Fncts::PasNil_Existe_Alias(item, true); }

// The magnifiers a desktop usually has: the first installed one, or else the
// last, unchecked.
void magnifierDefault()
{
    static const std::array<QString, 2> kMagnifiers{QStringLiteral("/usr/bin/kmag"), QStringLiteral("/usr/bin/xmag")};
    App& a = app();
    if (usable(a.LoupeElt))
        return;
    a.LoupeElt = FolderItem(kMagnifiers[0]);
    if (!usable(a.LoupeElt))
        a.LoupeElt = FolderItem(kMagnifiers[1]);
}

void afterPass(const Held& held)
{
    App& a = app();
    WinMain& m = palette();
    if (Fncts::AinitProg)
        Fncts::assertLine(QStringLiteral("PrefsCharger, AinitProg should be False!"));
    pref().SliderVol->setValue(a.DefVolSon(held.volume, true));
    // Set twice when needed so that its handler runs and fixes the height.
    if (m.DisclosTriang->value() == held.triangle)
        m.DisclosTriang->setValue(!held.triangle);
    m.DisclosTriang->setValue(held.triangle);
    m.setGeometry(QRect(Prefs::placeMainWindow(held.mainWindow, m.geometry().size(), mainScreen()), m.geometry().size()));
    veil().setGeometry(Prefs::placeVeil(held.veil, minimumOf(veil()), m.geometry(), mainScreen()));
    if (held.fullScreen)
        veil().setFullScreen(true);
    magnifierDefault();
    m.SliderTransp->setValue(qBound<int>(m.SliderTransp->minimum(), held.opacity, m.SliderTransp->maximum()));
    veil().TranspWin(qint16(m.SliderTransp->value()));
    if (!usable(m.ImgFondElt))
        m.ImgFondElt = FolderItem(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    placeDocWindow(capt(), held.capt, 30);
    capt().TxtFieldDim->setText(held.captColour);
    capt().InitCoulCapt();
    if (held.formatIndex >= 0 && held.formatIndex < capt().PopMenuTypImg->count())
        capt().PopMenuTypImg->setCurrentIndex(held.formatIndex);
    placeDocWindow(galr(), held.galr, 20);
    if (pref().PopMenuFenetr->currentIndex() == 0)
        a.MngFenetr(held.launchName, 0, false, false);
    else
        a.MngFenetr(QString(), qint8(pref().PopMenuFenetr->currentIndex() - 1), false, false);
}

} // namespace

bool Prefs::readFile()
{
    QStringList lines;
    bool nothingRead = true;
    const FolderItem file = prefsFile();
    if (file.exists()) {
        nothingRead = !readLines(file.path(), lines);
        if (nothingRead) {
            Fncts::BeepNbT(3);
            Fncts::assertLine(QStringLiteral("PrefsCharger, problem while reading file!"));
        }
    }
    Fncts::AffHelpTag = helpTagPrePass(lines);
    Held held;
    startValues(held);
    mainPass(lines, held);
    afterPass(held);
    return nothingRead;
}

QList<Prefs::KeptSetting> Prefs::keepSettings()
{
    QList<KeptSetting> kept;
    for (const Row& row : kRows) {
        KeptSetting setting = row.keep();
        if (!setting.text.isEmpty())
            setting.text.prepend(QLatin1String(row.key) + QLatin1Char('='));
        kept << setting;
    }
    return kept;
}

void Prefs::writeFile()
{
    if (!Fncts::PasNil_Existe_Alias(Fncts::DossierPref, true))
        return;
    const Snapshot snapshot{veil().normalGeometry()};
    QString text;
    for (const Row& row : kRows)
        text += Prefs::Line(QLatin1String(row.key), row.write(snapshot));
    // Only a regular file is replaced: a FIFO or a device there is not ours.
    // The file is the link's target when it is one, as it was read.
    const QString path = prefsFile().path();
    const QByteArray bytes = text.toUtf8();
    bool written = false;
    QString why; // the system's words, after the message
    if (Platform::regularOrAbsent(path)) {
        const Fncts::ReplaceResult r =
            Fncts::replaceFile(path, [&](QIODevice& out) { return out.write(bytes) == bytes.size(); });
        written = r.ok();
        why = QLatin1Char('\n') + r.detail;
    } else {
        qCWarning(Log::files).noquote() << "write failed: not a regular file -" << path;
    }
    if (!written) {
        Fncts::BeepNbT(3);
        Fncts::assertLine(QStringLiteral("PrefsSauver, problem while writing file!") + why);
    }
}
