// A quarter turn of a 7680 x 4320 picture, PNG file to PNG file, a
// screen-like picture and a photograph, as whole processes on both sides:
// ours (this program run with --ours: Qt reads the PNG, the viewer's
// rotation turns it, the picture writer writes the PNG: Sub filter, zlib
// level 1) against vips at those settings (`vips rot in
// 'out.png[compression=1,filter=sub]' d90`, goal <= 0.5, peak memory at
// most vips's) and ImageMagick's `convert in -rotate 90 -quality 11 out`
// (quality 11: zlib level 1, Sub filter; goal <= 1), alternating, medians
// of 7. Every output is read back and must be the expected turn.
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
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// Our side, in a process of its own.
int turnFile(const QString& in, const QString& out)
{
    const QImage turned = Fncts::PivotImg(readWhole(in), 1, true);
    return !turned.isNull() && Fncts::savePicture(turned, Fncts::PictureFormat::Png, out).ok() ? 0 : 1;
}

struct Side {
    const char* key;
    const char* what;
    QString program;
    QStringList args; // the output file last
    double goal;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "--ours")
        return turnFile(args[2], args[3]);

    const QString convert = Bench::debianProgram("convert"), vips = Bench::debianProgram("vips");
    if (convert.isEmpty() || vips.isEmpty()) {
        std::printf("vips (libvips-tools) or convert (imagemagick) is missing: scripts/install-deps.sh bench\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString in = dir.filePath("in.png"), ours = dir.filePath("ours.png"), peer = dir.filePath("peer.png");
    for (const auto& [name, source] : {std::pair{"screen", Bench::desktopPicture(7680, 4320)},
                                       std::pair{"photo", Bench::photoPicture(7680, 4320)}}) {
        if (source.isNull() || !source.save(in)) {
            std::printf("cannot make the %s picture (mate-backgrounds is needed)\n", name);
            return 1;
        }
        const QImage turned = Fncts::PivotImg(source, 1, true);
        const QStringList oursArgs{QCoreApplication::applicationFilePath(), "--ours", in, ours};
        const auto oursOnce = [&] { return Bench::spawn(oursArgs) >= 0; };
        for (const Side& side :
             {Side{"rotate-vips", "vips rot d90 compression=1,filter=sub", vips,
                   {"rot", in, peer + "[compression=1,filter=sub]", "d90"}, 0.5},
              Side{"rotate-convert", "convert -rotate 90 -quality 11", convert,
                   {in, "-rotate", "90", "-quality", "11", peer}, 1.0}}) {
            const QStringList peerArgs = QStringList{side.program} + side.args;
            const Bench::Pair t = Bench::alternating(7, oursOnce, [&] { return Bench::spawn(peerArgs) >= 0; });
            if (t.ours < 0 || t.peer < 0) {
                std::printf("a run failed\n");
                return 1;
            }
            if (!PictureReference::samePixels(readWhole(ours), turned) || !PictureReference::samePixels(readWhole(peer), turned)) {
                std::printf("a turned %s picture differs from the expected turn\n", name);
                return 1;
            }
            const QByteArray key = QByteArray(side.key) + '-' + name;
            const QByteArray what = QByteArray("quarter turn 7680x4320 ") + name;
            Bench::report(key, what, t.ours, qPrintable(side.what), t.peer, side.goal, Bench::fileBytes(ours),
                          Bench::fileBytes(peer));
            if (side.goal < 1) {
                const double mine = Bench::peakMb(oursArgs), theirs = Bench::peakMb(peerArgs);
                std::printf("peak memory: ours %.0f MB, vips %.0f MB (at most vips's: %s)\n", mine, theirs,
                            mine <= theirs ? "met" : "NOT MET");
                Bench::reportPeak(QByteArray("rotate-") + name, "quarter turn, our peak", mine, theirs);
            }
        }
    }
    return 0;
}
