#include "gallery/generation/gallery_manifest.h"

#include "shared/file_replace.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace GalleryManifest {

namespace {

constexpr int kVersion = 1;

QJsonArray sizeArray(QSize s) { return QJsonArray{s.width(), s.height()}; }
QSize sizeOf(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return a.size() == 2 ? QSize(a[0].toInt(), a[1].toInt()) : QSize();
}

QByteArray encoded(const Manifest& manifest)
{
    QJsonObject files;
    for (auto it = manifest.files.cbegin(); it != manifest.files.cend(); ++it) {
        const Entry& e = it.value();
        QJsonObject o{{QStringLiteral("size"), e.size}, {QStringLiteral("modified"), e.modified}};
        if (!e.recipe.isEmpty()) {
            o.insert(QStringLiteral("recipe"), e.recipe);
            o.insert(QStringLiteral("css"), sizeArray(e.css));
            o.insert(QStringLiteral("source"), sizeArray(e.source));
        }
        files.insert(it.key(), o);
    }
    const QJsonObject root{{QStringLiteral("version"), kVersion}, {QStringLiteral("files"), files}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

qint64 msecs(const QFileInfo& f)
{
    return f.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
}

} // namespace

Manifest read(const QString& gallery)
{
    Manifest manifest;
    const QString path = QDir(gallery).filePath(kFileName);
    QFile file(path);
    if (QFileInfo(path).isSymLink() || !file.open(QIODevice::ReadOnly))
        return manifest;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (root.value(QStringLiteral("version")).toInt() != kVersion)
        return manifest;
    const QJsonObject files = root.value(QStringLiteral("files")).toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        // A listed path that leaves the folder is never ours to touch.
        const QString rel = QDir::cleanPath(it.key());
        if (rel.isEmpty() || rel.startsWith(QLatin1Char('/')) || rel == QLatin1String("..")
            || rel.startsWith(QLatin1String("../")) || rel != it.key())
            continue;
        manifest.files.insert(rel, Entry{o.value(QStringLiteral("recipe")).toString(),
                                         qint64(o.value(QStringLiteral("size")).toDouble(-1)),
                                         qint64(o.value(QStringLiteral("modified")).toDouble()),
                                         sizeOf(o.value(QStringLiteral("css"))),
                                         sizeOf(o.value(QStringLiteral("source")))});
    }
    manifest.found = true;
    return manifest;
}

bool write(const QString& gallery, const Manifest& manifest)
{
    const QString path = QDir(gallery).filePath(kFileName);
    const QByteArray bytes = encoded(manifest);
    QFile old(path);
    if (!QFileInfo(path).isSymLink() && old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;
    return Fncts::replaceFile(path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); }).ok();
}

QString recipe(const QFileInfo& source, const QString& settings)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(source.absoluteFilePath().toUtf8());
    hash.addData(QByteArray::number(source.size()) + '\n' + QByteArray::number(msecs(source)) + '\n');
    hash.addData(settings.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

Entry stamp(const QString& path, const QString& recipe, QSize css, QSize source)
{
    const QFileInfo f(path);
    return Entry{recipe, f.size(), msecs(f), css, source};
}

bool stillWritten(const QString& path, const Entry& entry)
{
    const QFileInfo f(path);
    return f.isFile() && !f.isSymLink() && f.size() == entry.size && msecs(f) == entry.modified;
}

} // namespace GalleryManifest
