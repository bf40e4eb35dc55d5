// The capture helper on a 3840 x 2160 Xvfb screen, against two peers measured
// in the same run on the same screen:
// - its grab step (shared memory set up, screen read, as one capture does it)
//   against a plain XShmGetImage through Xlib, set up the same way; goal <= 2;
// - a whole helper run (start, grab, PNG written) against ImageMagick's
//   `import -window root`; goal <= 0.5.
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

double medianMs(int runs, const std::function<bool()>& once)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!once())
            return -1;
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void report(const char* what, double ours, const char* peer, double theirs, double goal)
{
    const double ratio = ours / theirs;
    std::printf("%-34s %9.1f ms | %-30s %9.1f ms | ratio %.2f (goal <= %.1f) %s\n", what, ours, peer, theirs, ratio,
                goal, ratio <= goal ? "met" : "NOT MET");
}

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

bool run(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A screen with something to compress, as a desktop has: a gradient, flat
// panels, and lines of small dark marks standing for text.
QImage desktopPicture()
{
    QImage img(kW, kH, QImage::Format_RGB32);
    QRandomGenerator rnd(7);
    for (int y = 0; y < kH; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kW; ++x)
            line[x] = qRgb(40 + x * 120 / kW, 60 + y * 100 / kH, 140);
    }
    for (int p = 0; p < 12; ++p) {
        const QRect panel(int(rnd.bounded(kW - 900)), int(rnd.bounded(kH - 700)), 900, 700);
        for (int y = panel.top(); y <= panel.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            const bool textRow = (y - panel.top()) % 22 < 12 && y > panel.top() + 30;
            for (int x = panel.left(); x <= panel.right(); ++x)
                line[x] = textRow && rnd.bounded(3) == 0 ? qRgb(30, 30, 30) : qRgb(245, 245, 245);
        }
    }
    return img;
}

void showDesktop(Display* d)
{
    const QImage img = desktopPicture();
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
    const double grab = medianMs(15, [&] { return !ours.grab().isNull(); });
    const double peerGrab = medianMs(15, [&] { return plainShmGrab(xlib); });
    report("helper grab step (XShm)", grab, "XShmGetImage (Xlib)", peerGrab, 2.0);

    QTemporaryDir dir;
    const QString out = dir.filePath("capture.png");
    const double whole = medianMs(5, [&] { return run(LUMARIND_HELPER, {"-x", out}, env); });
    const double peerWhole = medianMs(5, [&] { return run("import", {"-window", "root", out}, env); });
    report("helper run (start, grab, PNG)", whole, "import -window root", peerWhole, 0.5);

    XCloseDisplay(xlib);
    server.kill();
    server.waitForFinished();
    return 0;
}
