// A quarter turn of a 7680 x 4320 picture, PNG file to PNG file, as whole
// processes on both sides: ours (this program run with --ours: Qt reads the
// PNG, the viewer's rotation turns it, the picture writer writes the PNG)
// against `vips rot in.png out.png d90` (goal <= 0.8) and ImageMagick's
// `convert in.png -rotate 90 out.png` (goal <= 1), alternating, medians of 7.
#include "bench_timing.h"
#include "shared/fncts_pictures.h"
#include "shared/picture_writer.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QImage readWhole(const QString& path)
{
    QImageReader reader(path);
    reader.setAllocationLimit(0);
    return reader.read();
}

// Our side, in a process of its own.
int turnFile(const QString& in, const QString& out)
{
    const QImage turned = Fncts::PivotImg(readWhole(in), 1, true);
    return !turned.isNull() && Fncts::savePicture(turned, Fncts::PictureFormat::Png, out).ok() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "--ours")
        return turnFile(args[2], args[3]);

    QTemporaryDir dir;
    const QString in = dir.filePath("in.png"), ours = dir.filePath("ours.png"), peer = dir.filePath("peer.png");
    const QImage source = Bench::desktopPicture(7680, 4320);
    if (!source.save(in)) {
        std::printf("cannot write the input picture\n");
        return 1;
    }
    QElapsedTimer t;
    t.start();
    const QImage turned = Fncts::PivotImg(source, 1, true);
    std::printf("the turn itself, in this process: %.1f ms\n", double(t.nsecsElapsed()) / 1e6);

    const auto oursOnce = [&] { return Bench::runOurs({in, ours}); };
    const Bench::Pair vips = Bench::alternating(7, oursOnce, [&] { return Bench::run("vips", {"rot", in, peer, "d90"}); });
    if (vips.ours < 0 || vips.peer < 0) {
        std::printf("a run failed (vips of libvips-tools is needed)\n");
        return 1;
    }
    if (readWhole(ours) != turned || readWhole(peer).convertToFormat(QImage::Format_RGB32) != turned) {
        std::printf("the two turned pictures differ from the expected turn\n");
        return 1;
    }
    const Bench::Pair im =
        Bench::alternating(7, oursOnce, [&] { return Bench::run("convert", {in, "-rotate", "90", peer}); });
    if (im.ours < 0 || im.peer < 0) {
        std::printf("a run failed (ImageMagick's convert is needed)\n");
        return 1;
    }
    Bench::report("rotate-convert", "quarter turn 7680x4320, PNG to PNG", im.ours, "convert -rotate 90", im.peer, 1.0);
    Bench::report("rotate-vips", "quarter turn 7680x4320, PNG to PNG", vips.ours, "vips rot d90", vips.peer, 0.8);
    return 0;
}
