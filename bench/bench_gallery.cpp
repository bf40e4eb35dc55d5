// The gallery of the 160-photo corpus (bench/make-corpus.sh) with 800×600
// pictures and 200×150 thumbnails at 1x, JPEG quality 100 at 4:4:4, against
// the Pillow pool of bench/pillow_gallery.py and parallel vipsthumbnail
// making the same files at the same settings, each thumbnail from its
// picture; then an update run with nothing changed against our full run, and
// the peak memory of a 640-photo gallery at the default density (@2x).
// Every side is a whole process (its start-up and reading counted alike),
// the sides alternate, and each time is the median of kRounds runs. Every
// picture and thumbnail of every side is read back: its size, and its PSNR
// against a Lanczos-3 reference scaled from the original photo.
// Run with `--generate CORPUS OUT FACTOR [--update]`, it is our side: one
// generation of the built-in grid template.
#include "bench_timing.h"

#include "gallery/generation/gallery_generator.h"
#include "gallery/model/gallery_names.h"
#include "gallery/model/name_memory.h"
#include "gallery/templates/gallery_pictures.h"
#include "gallery/templates/template_load.h"
#include "platform/resources_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#ifndef LUMARIND_BENCH_SOURCE_DIR
#error "LUMARIND_BENCH_SOURCE_DIR names bench/, where the corpus script and the Pillow peer are"
#endif

namespace {

constexpr int kRounds = 7;
constexpr QSize kPictureBox(800, 600), kThumbBox(200, 150);

// One generation of the corpus into `out`; 0 when every photo is in it.
int generateGallery(const QString& corpus, const QString& out, int factor, bool update)
{
    Platform::installResourcesFolder(QStringLiteral(LUMARIND_RESOURCES_DIR));
    GalleryGeneration::Input in;
    const QDir dir(corpus);
    for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        in.files << FolderItem(dir.filePath(name));
        in.purged << GalleryNames::webSafe(QFileInfo(name).completeBaseName(), true);
    }
    const TemplateLoad::Template t = TemplateLoad::readBuiltIn(0);
    in.gallery = FolderItem(out);
    in.title = QStringLiteral("Bench");
    in.type = t.type;
    in.index = TemplateText::CreerTxtG(t.index);
    in.page = t.page;
    in.css = t.css;
    in.annexes = GalleryGeneration::annexes(t.pictures, t.type);
    in.params = {4, 5, kThumbBox.width(), kThumbBox.height(), factor, kPictureBox.width(), kPictureBox.height(),
                 factor, 0, 0, 1};
    in.update = update;
    NameMemory memory;
    std::atomic<bool> stop{false};
    std::atomic<qint16> progress{-1};
    const GalleryGeneration::Result r = GalleryGeneration::generate(in, memory, stop, progress);
    if (r.written != in.files.size() || !r.failed.isEmpty()) {
        std::fprintf(stderr, "gallery incomplete: %d of %lld photos\n", r.written, qlonglong(in.files.size()));
        return 1;
    }
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool writeFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// One process of the vips peer: the pictures of the photos given, then the
// thumbnails from those pictures, one vips thread a process.
constexpr char kVipsBatch[] = R"sh(set -e
o=$1; shift
vipsthumbnail -s 800x600 -o "$o/picts/%s.jpg[Q=100]" "$@"
n=$#
for f; do set -- "$@" "$o/picts/${f##*/}"; done
shift $n
vipsthumbnail -s 200x150 -o "$o/thumbs/%s.jpg[Q=100]" "$@"
)sh";
constexpr char kVipsPeer[] = R"sh(set -e
mkdir -p "$2/picts" "$2/thumbs"
find "$1" -maxdepth 1 -name '*.jpg' -print0 | sort -z | VIPS_CONCURRENCY=1 xargs -0 -P "$(nproc)" -n 4 sh "$3" "$2"
)sh";

