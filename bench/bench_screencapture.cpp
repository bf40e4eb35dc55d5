// The capture helper on a 3840 x 2160 Xvfb screen, against peers measured
// in the same run on the same screen, a screen of text and a photograph:
// - its grab step (shared memory set up, screen read, as one capture does it)
//   against a plain XShmGetImage through Xlib, set up the same way; goal <= 2;
// - a whole helper run (start, grab, PNG written: Sub filter, zlib level 1)
//   against scrot's whole run at `-q 80` (goal <= 0.35, our file at most
//   1.1 x scrot's) and ImageMagick's `import -window root -quality 11`
//   (zlib level 1, Sub filter, as ours; goal <= 0.5), alternating, medians
//   of 9. Every file written is read back and must hold the screen.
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

// Puts `img` (kW x kH) on the root window.
void showDesktop(Display* d, const QImage& img)
{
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
        if (Bench::debianProgram(program).isEmpty()) {
            std::printf("%s is missing (scripts/install-deps.sh test bench installs it)\n", program);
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
    QTemporaryDir dir;
    const QString out = dir.filePath("capture.png"), peerOut = dir.filePath("peer.png");
    const auto helperRun = [&] { return Bench::run(LUMARIND_HELPER, {"-x", out}, env, 30000); };
    struct Peer {
        const char* key;
        const char* what;
        QString program;
        QStringList args; // before the output file
        double goal;
    };
    const Peer peers[] = {{"capture-scrot", "scrot -q 80", Bench::debianProgram("scrot"), {"-q", "80", "-o"}, 0.35},
                          {"capture-import", "import -window root -quality 11", Bench::debianProgram("import"),
                           {"-window", "root", "-quality", "11"}, 0.5}};
    for (const auto& [name, screen] : {std::pair{"text", Bench::desktopPicture(kW, kH)},
                                       std::pair{"photo", Bench::photoPicture(kW, kH)}}) {
        if (screen.isNull()) {
            std::printf("cannot make the %s screen (mate-backgrounds is needed)\n", name);
            return 1;
        }
        showDesktop(xlib, screen);
        if (QByteArray(name) == "text") {
            const Bench::Pair grab = Bench::alternating(15, [&] { return !ours.grab().isNull(); },
                                                        [&] { return plainShmGrab(xlib); });
            if (grab.ours < 0) {
                std::printf("the helper's grab failed\n");
                return 1;
            }
            Bench::report("capture-xshm", "helper grab step (XShm)", grab.ours, "XShmGetImage (Xlib)", grab.peer, 2.0,
                          0, 0);
        }
        for (const Peer& peer : peers) {
            const Bench::Pair t = Bench::alternating(
                9, helperRun, [&] { return Bench::run(peer.program, peer.args + QStringList{peerOut}, env, 30000); });
            if (t.ours < 0 || t.peer < 0) {
                std::printf("a run failed\n");
                return 1;
            }
            if (!PictureReference::samePixels(QImage(out), screen) || !PictureReference::samePixels(QImage(peerOut), screen)) {
                std::printf("a capture of the %s screen differs from the screen (%s)\n", name, peer.what);
                return 1;
            }
            const qint64 mine = Bench::fileBytes(out), theirs = Bench::fileBytes(peerOut);
            if (QByteArray(peer.key) == "capture-scrot")
                std::printf("our file against scrot's: %.3f (goal <= 1.1) %s\n", double(mine) / double(theirs),
                            mine <= theirs * 1.1 ? "met" : "NOT MET");
            Bench::report(QByteArray(peer.key) + '-' + name, QByteArray("helper run, ") + name + " screen", t.ours,
                          peer.what, t.peer, peer.goal, mine, theirs);
        }
    }

    XCloseDisplay(xlib);
    server.kill();
    server.waitForFinished();
    return 0;
}
