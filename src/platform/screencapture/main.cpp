// lumarind-screencapture: takes one screen capture into a picture file.
//
//   lumarind-screencapture [-iwsoCx] [-T<seconds>] FILE
//
// i, w: the user clicks a window; s (or i alone): the user drags an area;
// no letter: the whole screen. o: a window without its shadow; C: the
// pointer drawn in; x: no shutter sound; T: a delay before the capture (at
// most a day). FILE's extension names the format (.png, .jpg, .bmp, .tiff,
// .gif; PNG without one); it is a new file or a regular one replaced,
// nothing else.
// Exit codes: 0 written, 1 cancelled, 2 bad command line, 3 failed; the file
// is written whole or not at all.
#include "options.h"
#include "output.h"
#include "portal.h"
#include "x11_screen.h"
#include "lumarind_version.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <utility>

using namespace ScreenCapture;

namespace {

constexpr const char* kUsage =
    "usage: lumarind-screencapture [-iwsoCx] [-T<seconds>] FILE\n"
    "       lumarind-screencapture -h | --help | --version\n"
    "  (no letter) the whole screen     -s, -i  an area the user drags\n"
    "  -w, -iw  a window the user clicks   -o  the window without its shadow\n"
    "  -C  the pointer drawn in   -x  no shutter sound   -T<seconds>  wait first (at most 86400)\n"
    "  FILE's extension names the format: .png, .jpg, .bmp, .tiff or .gif; PNG without one.\n"
    "exit codes: 0 written, 1 cancelled, 2 bad command line, 3 failed\n";

int fail(const QString& message, int code = kExitFailed)
{
    std::fprintf(stderr, "lumarind-screencapture: %s\n", qPrintable(message));
    return code;
}

int finish(const Options& o, bool written, const QString& error)
{
    if (!written)
        return fail(error);
    if (!o.silent)
        playShutter();
    return kExitOk;
}

int captureX11(const Options& o)
{
    X11Screen screen;
    if (!screen.isOpen())
        return fail(screen.error());
    std::optional<QRect> area = QRect(QPoint(0, 0), screen.size());
    if (o.mode == Mode::Selection) {
        // The still screen the user drags on is the one captured.
        QImage still = screen.grab();
        if (still.isNull())
            return fail(screen.error());
        area = screen.pickRectangle();
        if (!area)
            return screen.error().isEmpty() ? kExitCancelled : fail(screen.error());
        QString error;
        return finish(o, writePicture(still.copy(*area), screen.dotsPerInch(), o, error), error);
    }
    if (o.mode == Mode::Window) {
        area = screen.pickWindow(o.noShadow);
        if (!area)
            return screen.error().isEmpty() ? kExitCancelled : fail(screen.error());
    }
    QImage image = screen.grab();
    if (image.isNull())
        return fail(screen.error());
    if (o.cursor)
        screen.drawCursor(image);
    QString error;
    QImage out = *area == image.rect() ? std::move(image) : image.copy(*area);
    return finish(o, writePicture(std::move(out), screen.dotsPerInch(), o, error), error);
}

int captureWayland(const Options& o)
{
    // The portal draws no pointer and picks windows and areas in its own
    // dialog; "o" and "C" have no counterpart there.
    const PortalShot shot = askPortal(o.mode != Mode::Screen);
    if (shot.outcome == PortalShot::Outcome::Refused)
        return kExitCancelled;
    if (shot.outcome == PortalShot::Outcome::Failed)
        return fail(shot.error);
    QFile source(shot.file);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the portal's picture %1").arg(shot.file));
    const QByteArray bytes = source.readAll();
    QString error;
    if (o.format == Platform::PictureFormat::Png && bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return finish(o, writeBytes(bytes, o.path, error), error);
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return fail(QStringLiteral("the portal's picture %1 cannot be read").arg(shot.file));
    return finish(o, writePicture(image, 72, o, error), error);
}

} // namespace

int main(int argc, char** argv)
{
    // Under a file-size limit a write then fails with its reason (EFBIG)
    // instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);
    const Parsed parsed = parseArguments(app.arguments().mid(1));
    if (parsed.help) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    if (parsed.version) {
        std::fputs("lumarind-screencapture " LUMARIND_VERSION "\n", stdout);
        return kExitOk;
    }
    if (!parsed.options)
        return fail(parsed.error + u'\n' + QString::fromLatin1(kUsage).trimmed(), kExitUsage);
    const Options& o = *parsed.options;
    // Refused before the user picks anything.
    if (QString error; !replaceable(o.path, error))
        return fail(error);
    if (o.delaySeconds > 0)
        QThread::sleep(o.delaySeconds);
    return isWaylandSession() ? captureWayland(o) : captureX11(o);
}