// The references of the photos, by photo file and size, made once.
class References {
public:
    const QImage& of(const QString& photo, QSize size)
    {
        const QString key = QStringLiteral("%1 %2x%3").arg(photo).arg(size.width()).arg(size.height());
        auto it = m_made.find(key);
        if (it == m_made.end()) {
            if (m_photo != photo) {
                QImageReader reader(photo);
                reader.setAutoTransform(true);
                reader.setAllocationLimit(0);
                m_original = reader.read();
                m_photo = photo;
            }
            it = m_made.insert(key, PictureReference::lanczos3Scaled(m_original, size));
        }
        return *it;
    }
    QSize originalSize(const QString& photo) { return QImageReader(photo).size(); }

private:
    QHash<QString, QImage> m_made;
    QString m_photo;
    QImage m_original;
};

// What one side wrote, read back: its bytes, and the worst PSNR of each
// distinct photo's pictures (the copies of a photo are the same photo).
struct Checked {
    bool ok = true;
    qint64 bytes = 0;
    std::map<QString, std::pair<double, double>> db; // photo → picture, thumbnail
};

// The photo a corpus file is a copy of: its name without the copy number.
QString photoOf(const QString& fileName)
{
    const QString base = QFileInfo(fileName).completeBaseName();
    return base.left(base.lastIndexOf(QLatin1Char('_')));
}

