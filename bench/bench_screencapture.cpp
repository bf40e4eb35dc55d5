// The capture helper on a 3840 x 2160 Xvfb screen, against two peers measured
// in the same run on the same screen:
// - its grab step (shared memory set up, screen read, as one capture does it)
//   against a plain XShmGetImage through Xlib, set up the same way; goal <= 2;
// - a whole helper run (start, grab, PNG written) against scrot's whole run
//   (goal <= 0.7) and ImageMagick's `import -window root` (goal <= 0.5),
//   alternating, medians of 9.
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
    for (const char* program : {"Xvfb", "import", "scrot"})
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            std::printf("%s is missing (scripts/install-deps.sh installs it)\n", program);
            return 1;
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
    const Bench::Pair grab = Bench::alternating(15, [&] { return !ours.grab().isNull(); },
                                                [&] { return plainShmGrab(xlib); });

    QTemporaryDir dir;
    const QString out = dir.filePath("capture.png"), peerOut = dir.filePath("peer.png");
    const auto helperRun = [&] { return Bench::run(LUMARIND_HELPER, {"-x", out}, env, 30000); };
    const Bench::Pair scrot =
        Bench::alternating(9, helperRun, [&] { return Bench::run("scrot", {"-o", peerOut}, env, 30000); });
    if (QImage(out).convertToFormat(QImage::Format_RGB32) != QImage(peerOut).convertToFormat(QImage::Format_RGB32)) {
        std::printf("the helper's capture and scrot's differ\n");
        return 1;
    }
    const Bench::Pair import = Bench::alternating(
        9, helperRun, [&] { return Bench::run("import", {"-window", "root", peerOut}, env, 30000); });
    if (scrot.ours < 0 || scrot.peer < 0 || import.ours < 0 || import.peer < 0 || grab.ours < 0) {
        std::printf("a run failed\n");
        return 1;
    }
    Bench::report("capture-xshm", "helper grab step (XShm)", grab.ours, "XShmGetImage (Xlib)", grab.peer, 2.0);
    Bench::report("capture-import", "helper run (start, grab, PNG)", import.ours, "import -window root", import.peer,
                  0.5);
    Bench::report("capture-scrot", "helper run (start, grab, PNG)", scrot.ours, "scrot -o", scrot.peer, 0.7);

    XCloseDisplay(xlib);
    server.kill();
    server.waitForFinished();
    return 0;
}
