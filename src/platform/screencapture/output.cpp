#include "output.h"

#include "platform/picture_resolution.h"
#include "platform/pixels/png_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSaveFile>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

namespace ScreenCapture {

namespace {

bool commit(QSaveFile& file, const QString& path, QString& error)
{
    if (!file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool open(QSaveFile& file, const QString& path, QString& error)
{
    // Writing through a link or onto a folder would reach what the user did
    // not name.
    if (QFileInfo(path).isSymLink() || QFileInfo(path).isDir()) {
        error = QStringLiteral("%1 is a link or a folder").arg(path);
        return false;
    }
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot create %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QString resourcesFolder()
{
    const QString bin = QCoreApplication::applicationDirPath();
    const QString installed = bin + QStringLiteral("/../share/lumarind");
    return QFileInfo::exists(installed) ? installed : bin + QStringLiteral("/resources");
}

} // namespace

bool writePng(QImage out, int dotsPerInch, const QString& path, QString& error)
{
    const int dpm = PictureResolution::dotsPerMetre(dotsPerInch);
    out.setDotsPerMeterX(dpm);
    out.setDotsPerMeterY(dpm);
    QSaveFile file(path);
    if (!open(file, path, error))
        return false;
    QString why;
    if (!Platform::writePng(out, file, &why)) {
        error = QStringLiteral("cannot encode %1: %2").arg(path, why);
        file.cancelWriting();
        return false;
    }
    return commit(file, path, error);
}

bool writeBytes(const QByteArray& bytes, const QString& path, QString& error)
{
    QSaveFile file(path);
    if (!open(file, path, error))
        return false;
    if (file.write(bytes) != bytes.size()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return commit(file, path, error);
}

void playShutter()
{
    const QString wav = resourcesFolder() + QStringLiteral("/Shutter.wav");
    if (!QFileInfo::exists(wav) || QMediaDevices::defaultAudioOutput().isNull())
        return;
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(wav));
    // A device may never report the end: the wait is bounded by a little
    // more than the sound's own length.
    constexpr qint64 kLongestMs = 1000;
    QElapsedTimer t;
    t.start();
    bool started = false;
    while (t.elapsed() < kLongestMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (effect.status() == QSoundEffect::Error)
            return;
        if (!started && effect.status() == QSoundEffect::Ready) {
            effect.play();
            started = true;
        } else if (started && !effect.isPlaying()) {
            return;
        }
        QThread::msleep(5);
    }
}

} // namespace ScreenCapture
