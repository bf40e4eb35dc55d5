// One display-scale step of the capture viewer on a 7680 x 4320 picture,
// up (to 150 %) and down (to 75 %), against ImageMagick's `convert -resize`
// of the same picture to the same size. convert's time is taken without its
// reading of the picture (a plain read-and-discard run is subtracted), so
// the peer is timed on its resize alone. A step up builds no pixels (the
// view draws the visible part of a zoom in at each repaint; see
// bench_viewer_zoom), so its time is the bookkeeping alone.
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

constexpr int kRuns = 3;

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

double runMs(const QString& program, const QStringList& args)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        std::exit(1);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

double best(const std::function<double()>& run)
{
    double fastest = run();
    for (int i = 1; i < kRuns; ++i)
        fastest = std::min(fastest, run());
    return fastest;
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
    const double readOnly = best([&] { return runMs(convert, {input, "null:"}); });

    for (const auto& [step, size] : {std::pair{1, QSize(11520, 6480)}, std::pair{-1, QSize(5760, 3240)}}) {
        const double ours = best([&] {
            viewer.AffEnCours = true;
            viewer.EchAff = 1;
            QElapsedTimer t;
            t.start();
            viewer.ChgtEchDpiDim(qint16(step), 0, 0, false);
            return double(t.nsecsElapsed()) / 1e6;
        });
        if (viewer.ImgDest.size() != size) {
            std::fprintf(stderr, "the step built %dx%d, not %dx%d\n", viewer.ImgDest.width(), viewer.ImgDest.height(),
                         size.width(), size.height());
            return 1;
        }
        const QString geometry = QString("%1x%2!").arg(size.width()).arg(size.height());
        const double peer = best([&] { return runMs(convert, {input, "-resize", geometry, "null:"}); })
                            - readOnly;
        const double ratio = ours / std::max(peer, 1.0);
        std::printf("viewer scale step %s 7680x4320 -> %dx%d: %.1f ms, convert -resize %.1f ms (read %.1f ms apart), "
                    "ratio %.2f (goal <= 1)\n",
                    step > 0 ? "up" : "down", size.width(), size.height(), ours, peer, readOnly, ratio);
    }
    return 0;
}
