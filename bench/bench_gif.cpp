// Saving a 1920 x 1080 screenshot as GIF (more than 256 colours, so the
// colours are chosen by libimagequant), as whole processes on both sides:
// ours (this program run with --ours: Qt reads the PNG, the picture writer
// writes the GIF) against `gm convert shot.png shot.gif` (goal <= 1, at a
// PSNR at least gm's) and ImageMagick's `convert shot.png shot.gif`
// (goal <= 1), alternating, medians of 9.
#include "bench_timing.h"
#include "shared/picture_writer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "--ours") {
        const QImage shot(args[2]);
        return !shot.isNull() && Fncts::savePicture(shot, Fncts::PictureFormat::Gif, args[3]).ok() ? 0 : 1;
    }
    QTemporaryDir dir;
    const QString in = dir.filePath("shot.png"), ours = dir.filePath("ours.gif"), peer = dir.filePath("peer.gif");
    const QImage source = Bench::desktopPicture(1920, 1080);
    if (!source.save(in)) {
        std::printf("cannot write the input picture\n");
        return 1;
    }
    const auto oursOnce = [&] { return Bench::runOurs({in, ours}); };
    const Bench::Pair gm = Bench::alternating(9, oursOnce, [&] { return Bench::run("gm", {"convert", in, peer}); });
    if (gm.ours < 0 || gm.peer < 0) {
        std::printf("a run failed (gm of graphicsmagick is needed)\n");
        return 1;
    }
    const double oursDb = Bench::psnr(source, QImage(ours)), gmDb = Bench::psnr(source, QImage(peer));
    const Bench::Pair im = Bench::alternating(9, oursOnce, [&] { return Bench::run("convert", {in, peer}); });
    if (im.ours < 0 || im.peer < 0) {
        std::printf("a run failed (ImageMagick's convert is needed)\n");
        return 1;
    }
    std::printf("PSNR: ours %.2f dB, gm %.2f dB, ImageMagick %.2f dB (ours at least gm's: %s)\n", oursDb, gmDb,
                Bench::psnr(source, QImage(peer)), oursDb >= gmDb ? "met" : "NOT MET");
    Bench::report("gif-convert", "GIF of a 1920x1080 screenshot", im.ours, "convert shot.png shot.gif", im.peer, 1.0);
    Bench::report("gif-gm", "GIF of a 1920x1080 screenshot", gm.ours, "gm convert shot.png shot.gif", gm.peer, 1.0);
    return 0;
}
