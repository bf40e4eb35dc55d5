#include "output.h"

#include "options.h"
#include "platform/picture_resolution.h"
#include "platform/pixels/png_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QAudioDevice>
#include <QImageWriter>
#include <QMediaDevices>
#include <QSaveFile>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

namespace ScreenCapture {

namespace {

bool commit(QSaveFile& file, const QString& path, QString& error)
{
    if (!replaceable(path, error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool open(QSaveFile& file, const QString& path, QString& error)
{
    if (!replaceable(path, error))
        return false;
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

// PNG through the program's own writer, any other format through Qt's.
bool encode(const QImage& image, const QByteArray& format, QIODevice& out, QString& why)
{
    if (format == "png")
        return Platform::writePng(image, out, &why);
    QImageWriter writer(&out, format);
    if (writer.write(image))
        return true;
    why = writer.errorString();
    return false;
}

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
    const QString& path = options.path;
    const int dpm = PictureResolution::dotsPerMetre(dotsPerInch);
    out.setDotsPerMeterX(dpm);
    out.setDotsPerMeterY(dpm);
    QSaveFile file(path);
    if (!open(file, path, error))
        return false;
    QString why;
    if (!encode(out, options.format, file, why)) {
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
