/*
 * Turns a gallery's record of written files into JSON and back, and holds its entries against what
 * stands in the folder. read() refuses the whole text on a parse error, another version or a
 * repeated key, but drops a single bad entry and keeps the rest. write() fetches the present bytes
 * the same way read() does, to leave an identical record alone. The per-file functions look at the
 * disk afresh on each call and share the tests sameStamp() and ours(); nothing is remembered
 * between calls.
 */
#include "gallery/generation/gallery_manifest.h"

#include "platform/regular_file.h"
#include "shared/file_replace.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <optional>
#include <vector>

namespace GalleryManifest {

namespace {

// read() accepts this number alone: once it changes, records written before count as not found and
// their files as unlisted.
constexpr int kVersion = 1;
// The largest whole number a JSON number (a double) holds exactly.
constexpr double kLargestWhole = 9007199254740992.0;

QJsonArray sizeArray(QSize s) { return QJsonArray{s.width(), s.height()}; }
// Anything but a two-element array gives the invalid QSize(); an element that is no number counts
// as 0.
QSize sizeOf(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return a.size() == 2 ? QSize(a[0].toInt(), a[1].toInt()) : QSize();
}

// A whole number from `min` to the largest exact one, or none: a larger one
// does not fit a 64-bit integer.
std::optional<qint64> wholeNumber(const QJsonValue& v, double min)
{
    // A missing or non-numeric value becomes NaN, for which each comparison is false. That is why
    // the range test below is written as a negation: it refuses NaN too. A value such as 12.5
    // passes the range and fails on trunc().
    const double d = v.toDouble(std::nan(""));
    if (!(d >= min && d <= kLargestWhole) || d != std::trunc(d))
        return std::nullopt;
    return qint64(d);
}

QByteArray encoded(const Manifest& manifest)
{
    QJsonObject files;
    for (auto it = manifest.files.cbegin(); it != manifest.files.cend(); ++it) {
        const Entry& e = it.value();
        QJsonObject o;
        // A negative size means the file was never stamped. Both numbers are then left out, and
        // entryOf() accepts such an entry only when it is pending.
        if (e.size >= 0) {
            o.insert(QStringLiteral("size"), e.size);
            o.insert(QStringLiteral("modified"), e.modified);
        }
        if (e.pending)
            o.insert(QStringLiteral("pending"), true);
        // The two sizes travel only with a recipe; without one they come back invalid.
        if (!e.recipe.isEmpty()) {
            o.insert(QStringLiteral("recipe"), e.recipe);
            o.insert(QStringLiteral("css"), sizeArray(e.css));
            o.insert(QStringLiteral("source"), sizeArray(e.source));
        }
        files.insert(it.key(), o);
    }
    const QJsonObject root{{QStringLiteral("version"), kVersion}, {QStringLiteral("files"), files}};
    // QJsonObject keeps its keys sorted, so equal manifests give equal bytes, which the comparison
    // in write() relies on.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The entry a record's object gives, or none when its numbers are out of
// range; a pending entry need not have been stamped.
std::optional<Entry> entryOf(const QJsonObject& o)
{
    Entry e{o.value(QStringLiteral("recipe")).toString(), -1, 0, sizeOf(o.value(QStringLiteral("css"))),
            sizeOf(o.value(QStringLiteral("source"))), o.value(QStringLiteral("pending")).toBool()};
    const auto size = wholeNumber(o.value(QStringLiteral("size")), 0);
    const auto modified = wholeNumber(o.value(QStringLiteral("modified")), -kLargestWhole);
    // Both numbers count or neither: a pending entry with only one valid keeps size -1 and time 0.
    // Negative times are allowed, for files dated before 1970.
    if (size && modified) {
        e.size = *size;
        e.modified = *modified;
    } else if (!e.pending) {
        return std::nullopt;
    }
    return e;
}

// A key of the JSON text as it is written between its quotes, decoded.
QByteArray keyText(const QByteArray& quoted)
{
    if (!quoted.contains('\\'))
        return quoted;
    const QJsonDocument d = QJsonDocument::fromJson("[\"" + quoted + "\"]");
    return d.array().at(0).toString().toUtf8();
}

// Whether an object of `json` (a text the parser took, so well formed)
// names a member twice: the parser keeps one of them without a word, and a
// record that says two things of one file is not one this program wrote.
bool hasDuplicateKeys(const QByteArray& json)
{
    // One open object or array. expectKey holds from "{" or a comma until the key is read, so
    // string values are not taken for keys.
    struct Level {
        bool object = false;
        bool expectKey = false;
        QSet<QByteArray> keys;
    };
    // In {"a":{},"a":{}} the first "a" is stored, the inner braces push and pop their own level,
    // the comma expects a key again, and the second "a" is found.
    std::vector<Level> levels;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '{' || c == '[') {
            levels.push_back({c == '{', c == '{', {}});
        } else if (c == '}' || c == ']') {
            levels.pop_back();
        } else if (c == ',' && !levels.empty()) {
            levels.back().expectKey = levels.back().object;
        } else if (c == '"') {
            const qsizetype start = ++i;
            // Needs no end check because the text has already parsed, so each string is closed.
            // The character after a backslash is skipped, or an escaped quote would end the key
            // early.
            for (; json[i] != '"'; ++i) {
                if (json[i] == '\\')
                    ++i;
            }
            if (levels.empty() || !levels.back().expectKey)
                continue;
            levels.back().expectKey = false;
            const QByteArray key = keyText(json.mid(start, i - start));
            if (levels.back().keys.contains(key))
                return true;
            levels.back().keys.insert(key);
        }
    }
    return false;
}

// The record's bytes, or none when it is not a regular file within the bound.
std::optional<QByteArray> recordBytes(const QString& gallery)
{
    QFile file;
    if (!Platform::openBeneath(file, gallery, kFileName) || file.size() > kMaxBytes)
        return std::nullopt;
    const QByteArray bytes = file.read(kMaxBytes + 1); // one more tells that it grew meanwhile
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxBytes)
        return std::nullopt;
    return bytes;
}

