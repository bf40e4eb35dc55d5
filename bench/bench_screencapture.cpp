// The capture helper on a 3840 x 2160 Xvfb screen, against two peers measured
// in the same run on the same screen:
// - its grab step (shared memory set up, screen read, as one capture does it)
//   against a plain XShmGetImage through Xlib, set up the same way; goal <= 2;
// - a whole helper run (start, grab, PNG written) against ImageMagick's
//   `import -window root`; goal <= 0.5.
#include "bench_timing.h"
#include "platform/screencapture/x11_screen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kW = 3840;
constexpr int kH = 2160;

// Xlib's XShmGetImage of the whole screen, the segment made and released.
bool plainShmGrab(Display* d)
{
    const int s = DefaultScreen(d);
    XShmSegmentInfo info{};
    XImage* img = XShmCreateImage(d, DefaultVisual(d, s), unsigned(DefaultDepth(d, s)), ZPixmap, nullptr, &info,
                                  kW, kH);
    info.shmid = shmget(IPC_PRIVATE, size_t(img->bytes_per_line) * img->height, IPC_CREAT | 0600);
    info.shmaddr = img->data = static_cast<char*>(shmat(info.shmid, nullptr, 0));
    info.readOnly = False;
    XShmAttach(d, &info);
    const bool ok = XShmGetImage(d, RootWindow(d, s), img, 0, 0, AllPlanes);
    XShmDetach(d, &info);
    XSync(d, False);
    shmdt(info.shmaddr);
    shmctl(info.shmid, IPC_RMID, nullptr);
    XDestroyImage(img);
    return ok;
}

void showDesktop(Display* d)
{
    const QImage img = Bench::desktopPicture(kW, kH);
    const int s = DefaultScreen(d);
    const Pixmap pix = XCreatePixmap(d, RootWindow(d, s), kW, kH, unsigned(DefaultDepth(d, s)));
    GC gc = XCreateGC(d, pix, 0, nullptr);
    for (int y = 0; y < kH; y += 64) {
        const int rows = std::min(64, kH - y);
        XImage* part = XCreateImage(d, DefaultVisual(d, s), unsigned(DefaultDepth(d, s)), ZPixmap, 0,
                                    const_cast<char*>(reinterpret_cast<const char*>(img.constScanLine(y))), kW,
                                    unsigned(rows), 32, int(img.bytesPerLine()));
        XPutImage(d, pix, gc, part, 0, 0, 0, y, kW, unsigned(rows));
        part->data = nullptr; // the picture's own memory
        XDestroyImage(part);
    }
    XSetWindowBackgroundPixmap(d, RootWindow(d, s), pix);
    XClearWindow(d, RootWindow(d, s));
    XFreeGC(d, gc);
    XFreePixmap(d, pix);
    XSync(d, False);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("import").isEmpty()) {
        std::printf("skipped: needs Xvfb and ImageMagick's import\n");
        return 0;
    }
    QProcess server;
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", QString("%1x%2x24").arg(kW).arg(kH), "-nolisten", "tcp"});
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(10000))
        number += server.readAllStandardOutput();
    if (!number.contains('\n')) {
        std::printf("Xvfb did not start\n");
        return 1;
    }
    const QByteArray display = ':' + number.trimmed();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromLatin1(display));
    env.remove("WAYLAND_DISPLAY");
    env.insert("XDG_SESSION_TYPE", "x11");

    Display* xlib = XOpenDisplay(display.constData());
    ScreenCapture::X11Screen ours(display.constData());
    if (!xlib || !ours.isOpen()) {
        std::printf("cannot open %s\n", display.constData());
        return 1;
    }
    showDesktop(xlib);
    const double grab = Bench::medianMs(15, [&] { return !ours.grab().isNull(); });
    const double peerGrab = Bench::medianMs(15, [&] { return plainShmGrab(xlib); });
    Bench::report("helper grab step (XShm)", grab, "XShmGetImage (Xlib)", peerGrab, 2.0);

    QTemporaryDir dir;
    const QString out = dir.filePath("capture.png");
    const double whole = Bench::medianMs(5, [&] { return Bench::run(LUMARIND_HELPER, {"-x", out}, env); });
    const double peerWhole = Bench::medianMs(5, [&] { return Bench::run("import", {"-window", "root", out}, env); });
    Bench::report("helper run (start, grab, PNG)", whole, "import -window root", peerWhole, 0.5);

    XCloseDisplay(xlib);
    server.kill();
    server.waitForFinished();
    return 0;
}
