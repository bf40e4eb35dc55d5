// A quarter turn of a 7680 x 4320 picture, file to file, against ImageMagick's
// `convert in.png -rotate 90 out.png` of the same file in the same run: ours
// reads the PNG, turns it with the viewer's rotation (progress and stop
// request included) and writes the PNG through the picture writer. Goal <= 1.
#include "bench_timing.h"
#include "shared/fncts_pictures.h"
#include "shared/picture_writer.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString in = dir.filePath("in.png");
    const QString out = dir.filePath("out.png");
    if (!Bench::desktopPicture(7680, 4320).save(in)) {
        std::printf("cannot write the input picture\n");
        return 1;
    }
    double turnOnly = 0;
    const double ours = Bench::medianMs(3, [&] {
        QImageReader reader(in);
        reader.setAllocationLimit(0);
        const QImage source = reader.read();
        QElapsedTimer t;
        t.start();
        const QImage turned = Fncts::PivotImg(source, 1, true);
        turnOnly = double(t.nsecsElapsed()) / 1e6;
        return !turned.isNull() && Fncts::savePicture(turned, Fncts::PictureFormat::Png, out).ok();
    });
    const double peer = Bench::medianMs(3, [&] { return Bench::run("convert", {in, "-rotate", "90", out}); });
    if (ours < 0 || peer < 0) {
        std::printf("a run failed (ImageMagick's convert is needed)\n");
        return 1;
    }
    Bench::report("quarter turn 7680x4320, PNG to PNG", ours, "convert -rotate 90", peer, 1.0);
    std::printf("  of which the turn itself (last run): %.1f ms\n", turnOnly);
    return 0;
}
