// The display-scale steps of the capture viewer on a 7680 x 4320 picture,
// up (to 150 %) and down (to 75 %), against `vips resize` (goal <= 0.5) and
// ImageMagick's `convert -resize` (goal <= 1) of the same picture to the same
// size, alternating, medians of 7. Ours runs in this process on a picture
// in memory, so each peer's start-up and reading (a plain read of the same
// picture by the same program, `vips avg` and `convert in null:`) is taken
// off its runs: the peers are timed on their resize alone. A step up builds
// no pixels (the view draws the visible part of a zoom in at each repaint;
// see bench_viewer_zoom), so its time is the bookkeeping alone.
#include "bench_timing.h"
#include "app/startup.h"
#include "capture/win_capt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// A picture with detail everywhere, so that no scaler can take a short cut.
QImage photoLike(int w, int h)
{
    QImage pic(w, h, QImage::Format_RGB32);
    QRandomGenerator noise(42);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(pic.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int n = int(noise.generate() & 31);
            line[x] = qRgb((x / 7 + n) & 255, (y / 5 + n) & 255, ((x + y) / 11 + n) & 255);
        }
    }
    return pic;
}

// Debian's own binary, not a stand-in earlier on the path.
QString convertProgram()
{
    const QString debian = QStandardPaths::findExecutable("convert", {"/usr/bin"});
    return debian.isEmpty() ? QStandardPaths::findExecutable("convert") : debian;
}

// Debian's resource policy keeps convert's pixel cache under 256 MiB, which
// sends a picture of this size to disk; the peer is given room to hold it
// in memory through a policy of its own.
void roomForThePeer(const QTemporaryDir& dir)
{
    QFile policy(dir.filePath("policy.xml"));
    if (!policy.open(QIODevice::WriteOnly))
        return;
    policy.write("<policymap>\n"
                 "  <policy domain=\"resource\" name=\"memory\" value=\"4GiB\"/>\n"
                 "  <policy domain=\"resource\" name=\"map\" value=\"8GiB\"/>\n"
                 "  <policy domain=\"resource\" name=\"width\" value=\"64KP\"/>\n"
                 "  <policy domain=\"resource\" name=\"height\" value=\"64KP\"/>\n"
                 "  <policy domain=\"resource\" name=\"area\" value=\"4GP\"/>\n"
                 "</policymap>\n");
    qputenv("MAGICK_CONFIGURE_PATH", dir.path().toLocal8Bit());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    Startup::newAppInstance();
    const QString convert = convertProgram();
    if (convert.isEmpty()) {
        std::fprintf(stderr, "ImageMagick's convert is missing (package imagemagick)\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString input = dir.filePath("in.ppm");
    const QImage pic = photoLike(7680, 4320);
    if (!pic.save(input)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(input));
        return 1;
    }

    WinCapt& viewer = WinCapt::instance();
    viewer.ImgCapt = pic;
    viewer.ImgC_W = pic.width();
    viewer.ImgC_H = pic.height();
    viewer.CoeffDpi = 1;
    viewer.BaseDpiH = viewer.BaseDpiV = 72;
    viewer.CoeffDim = 1;

    roomForThePeer(dir);
    // The peers' start-up and reading, taken off their resize runs below.
    const QString vipsInput = dir.filePath("in.v"), vipsOutput = dir.filePath("out.v");
    if (!Bench::run("vips", {"copy", input, vipsInput})) {
        std::fprintf(stderr, "vips of libvips-tools is missing\n");
        return 1;
    }
    const Bench::Pair reading = Bench::alternating(7, [&] { return Bench::run("vips", {"avg", vipsInput}); },
                                                   [&] { return Bench::run(convert, {input, "null:"}); });

    Bench::Pair vips{0, 0}, im{0, 0};
    for (const auto& [step, size] : {std::pair{1, QSize(11520, 6480)}, std::pair{-1, QSize(5760, 3240)}}) {
        const auto ours = [&, step = step] {
            viewer.AffEnCours = true;
            viewer.EchAff = 1;
            viewer.ChgtEchDpiDim(qint16(step), 0, 0, false);
            return true;
        };
        const QString scale = QString::number(double(size.width()) / pic.width());
        const Bench::Pair v =
            Bench::alternating(7, ours, [&] { return Bench::run("vips", {"resize", vipsInput, vipsOutput, scale}); });
        if (viewer.ImgDest.size() != size) {
            std::fprintf(stderr, "the step built %dx%d, not %dx%d\n", viewer.ImgDest.width(), viewer.ImgDest.height(),
                         size.width(), size.height());
            return 1;
        }
        const QString geometry = QString("%1x%2!").arg(size.width()).arg(size.height());
        const Bench::Pair c = Bench::alternating(
            7, ours, [&] { return Bench::run(convert, {input, "-resize", geometry, "null:"},
                                                              QProcessEnvironment::systemEnvironment(), 600000); });
        if (v.peer < 0 || c.peer < 0) {
            std::fprintf(stderr, "a peer's run failed\n");
            return 1;
        }
        std::printf("viewer scale step %s 7680x4320 -> %dx%d: %.1f ms; vips resize %.1f ms, convert -resize %.1f ms "
                    "(start-up and read apart: %.1f and %.1f ms)\n",
                    step > 0 ? "up" : "down", size.width(), size.height(), v.ours, v.peer - reading.ours,
                    c.peer - reading.peer, reading.ours, reading.peer);
        vips = {vips.ours + v.ours, vips.peer + std::max(v.peer - reading.ours, 1.0)};
        im = {im.ours + c.ours, im.peer + std::max(c.peer - reading.peer, 1.0)};
    }
    Bench::report("scale-convert", "viewer scale steps up and down", im.ours, "convert -resize", im.peer, 1.0);
    Bench::report("scale-vips", "viewer scale steps up and down", vips.ours, "vips resize", vips.peer, 0.5);
    return 0;
}
