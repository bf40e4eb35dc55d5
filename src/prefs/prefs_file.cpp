// The preferences file: one row per line, in the file's order, each writing
// its value from the settings and places and reading it back into them.
#include "prefs/prefs_file.h"

#include "platform/regular_file.h"
#include "appcore/prefs_format.h"
#include "shared/file_replace.h"
#include "shared/fncts_assert.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_files.h"
#include "shared/fncts_paths.h"
#include "shared/fncts_state.h"
#include "shared/fncts_text.h"
#include "shared/localisation.h"
#include "shared/log.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <array>
#include <limits>

namespace {

using Prefs::Boolean;
using Prefs::number16;
using Prefs::Places;
using Prefs::Settings;

using Writer = QString (*)(const Settings&, const Places&);
using Reader = void (*)(const QString& value, Settings&, Places&);

// One line of the file: its key, how its value becomes text and how the text goes back. The
// functions are plain pointers filled from lambdas without captures, so a row keeps no state and
// works only on the Settings and Places handed to it.
struct Row {
    const char* key;
    Writer write;
    Reader read; // none for the key the pre-pass reads
};

QString boolText(bool value) { return Fncts::MyCstr(value, 0); }
QString numText(int value) { return QString::number(value); }
// The last two numbers are the size, not the far corner: a rectangle at (10, 20), 300 wide and 200
// high, goes out as 10, 20, 300, 200. rectValue reads them back in the same order.
QString rectText(const QRect& r) { return Prefs::joined({r.left(), r.top(), r.width(), r.height()}); }
QString pointText(QPoint p) { return Prefs::joined({p.x(), p.y()}); }
QString pathText(const FolderItem& item) { return Prefs::pathText(item, false); }
// The rows of the magnifier and the background image take this form; the capture folder and the
// three gallery paths take the one above.
QString bundleText(const FolderItem& item) { return Prefs::pathText(item, true); }

QRect rectValue(const QString& value)
{
    // The four fields are used without a size test, so this relies on fields16 giving as many as
    // it is asked for, however short the value is.
    const QList<qint16> f = Prefs::fields16(value, 4);
    return {f[0], f[1], f[2], f[3]};
}

QPoint pointValue(const QString& value)
{
    const QList<qint16> f = Prefs::fields16(value, 2);
    return {f[0], f[1]};
}

// The upper limit is the last index, not the count: with 8 rows the limits are 0 and 7.
int rowValue(const QString& value, int rows) { return int(Prefs::numberLimited(value, 0, rows - 1)); }
// A row of a popup whose rows the window knows: limited below only here.
int openRowValue(const QString& value) { return int(Prefs::numberLimited(value, 0, std::numeric_limits<int>::max())); }
// The capture folder, the magnifier and the background are read with `resolve` true, the three
// gallery paths with false.
FolderItem itemValue(const QString& value, bool resolve) { return Fncts::GetFitemAbsPath(value, resolve); }

// The order of the rows is the order of the file's lines.
const Row kRows[] = {
    {"Date Launch", [](const Settings& s, const Places&) { return Prefs::dateText(s.launchDate); },
     [](const QString& v, Settings& s, Places&) {
         const QDateTime d = Prefs::dateFromText(v);
         // A date that does not parse leaves the launch date as it was, instead of putting an
         // invalid one over it.
         if (d.isValid())
             s.launchDate = d;
     }},
    {"Deja Envoye Don 01", [](const Settings& s, const Places&) { return boolText(s.donated); },
     [](const QString& v, Settings& s, Places&) { s.donated = Boolean(v); }},
    {"Auto Check Update", [](const Settings& s, const Places&) { return boolText(s.options.autoUpdate); },
     [](const QString& v, Settings& s, Places&) { s.options.autoUpdate = Boolean(v); }},
    {"Afficher HelpTag", [](const Settings& s, const Places&) { return boolText(s.helpTags); }, nullptr},
    {"Volume Sonore", [](const Settings& s, const Places&) { return numText(s.volume); },
     [](const QString& v, Settings& s, Places&) { s.volume = number16(v); }},
    {"Nom Fenetre 1er plan", [](const Settings& s, const Places&) { return s.frontWindow; },
     [](const QString& v, Settings& s, Places&) { s.frontWindow = v; }},
    {"Lancement Fenetre", [](const Settings& s, const Places&) { return numText(s.options.launchRow); },
     [](const QString& v, Settings& s, Places&) { s.options.launchRow = rowValue(v, Prefs::Options::kLaunchRows); }},
    {"Aff Une Fenetre", [](const Settings& s, const Places&) { return boolText(s.options.oneWindow); },
     [](const QString& v, Settings& s, Places&) { s.options.oneWindow = Boolean(v); }},
    {"Chemin DossImgCapt", [](const Settings& s, const Places&) { return pathText(s.captureFolder); },
     [](const QString& v, Settings& s, Places&) { s.captureFolder = itemValue(v, true); }},
    {"Aff FichImg ap Enreg", [](const Settings& s, const Places&) { return boolText(s.options.revealAfterSave); },
     [](const QString& v, Settings& s, Places&) { s.options.revealAfterSave = Boolean(v); }},
    {"Delai avant capture", [](const Settings& s, const Places&) { return numText(s.options.delayRow); },
     [](const QString& v, Settings& s, Places&) { s.options.delayRow = rowValue(v, Prefs::Options::kDelayRows); }},
    {"Jouer Son Capt", [](const Settings& s, const Places&) { return boolText(s.options.captureSound); },
     [](const QString& v, Settings& s, Places&) { s.options.captureSound = Boolean(v); }},
    {"Pas Capt Ombre", [](const Settings& s, const Places&) { return boolText(s.options.noShadow); },
     [](const QString& v, Settings& s, Places&) { s.options.noShadow = Boolean(v); }},
    {"Capt Curseur", [](const Settings& s, const Places&) { return boolText(s.options.cursor); },
     [](const QString& v, Settings& s, Places&) { s.options.cursor = Boolean(v); }},
    {"Fenetre WinMain", [](const Settings&, const Places& p) { return pointText(p.palette); },
     [](const QString& v, Settings&, Places& p) { p.palette = pointValue(v); }},
    {"BevButt Front", [](const Settings& s, const Places&) { return boolText(s.palette.veilShown); },
     [](const QString& v, Settings& s, Places&) { s.palette.veilShown = Boolean(v); }},
    {"Disclos Triangle", [](const Settings& s, const Places&) { return boolText(s.palette.expanded); },
     [](const QString& v, Settings& s, Places&) { s.palette.expanded = Boolean(v); }},
    {"Slider Transp", [](const Settings& s, const Places&) { return numText(s.palette.opacity); },
     [](const QString& v, Settings& s, Places&) { s.palette.opacity = number16(v); }},
    {"WinTransp PleinEcran", [](const Settings&, const Places& p) { return boolText(p.veilFullScreen); },
     [](const QString& v, Settings&, Places& p) { p.veilFullScreen = Boolean(v); }},
    {"Fenetre WinTransp", [](const Settings&, const Places& p) { return rectText(p.veil); },
     [](const QString& v, Settings&, Places& p) { p.veil = rectValue(v); }},
    {"Lancer Loupe", [](const Settings& s, const Places&) { return boolText(s.palette.launchMagnifier); },
     [](const QString& v, Settings& s, Places&) { s.palette.launchMagnifier = Boolean(v); }},
    {"Quitter Loupe", [](const Settings& s, const Places&) { return boolText(s.palette.quitMagnifier); },
     [](const QString& v, Settings& s, Places&) { s.palette.quitMagnifier = Boolean(v); }},
    {"Chemin Loupe", [](const Settings& s, const Places&) { return bundleText(s.magnifier); },
     [](const QString& v, Settings& s, Places&) { s.magnifier = itemValue(v, true); }},
    {"Chemin Image Fond", [](const Settings& s, const Places&) { return bundleText(s.palette.background); },
     [](const QString& v, Settings& s, Places&) { s.palette.background = itemValue(v, true); }},
    {"Couleur WT_Rect", [](const Settings& s, const Places&) { return s.palette.rectColour; },
     [](const QString& v, Settings& s, Places&) { s.palette.rectColour = v; }},
    {"Fenetre WinKey", [](const Settings& s, const Places&) { return Prefs::joined({s.keyViewerPlace[0], s.keyViewerPlace[1]}); },
     [](const QString& v, Settings& s, Places&) {
         // The place is kept as two plain numbers, not as a QPoint, so it is joined and split here
         // without the point helpers.
         const QList<qint16> f = Prefs::fields16(v, 2);
         s.keyViewerPlace = {f[0], f[1]};
     }},
    {"Fenetr Key Aff", [](const Settings& s, const Places&) { return boolText(s.keyViewerShown); },
     [](const QString& v, Settings& s, Places&) { s.keyViewerShown = Boolean(v); }},
    {"Fenetre WinCapt", [](const Settings&, const Places& p) { return rectText(p.viewer); },
     [](const QString& v, Settings&, Places& p) { p.viewer = rectValue(v); }},
    {"Ind Ext ImgCapt", [](const Settings& s, const Places&) { return numText(s.viewer.formatIndex); },
     [](const QString& v, Settings& s, Places&) { s.viewer.formatIndex = number16(v); }},
    {"Couleur WC_Rect", [](const Settings& s, const Places&) { return s.viewer.cropColour; },
     [](const QString& v, Settings& s, Places&) { s.viewer.cropColour = v; }},
    {"Fenetre WinGalr", [](const Settings&, const Places& p) { return rectText(p.gallery); },
     [](const QString& v, Settings&, Places& p) { p.gallery = rectValue(v); }},
    {"Largeur Col ListFimg", [](const Settings& s, const Places&) { return s.gallery.columnWidths; },
     [](const QString& v, Settings& s, Places&) { s.gallery.columnWidths = v; }},
    {"Der Theme select", [](const Settings& s, const Places&) { return s.gallery.theme; },
     [](const QString& v, Settings& s, Places&) { s.gallery.theme = v; }},
    {"Ajouter Images Originales", [](const Settings& s, const Places&) { return boolText(s.gallery.originals); },
     [](const QString& v, Settings& s, Places&) { s.gallery.originals = Boolean(v); }},
    {"Date Modif ou Creat", [](const Settings& s, const Places&) { return numText(s.gallery.dateRow); },
     [](const QString& v, Settings& s, Places&) { s.gallery.dateRow = openRowValue(v); }},
    {"Ouvre Navigateur Ap Creat", [](const Settings& s, const Places&) { return boolText(s.gallery.openBrowser); },
     [](const QString& v, Settings& s, Places&) { s.gallery.openBrowser = Boolean(v); }},
    {"Update Gallery", [](const Settings& s, const Places&) { return boolText(s.gallery.update); },
     [](const QString& v, Settings& s, Places&) { s.gallery.update = Boolean(v); }},
    {"Chemin DossDestGal", [](const Settings& s, const Places&) { return pathText(s.gallery.destination); },
     [](const QString& v, Settings& s, Places&) { s.gallery.destination = itemValue(v, false); }},
    {"Chemin DerFimgSelect", [](const Settings& s, const Places&) { return pathText(s.gallery.lastImages); },
     [](const QString& v, Settings& s, Places&) { s.gallery.lastImages = itemValue(v, false); }},
    {"Chemin DerFalbSelect", [](const Settings& s, const Places&) { return pathText(s.gallery.lastAlbum); },
     [](const QString& v, Settings& s, Places&) { s.gallery.lastAlbum = itemValue(v, false); }},
};

// This has to stay equal to the start of the line written for the "Afficher HelpTag" row, key and
// separator both. If either changed on one side only, the saved value would no longer be found.
const QString kHelpTagPrefix = QStringLiteral("Afficher HelpTag :@: ");

FolderItem prefsFile()
{
    // Worked out anew on each call, so a read and a later write each follow the preferences folder
    // set at that moment. Without a folder the item is empty.
    return Fncts::DossierPref.isNil() ? FolderItem() : Fncts::DossierPref.child(Prefs::FileName).resolved();
}

// The file is a few kilobytes: one past this size is not read at all, so
// that a huge one can neither stall the opening nor fill the memory.
constexpr qint64 kMaxFileBytes = 1 << 20;

// The file's lines, invalid bytes cleaned; false when it could not be read
// or is too big (the lines read before the failure are kept). It is read in
// one bounded read and then split, so the time taken follows its size
// whatever its lines.
bool readLines(const QString& path, QStringList& lines)
{
    QFile file;
    // The size is tested before anything is read, so a file that is too big costs no memory. The
    // limit itself is allowed: 1048576 bytes are read, 1048577 are refused.
    if (!Platform::openRegularFile(file, path) || file.size() > kMaxFileBytes)
        return false;
    // One byte past the limit is asked for: if it arrives, the file has grown since the size test.
    // The read stays bounded even while something keeps appending.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    // Grown while it was read, or failed part way: only its whole lines count.
    const bool whole = file.error() == QFileDevice::NoError && bytes.size() <= kMaxFileBytes;
    // The search runs backwards from the last allowed byte, and the cut falls just after the
    // newline it finds. Bytes "a\nb\ncd" have their last newline at index 3, so 4 bytes stay and
    // the broken "cd" goes. With no newline the index is -1, the new length 0, and no line is
    // kept.
    if (!whole)
        bytes.truncate(bytes.lastIndexOf('\n', kMaxFileBytes - 1) + 1);
    // A last line without a newline still counts, while a newline at the very end adds no empty
    // line after it: "a\nb" and "a\nb\n" both give two lines.
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        // The view points into `bytes`, which must not change while the loop runs. Shortening the
        // view drops the "\r" of a "\r\n" ending without touching the buffer.
        QByteArrayView line(bytes.constData() + start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << Fncts::NettoiBadEncod(line);
        start = end + 1;
    }
    return whole;
}

// Finds the tooltip setting ahead of the other rows. The first line that starts with the prefix,
// in any letter case, decides and ends the search; later ones are not looked at.
bool helpTagPrePass(const QStringList& lines)
{
    for (const QString& line : lines)
        if (line.left(kHelpTagPrefix.size()).compare(kHelpTagPrefix, Qt::CaseInsensitive) == 0)
            return Boolean(line.mid(kHelpTagPrefix.size()));
    // Without such a line, as with a missing or empty file, tooltips are on.
    return true;
}

// Follows the order of the lines, not of the table, so a file with rows moved, missing or unknown
// can still be read. A later line with the same key overwrites the earlier one, and a key that
// does not appear keeps the value already in `settings` or `places`.
void mainPass(const QStringList& lines, Settings& settings, Places& places)
{
    for (const QString& line : lines) {
        const auto parts = Prefs::Split(line);
        // A line that does not split into key and value is skipped; it does not end the reading.
        if (!parts)
            continue;
        for (const Row& row : kRows) {
            // A row without a reader never matches. The tooltip line therefore runs through the
            // table without effect, and a second one cannot undo what the pre-pass chose.
            if (row.read && parts->first.compare(QLatin1String(row.key), Qt::CaseInsensitive) == 0) {
                row.read(parts->second, settings, places);
                // One row at most takes a line, so a key used twice in the table would only ever
                // reach its first row when read.
                break;
            }
        }
    }
}

bool usable(const FolderItem& item) { return Fncts::PasNil_Existe_Alias(item, true); }

// The magnifiers a desktop usually has: the first installed one, or else the
// last, unchecked.
FolderItem magnifierOr(const FolderItem& saved)
{
    static const std::array<QString, 2> kMagnifiers{QStringLiteral("/usr/bin/kmag"), QStringLiteral("/usr/bin/xmag")};
    // A saved magnifier wins as long as it is usable; the defaults come in only when it is not.
    if (usable(saved))
        return saved;
    const FolderItem first(kMagnifiers[0]);
    return usable(first) ? first : FolderItem(kMagnifiers[1]);
}

// The fallback is the user's Pictures folder itself and is not checked, so what comes back may be
// a folder and not an image, or may not exist.
FolderItem backgroundOr(const FolderItem& saved)
{
    return usable(saved) ? saved : FolderItem(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

} // namespace

// Writing and reading share kRows, so a row added there is saved and loaded with no change here.
// Nothing is put between the rows, so Prefs::Line must end each line itself.
QString Prefs::fileText(const Settings& settings, const Places& places)
{
    QString text;
    for (const Row& row : kRows)
        text += Prefs::Line(QLatin1String(row.key), row.write(settings, places));
    return text;
}

Prefs::FileContents Prefs::fromLines(const QStringList& lines)
{
    // Starts from the default values, which the lines then overwrite. `nothingRead` stays true
    // here even when lines were given; it is readFile that sets it.
    FileContents read;
    read.settings.helpTags = helpTagPrePass(lines);
    mainPass(lines, read.settings, read.places);
    // The fallbacks must follow the main pass, because they judge the paths it has just read. They
    // run for an empty list too, so a first start also gets a magnifier and a background.
    read.settings.magnifier = magnifierOr(read.settings.magnifier);
    read.settings.palette.background = backgroundOr(read.settings.palette.background);
    return read;
}

Prefs::FileContents Prefs::readFile()
{
    // A missing file is no error: it leaves `nothingRead` true without a beep. A file that fails
    // part way leaves it true as well, although the whole lines read before the failure are used
    // below.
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
    // Called in every case, since without lines it still supplies the defaults and the fallbacks.
    // The flag is set after it, because the new result would otherwise say that nothing was read.
    FileContents read = fromLines(lines);
    read.nothingRead = nothingRead;
    return read;
}

bool Prefs::writeFile(const Settings& settings, const Places& places, bool tell)
{
    // Tested before a path is taken from the folder. This is the only way to a false result.
    if (!Fncts::PasNil_Existe_Alias(Fncts::DossierPref, true))
        return false;
    // Only a regular file is replaced: a FIFO or a device there is not ours,
    // and a file that nobody may write is kept so, as its owner made it.
    // The file is the link's target when it is one, as it was read.
    const QString path = prefsFile().path();
    const QString shown = QDir::toNativeSeparators(path) + QStringLiteral(" : ");
    QString why; // where and the reason, after the message; "" once written
    // The kind is looked at first, then the write permission, and only a path that passes both is
    // replaced. An absent file passes too, as the first save has to create it.
    if (const Platform::FileKind kind = Platform::kindOf(path);
        kind != Platform::FileKind::Regular && kind != Platform::FileKind::Absent) {
        why = shown + Fncts::notOpenedText({0, kind});
    } else if (Platform::isReadOnlyFile(path)) {
        why = shown + Localisation::Txt_FichLectSeule();
    } else {
        // The whole text is built before the file is touched. The callback reports success only
        // when the device took all the bytes, so a short write counts as a failure and not as a
        // shorter file.
        const QByteArray bytes = fileText(settings, places).toUtf8();
        const Fncts::ReplaceResult r =
            Fncts::replaceFile(path, [&](QIODevice& out) { return out.write(bytes) == bytes.size(); });
        // From here on `why` is the only sign of a failure, so a failed result has to bring a
        // detail that is not empty.
        if (!r.ok())
            why = r.detail;
    }
    if (!why.isEmpty()) {
        qCWarning(Log::files).noquote() << "preferences not written:" << why;
        // The result stays true although nothing was written: it says that the folder was usable,
        // not that the save worked. A caller that passes `tell` as false finds the failure only in
        // the log.
        if (!tell)
            return true;
        Fncts::BeepNbT(3);
        Fncts::assertLine(QStringLiteral("PrefsSauver, problem while writing file!\n") + why);
    }
    return true;
}