qint64 msecs(const QFileInfo& f)
{
    return f.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
}

// An entry never stamped has size -1 and so matches no file.
bool sameStamp(const Platform::Beneath& b, const Entry& entry)
{
    return b.kind == Platform::Beneath::Regular && b.size == entry.size && b.modifiedMs == entry.modified;
}

// The kind is tested first, so even a pending entry never claims a folder.
bool ours(const Platform::Beneath& b, const Entry& entry)
{
    return b.kind == Platform::Beneath::Regular && (entry.pending || sameStamp(b, entry));
}

} // namespace

bool isPresent(const QString& gallery)
{
    const Platform::Beneath b = Platform::statBeneath(gallery, kFileName);
    return b.kind == Platform::Beneath::Regular && b.size <= kMaxBytes;
}

Manifest read(const QString& gallery)
{
    Manifest manifest;
    const std::optional<QByteArray> bytes = recordBytes(gallery);
    if (!bytes)
        return manifest;
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(*bytes, &error).object();
    // The duplicate check must stay last: it walks the text without bounds checks and relies on
    // the parser having accepted it.
    if (error.error != QJsonParseError::NoError || root.value(QStringLiteral("version")).toInt() != kVersion
        || hasDuplicateKeys(*bytes))
        return manifest;
    const QJsonObject files = root.value(QStringLiteral("files")).toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        // A listed path that leaves the folder is never ours to touch.
        const QString rel = QDir::cleanPath(it.key());
        // The last test refuses any key not in its clean form: "thumbs/../a.html" cleans to
        // "a.html" and is skipped, so two spellings cannot stand for one file.
        if (rel.isEmpty() || rel.startsWith(QLatin1Char('/')) || rel == QLatin1String("..")
            || rel.startsWith(QLatin1String("../")) || rel != it.key())
            continue;
        if (const std::optional<Entry> entry = entryOf(it.value().toObject()))
            manifest.files.insert(rel, *entry);
    }
    // Set even when no entry was accepted: an empty record differs from none.
    manifest.found = true;
    return manifest;
}

bool write(const QString& gallery, const Manifest& manifest)
{
    const QString path = QDir(gallery).filePath(kFileName);
    const QByteArray bytes = encoded(manifest);
    // An absent or unreadable record gives an empty optional, which equals no bytes, so writing
    // goes on.
    if (recordBytes(gallery) == bytes)
        return true;
    if (!Platform::regularOrAbsent(path))
        return false;
    // A short write counts as a failure.
    return Fncts::replaceFile(path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }).ok();
}

QString recipe(const QFileInfo& source, const QString& settings)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(source.absoluteFilePath().toUtf8());
    // The line breaks keep the numbers apart: size 12 with time 345 would otherwise hash like size
    // 123 with time 45.
    hash.addData(QByteArray::number(source.size()) + '\n' + QByteArray::number(msecs(source)) + '\n');
    hash.addData(settings.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

// When no regular file stands there, the size is -1 and pending stays false, so read() would drop
// the entry once written.
Entry stamp(const QString& gallery, const QString& rel, const QString& recipe, QSize css, QSize source)
{
    const Platform::Beneath b = Platform::statBeneath(gallery, rel);
    const bool regular = b.kind == Platform::Beneath::Regular;
    return Entry{recipe, regular ? b.size : -1, regular ? b.modifiedMs : 0, css, source};
}

State stateOf(const QString& gallery, const QString& rel, const Entry& entry)
{
    const Platform::Beneath b = Platform::statBeneath(gallery, rel);
    if (b.kind == Platform::Beneath::Missing)
        return State::Missing;
    if (b.kind == Platform::Beneath::ThroughLink)
        return State::ThroughLink;
    // Missing and ThroughLink are sorted out above because ours() is false for them too and they
    // would pass for Changed.
    return ours(b, entry) ? State::Ours : State::Changed;
}

bool stillWritten(const QString& gallery, const QString& rel, const Entry& entry)
{
    return sameStamp(Platform::statBeneath(gallery, rel), entry);
}

// The test is handed over to run on what removeBeneath() itself finds, not on an earlier stateOf()
// answer that may be out of date.
Platform::Removal remove(const QString& gallery, const QString& rel, const Entry& entry, int* error)
{
    return Platform::removeBeneath(gallery, rel, [&entry](const Platform::Beneath& b) { return ours(b, entry); }, error);
}

} // namespace GalleryManifest
