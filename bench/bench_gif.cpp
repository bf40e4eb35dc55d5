// Saving a 1920 x 1080 screenshot as GIF (more than 256 colours, so the
// colours are chosen by libimagequant), against ImageMagick's GIF output of
// the same PNG in the same run: `convert shot.png shot.gif`. Ours reads the
// PNG and writes the GIF through the picture writer. Goal <= 1.
#include "bench_timing.h"
#include "shared/picture_writer.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString in = dir.filePath("shot.png");
    const QString out = dir.filePath("shot.gif");
    if (!Bench::desktopPicture(1920, 1080).save(in)) {
        std::printf("cannot write the input picture\n");
        return 1;
    }
    const double ours = Bench::medianMs(5, [&] {
        const QImage shot(in);
        return !shot.isNull() && Fncts::savePicture(shot, Fncts::PictureFormat::Gif, out).ok();
    });
    const double peer = Bench::medianMs(5, [&] { return Bench::run("convert", {in, out}); });
    if (ours < 0 || peer < 0) {
        std::printf("a run failed (ImageMagick's convert is needed)\n");
        return 1;
    }
    Bench::report("GIF of a 1920x1080 screenshot", ours, "convert shot.png shot.gif", peer, 1.0);
    return 0;
}