Checked check(const QString& side, const QString& corpus, const QString& picts, const QString& thumbs,
              References& refs)
{
    Checked c;
    const QDir dir(corpus);
    for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        const QString photo = dir.filePath(photoOf(name) + QStringLiteral("_0.jpg"));
        const QSize source = refs.originalSize(photo);
        const QSize pictSize = GalleryPictureSize::targetSize(source, kPictureBox.width(), kPictureBox.height(), 1);
        const QString file = QFileInfo(name).completeBaseName() + QStringLiteral(".jpg");
        double worst[2] = {99, 99};
        int k = 0;
        for (const auto& [folder, box] : {std::pair{picts, kPictureBox}, std::pair{thumbs, kThumbBox}}) {
            // Our generator names its files in lower case, the peers keep the photo's.
            QString path = QDir(folder).filePath(file);
            if (!QFileInfo::exists(path))
                path = QDir(folder).filePath(file.toLower());
            const QImage got(path);
            // A peer may round a side the other way: one pixel either way.
            const QSize expected = k == 0 ? pictSize : GalleryPictureSize::targetSize(pictSize, box.width(), box.height(), 1);
            if (got.isNull() || std::abs(got.width() - expected.width()) > 1
                || std::abs(got.height() - expected.height()) > 1 || got.width() > box.width()
                || got.height() > box.height()) {
                std::printf("%s: %s is %dx%d, expected %dx%d\n", qPrintable(side), qPrintable(path), got.width(),
                            got.height(), expected.width(), expected.height());
                c.ok = false;
                return c;
            }
            c.bytes += Bench::fileBytes(path);
            worst[k] = std::min(worst[k], PictureReference::psnr(refs.of(photo, got.size()), got));
            ++k;
        }
        auto& entry = c.db.try_emplace(photoOf(name), std::pair{99.0, 99.0}).first->second;
        entry = {std::min(entry.first, worst[0]), std::min(entry.second, worst[1])};
    }
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QLatin1String("--generate"))
        return generateGallery(args[2], args[3], args[4].toInt(), args.size() > 5 && args[5] == QLatin1String("--update"));

    const QString bench = QStringLiteral(LUMARIND_BENCH_SOURCE_DIR);
    QTemporaryDir work;
    const QString corpus = work.filePath(QStringLiteral("corpus"));
    if (Bench::spawn({QStringLiteral("bash"), bench + QStringLiteral("/make-corpus.sh"), corpus})< 0)
        return 1;
    const QString vipsBatch = work.filePath(QStringLiteral("vips_batch.sh"));
    const QString vipsPeer = work.filePath(QStringLiteral("vips_gallery.sh"));
    if (!writeFile(vipsBatch, kVipsBatch) || !writeFile(vipsPeer, kVipsPeer))
        return 1;

    const QString self = QCoreApplication::applicationFilePath();
    const QString ours = work.filePath(QStringLiteral("ours")), vipsOut = work.filePath(QStringLiteral("vips")),
                  pilOut = work.filePath(QStringLiteral("pillow"));
    const auto fresh = [](const QString& folder) { QDir(folder).removeRecursively(); return folder; };
    const auto full = [&] { return Bench::spawn({self, QStringLiteral("--generate"), corpus, fresh(ours), QStringLiteral("1")}); };
    const auto update = [&] {
        return Bench::spawn({self, QStringLiteral("--generate"), corpus, ours, QStringLiteral("1"), QStringLiteral("--update")});
    };
    const auto vips = [&] { return Bench::spawn({QStringLiteral("bash"), vipsPeer, corpus, fresh(vipsOut), vipsBatch}); };
    const auto pil = [&] {
        return Bench::spawn({QStringLiteral("/usr/bin/python3"), bench + QStringLiteral("/pillow_gallery.py"), corpus,
                           fresh(pilOut)});
    };

    // One untimed round warms the page cache for every side alike.
    if (full()< 0 || update()< 0 || vips()< 0 || pil()< 0) {
        std::printf("a run failed (vipsthumbnail of libvips-tools and python3-pil are needed: "
                    "scripts/install-deps.sh bench)\n");
        return 1;
    }
    std::vector<double> fullMs, updateMs, vipsMs, pilMs;
    for (int round = 0; round < kRounds; ++round) {
        const auto ourSide = [&] {
            const double f = full();
            const double u = update();
            fullMs.push_back(f);
            updateMs.push_back(u);
            return f >= 0 && u >= 0;
        };
        const auto peers = [&] {
            vipsMs.push_back(vips());
            pilMs.push_back(pil());
            return vipsMs.back() >= 0 && pilMs.back() >= 0;
        };
        // The sides take turns at going first.
        const bool ok = round % 2 ? peers() && ourSide() : ourSide() && peers();
        if (!ok) {
            std::printf("round %d failed\n", round + 1);
            return 1;
        }
    }

    References refs;
    const Checked o = check(QStringLiteral("ours"), corpus, ours + QStringLiteral("/picts"),
                            ours + QStringLiteral("/thumbs"), refs);
    const Checked p = check(QStringLiteral("Pillow"), corpus, pilOut + QStringLiteral("/picts"),
                            pilOut + QStringLiteral("/thumbs"), refs);
    const Checked v = check(QStringLiteral("vips"), corpus, vipsOut + QStringLiteral("/picts"),
                            vipsOut + QStringLiteral("/thumbs"), refs);
    if (!o.ok || !p.ok || !v.ok)
        return 1;
    std::printf("PSNR against a Lanczos-3 reference from the original, dB (picture / thumbnail):\n");
    bool withinPillow = true;
    for (const auto& [photo, db] : o.db) {
        const auto& pd = p.db.at(photo);
        const auto& vd = v.db.at(photo);
        const bool within = db.first >= pd.first - 1 && db.second >= pd.second - 1;
        withinPillow = withinPillow && within;
        std::printf("  %-22s ours %5.1f / %5.1f | Pillow %5.1f / %5.1f | vips %5.1f / %5.1f %s\n", qPrintable(photo),
                    db.first, db.second, pd.first, pd.second, vd.first, vd.second, within ? "" : "(below Pillow's - 1)");
    }
    std::printf("every picture within 1 dB of Pillow's: %s\n", withinPillow ? "met" : "NOT MET");

    const double f = median(fullMs), u = median(updateMs);
    std::printf("gallery of 160 photos, medians of %d alternating runs\n", kRounds);
    Bench::report("gallery-vips", "gallery of 160 photos", f, "vipsthumbnail", median(vipsMs), 0.35, o.bytes, v.bytes);
    Bench::report("gallery-pillow", "gallery of 160 photos", f, "pillow", median(pilMs), 0.35, o.bytes, p.bytes);
    Bench::reportSelf("gallery-update", "update run, nothing changed", u, f, 0.1);

    // The peak of a larger gallery at the default density.
    const QString large = work.filePath(QStringLiteral("corpus640"));
    if (Bench::spawn({QStringLiteral("bash"), bench + QStringLiteral("/make-corpus.sh"), large, QStringLiteral("40")})< 0)
        return 1;
    const double peak = Bench::peakMb({self, QStringLiteral("--generate"), large, fresh(ours), QStringLiteral("2")});
    if (peak < 0)
        return 1;
    Bench::reportPeak("gallery", "gallery of 640 photos @2x, peak", peak, 400);
    return o.ok && p.ok && v.ok ? 0 : 1;
}
