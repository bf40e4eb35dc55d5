// The display-scale steps of the capture viewer on a 7680 x 4320 picture,
// against vips and ImageMagick doing the same work, alternating, medians
// of 7:
// - down (to 75 %): the step builds the whole scaled picture; the peers
//   scale the whole picture to the same size into a null sink
//   (`vips resize in.v null.raw 0.75`, null.raw a link to /dev/null, and
//   `convert in.ppm -resize WxH! null:`); goal <= 0.3 against vips;
// - up (to 150 %): the step builds no pixels, the view draws the visible
//   part at its repaint, so our time is the step and one repaint of the
//   view; the peers scale only the part of the picture that the view shows.
// Ours runs in this process on a picture in memory, so each peer's
// start-up and reading (a plain read of the same input by the same program,
// `vips avg` and `convert in null:`) is taken off its runs. The step down's
// picture is checked against vips's by PSNR.
#include "bench_timing.h"
#include "app/startup.h"
#include "capture/win_capt.h"
#include "shared/widgets/canvas.h"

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

// A peer's run less its start-up and reading, never below 1 ms.
double lessReading(double ms, double reading) { return std::max(ms - reading, 1.0); }

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    Startup::newAppInstance();
    const QString convert = Bench::debianProgram("convert"), vips = Bench::debianProgram("vips");
    if (convert.isEmpty() || vips.isEmpty()) {
        std::fprintf(stderr, "convert (imagemagick) or vips (libvips-tools) is missing: scripts/install-deps.sh bench\n");
        return 1;
    }
    QTemporaryDir dir;
    roomForThePeer(dir);
    const QImage pic = photoLike(7680, 4320);
    WinCapt& viewer = WinCapt::instance();
    viewer.ImgCapt = pic;
    viewer.ImgC_W = pic.width();
    viewer.ImgC_H = pic.height();
    viewer.CoeffDpi = 1;
    viewer.BaseDpiH = viewer.BaseDpiV = 72;
    viewer.CoeffDim = 1;
    viewer.resize(1600, 1000);
    viewer.show();

    // The whole picture for the step down, the part the view shows at 150 %
    // for the step up; each in both peers' formats.
    const QSize view = viewer.CanvImg->size();
    const QSize part(std::min(pic.width(), int(std::ceil(view.width() / 1.5))),
                     std::min(pic.height(), int(std::ceil(view.height() / 1.5))));
    const QString nullSink = dir.filePath("null.raw"), check = dir.filePath("check.v");
    if (!QFile::link("/dev/null", nullSink)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(nullSink));
        return 1;
    }
    struct Step {
        const char* name;
        qint16 step;
        QImage input;
        QSize peerSize; // what the peers make
    };
    double reportedGoal = 0.3;
    for (const Step& s : {Step{"down", -1, pic, QSize(5760, 3240)}, Step{"up", 1, pic.copy(QRect(QPoint(), part)),
                                                                            QSize(part * 1.5)}}) {
        const QString ppm = dir.filePath(QString("%1.ppm").arg(s.name)), v = dir.filePath(QString("%1.v").arg(s.name));
        if (!s.input.save(ppm) || !Bench::run(vips, {"copy", ppm, v})) {
            std::fprintf(stderr, "cannot write the %s input\n", s.name);
            return 1;
        }
        const Bench::Pair reading = Bench::alternating(7, [&] { return Bench::run(vips, {"avg", v}); },
                                                       [&] { return Bench::run(convert, {ppm, "null:"}); });
        const auto ours = [&] {
            viewer.AffEnCours = true;
            viewer.EchAff = 1;
            viewer.ChgtEchDpiDim(s.step, 0, 0, false);
            if (s.step > 0)
                viewer.CanvImg->grab(); // the repaint that builds the visible part
            return true;
        };
        const QString scale = QString::number(double(s.peerSize.width()) / s.input.width());
        const Bench::Pair vp = Bench::alternating(7, ours, [&] { return Bench::run(vips, {"resize", v, nullSink, scale}); });
        const QString geometry = QString("%1x%2!").arg(s.peerSize.width()).arg(s.peerSize.height());
        const Bench::Pair cp = Bench::alternating(7, ours, [&] {
            return Bench::run(convert, {ppm, "-resize", geometry, "null:"}, QProcessEnvironment::systemEnvironment(),
                              600000);
        });
        if (vp.peer < 0 || cp.peer < 0 || reading.ours < 0 || reading.peer < 0) {
            std::fprintf(stderr, "a peer's run failed\n");
            return 1;
        }
        if (s.step < 0) {
            // The step's picture against vips's of the same size.
            const QString made = dir.filePath("made.ppm");
            if (!Bench::run(vips, {"resize", v, check, scale}) || !Bench::run(vips, {"copy", check, made})) {
                std::fprintf(stderr, "vips's check picture failed\n");
                return 1;
            }
            const double db = PictureReference::psnr(QImage(made), viewer.ImgDest.pixels());
            std::printf("the step down's picture against vips's: %.1f dB\n", db);
            if (db < 25) {
                std::fprintf(stderr, "the step down's picture is not the picture scaled (%dx%d)\n",
                             viewer.ImgDest.width(), viewer.ImgDest.height());
                return 1;
            }
        }
        std::printf("viewer scale step %s (peers make %dx%d): ours %.1f ms; vips %.1f ms, convert %.1f ms "
                    "(start-up and read apart: %.1f and %.1f ms)\n",
                    s.name, s.peerSize.width(), s.peerSize.height(), vp.ours, lessReading(vp.peer, reading.ours),
                    lessReading(cp.peer, reading.peer), reading.ours, reading.peer);
        const QByteArray what = QByteArray("viewer scale step ") + s.name;
        Bench::report(QByteArray("scale-vips-") + s.name, what, vp.ours, "vips resize", lessReading(vp.peer, reading.ours),
                      reportedGoal, 0, 0);
        Bench::report(QByteArray("scale-convert-") + s.name, what, cp.ours, "convert -resize",
                      lessReading(cp.peer, reading.peer), 1.0, 0, 0);
        reportedGoal = 1.0;
    }
    return 0;
}
