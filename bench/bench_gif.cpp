// Saving a 1920 x 1080 picture as GIF (more than 256 colours, so the
// colours are chosen by libimagequant), a screen-like picture and a
// photograph, as whole processes on both sides: ours (this program run with
// --ours: Qt reads the PNG, the picture writer writes the GIF) against
// `gm convert shot.png shot.gif` (goal <= 0.5 at a PSNR at least gm's) and
// ImageMagick's `convert shot.png shot.gif` (goal <= 1), alternating,
// medians of 9. Every output is read back: its PSNR against the picture.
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
    const QString gm = Bench::debianProgram("gm"), convert = Bench::debianProgram("convert");
    if (gm.isEmpty() || convert.isEmpty()) {
        std::printf("gm (graphicsmagick) or convert (imagemagick) is missing: scripts/install-deps.sh bench\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString in = dir.filePath("shot.png"), ours = dir.filePath("ours.gif"), peer = dir.filePath("peer.gif");
    for (const auto& [name, source] : {std::pair{"screen", Bench::desktopPicture(1920, 1080)},
                                       std::pair{"photo", Bench::photoPicture(1920, 1080)}}) {
        if (source.isNull() || !source.save(in)) {
            std::printf("cannot make the %s picture (mate-backgrounds is needed)\n", name);
            return 1;
        }
        const QStringList oursArgs{QCoreApplication::applicationFilePath(), "--ours", in, ours};
        const auto oursOnce = [&] { return Bench::spawn(oursArgs) >= 0; };
        struct Side {
            const char* key;
            const char* what;
            QStringList args;
            double goal;
        };
        for (const Side& side : {Side{"gif-gm", "gm convert shot.png shot.gif", {gm, "convert", in, peer}, 0.5},
                                 Side{"gif-convert", "convert shot.png shot.gif", {convert, in, peer}, 1.0}}) {
            const Bench::Pair t = Bench::alternating(9, oursOnce, [&] { return Bench::spawn(side.args) >= 0; });
            if (t.ours < 0 || t.peer < 0) {
                std::printf("a run failed\n");
                return 1;
            }
            const double oursDb = PictureReference::psnr(source, QImage(ours)), peerDb = PictureReference::psnr(source, QImage(peer));
            if (oursDb < 0 || peerDb < 0) {
                std::printf("a GIF of the %s picture is unreadable or of another size\n", name);
                return 1;
            }
            std::printf("PSNR of the %s GIF: ours %.2f dB, %s %.2f dB (ours at least the peer's: %s)\n", name, oursDb,
                        side.key + 4, peerDb, oursDb >= peerDb ? "met" : "NOT MET");
            Bench::report(QByteArray(side.key) + '-' + name, QByteArray("GIF of a 1920x1080 ") + name, t.ours,
                          side.what, t.peer, side.goal, Bench::fileBytes(ours), Bench::fileBytes(peer));
        }
    }
    return 0;
}
