#include "output.h"

#include "options.h"
#include "platform/picture_resolution.h"
#include "platform/pixels/file_sink.h"
#include "platform/pixels/picture_formats.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace ScreenCapture {

namespace {

// The one way the helper writes its file: a temporary beside it (named and
// locked as the program's own, so the program clears what a killed helper
// left), every byte checked, on the disk (fsync) before it is renamed over
// the path. False, with `error` naming the path and the system's reason (or
// the writer's own), and nothing left, when any step failed.
bool writeWhole(const QString& path, const std::function<bool(QIODevice&, QString&)>& write, QString& error)
{
    if (!replaceable(path, error))
        return false;
    QString temporary;
    const int fd = Platform::createTemporary(QFileInfo(path).absolutePath(), temporary);
    if (fd < 0) {
        error = QStringLiteral("cannot create %1: %2").arg(path, Platform::systemReason(errno));
        return false;
    }
    const QByteArray encoded = QFile::encodeName(path);
    const QByteArray tempEncoded = QFile::encodeName(temporary);
    // A replaced file keeps its permissions.
    struct stat old {};
    if (::stat(encoded.constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    QString why;
    bool good;
    {
        Platform::FileSink out(fd);
        good = write(out, why) && out.failure() == 0 && out.sync();
        if (out.failure() != 0)
            why = out.errorString();
    }
    if (::close(fd) != 0 && good) {
        why = Platform::systemReason(errno);
        good = false;
    }
    // What may have been put at the path while the capture ran is left too.
    if (good && !replaceable(path, error)) {
        ::unlink(tempEncoded.constData());
        return false;
    }
    if (good && ::rename(tempEncoded.constData(), encoded.constData()) != 0) {
        why = Platform::systemReason(errno);
        good = false;
    }
    if (!good) {
        ::unlink(tempEncoded.constData());
        error = QStringLiteral("cannot write %1: %2").arg(path, why);
    }
    return good;
}

QString resourcesFolder()
{
    const QString bin = QCoreApplication::applicationDirPath();
    const QString installed = bin + QStringLiteral("/../share/lumarind");
    return QFileInfo::exists(installed) ? installed : bin + QStringLiteral("/resources");
}

// Where no sound server runs, the audio backend says so on standard error
// at its first use; the shutter is silent then, and the line is dropped.
QtMessageHandler g_passOn = nullptr;

void dropSoundServerNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("pa_context_connect()")))
        return;
    g_passOn(type, context, message);
}

struct QuietSoundServerNotes {
    QuietSoundServerNotes() { g_passOn = qInstallMessageHandler(dropSoundServerNotes); }
    ~QuietSoundServerNotes() { qInstallMessageHandler(g_passOn); }
};

} // namespace

// The rename at the end would replace a device or a pipe by the picture, and
// a link would lead where the user did not name.
bool replaceable(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (!info.isSymLink() && (!info.exists() || info.isFile()))
        return true;
    error = QStringLiteral("%1 is not a regular file: it is left as it is").arg(path);
    return false;
}

bool writePicture(QImage out, int dotsPerInch, const Options& options, QString& error)
{
    const int dpm = PictureResolution::dotsPerMetre(dotsPerInch);
    out.setDotsPerMeterX(dpm);
    out.setDotsPerMeterY(dpm);
    return writeWhole(
        options.path, [&](QIODevice& file, QString& why) { return Platform::writePicture(out, options.format, file, &why); },
        error);
}

bool writeBytes(const QByteArray& bytes, const QString& path, QString& error)
{
    return writeWhole(
        path, [&](QIODevice& file, QString&) { return file.write(bytes) == bytes.size(); }, error);
}

void playShutter()
{
    const QString wav = resourcesFolder() + QStringLiteral("/Shutter.wav");
    const QuietSoundServerNotes quiet;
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
