// The gallery of the 160-photo corpus (the shared make-corpus.sh) with
// 800×600 pictures and 200×150 thumbnails at 1x, JPEG quality 100, against
// parallel vipsthumbnail and the Pillow pool making the same files at the
// same quality; then an update run with nothing changed against our full
// run, and the full run's peak memory. Every side is a whole process (its
// start-up and reading counted alike), the sides alternate, and each time is
// the median of kRounds runs. Run with `--generate CORPUS OUT [--update]`,
// it is our side: one generation of the built-in grid template.
#include "gallery/generation/gallery_generator.h"
#include "gallery/templates/template_load.h"
#include "gallery/model/gallery_names.h"
#include "gallery/model/name_memory.h"
#include "platform/resources_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

#ifndef LUMARIND_BENCH_DIR
#error "LUMARIND_BENCH_DIR names the shared bench folder"
#endif

extern char** environ;

namespace {

constexpr int kRounds = 7;

// One generation of the corpus into `out`; 0 when every photo is in it.
int generateGallery(const QString& corpus, const QString& out, bool update)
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
    in.params = {4, 5, 200, 150, 1, 800, 600, 1, 0, 0, 1};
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

struct Run {
    double ms = -1;  // wall time of the whole process; -1 when it failed
    double peakMb = 0;
};

// Runs a program to its end as its own process, with its peak memory.
Run runProcess(const QStringList& args)
{
    std::vector<QByteArray> bytes;
    for (const QString& a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {double(t.nsecsElapsed()) / 1e6, double(usage.ru_maxrss) / 1024.0};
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("--generate"))
        return generateGallery(args[2], args[3], args.size() > 4 && args[4] == QLatin1String("--update"));

    const QString bench = QStringLiteral(LUMARIND_BENCH_DIR);
    QTemporaryDir work;
    const QString corpus = work.filePath(QStringLiteral("corpus"));
    if (runProcess({QStringLiteral("bash"), bench + QStringLiteral("/make-corpus.sh"), corpus}).ms < 0)
        return 1;
    // The Pillow peer as it stands, at our quality (100, not its 90).
    QFile pillow(bench + QStringLiteral("/pillow_gallery.py"));
    if (!pillow.open(QIODevice::ReadOnly))
        return 1;
    const QString pillowPeer = work.filePath(QStringLiteral("pillow_gallery_q100.py"));
    if (!writeFile(pillowPeer, pillow.readAll().replace("quality=90", "quality=100")))
        return 1;
    // vipsthumbnail on one process per core, four photos a process, each
    // making the picture and the thumbnail from the photo.
    const QString vipsPeer = work.filePath(QStringLiteral("vips_gallery.sh"));
    if (!writeFile(vipsPeer, R"sh(set -e
mkdir -p "$2/picts" "$2/thumbs"
find "$1" -maxdepth 1 -name '*.jpg' -print0 | sort -z |
  xargs -0 -P "$(nproc)" -n 4 sh -c 'vipsthumbnail -s 800x600 -o "$0/picts/%s.jpg[Q=100]" "$@" &&
                                     vipsthumbnail -s 200x150 -o "$0/thumbs/%s.jpg[Q=100]" "$@"' "$2"
)sh"))
        return 1;

    const QString self = QCoreApplication::applicationFilePath();
    const QString ours = work.filePath(QStringLiteral("ours"));
    const QString peer = work.filePath(QStringLiteral("peer"));
    const auto fresh = [](const QString& folder) { QDir(folder).removeRecursively(); return folder; };
    const auto full = [&] { return runProcess({self, QStringLiteral("--generate"), corpus, fresh(ours)}); };
    const auto update = [&] { return runProcess({self, QStringLiteral("--generate"), corpus, ours, QStringLiteral("--update")}); };
    const auto vips = [&] { return runProcess({QStringLiteral("bash"), vipsPeer, corpus, fresh(peer)}); };
    const auto pil = [&] { return runProcess({QStringLiteral("/usr/bin/python3"), pillowPeer, corpus, fresh(peer)}); };

    // One untimed round warms the page cache for every side alike.
    if (full().ms < 0 || update().ms < 0 || vips().ms < 0 || pil().ms < 0) {
        std::printf("a run failed (vipsthumbnail from libvips-tools and python3-pil are needed)\n");
        return 1;
    }
    std::vector<double> fullMs, updateMs, vipsMs, pilMs;
    double peak = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto ourSide = [&] {
            const Run f = full();
            const Run u = update();
            fullMs.push_back(f.ms);
            updateMs.push_back(u.ms);
            peak = std::max(peak, f.peakMb);
            return f.ms >= 0 && u.ms >= 0;
        };
        const auto peers = [&] {
            vipsMs.push_back(vips().ms);
            pilMs.push_back(pil().ms);
            return vipsMs.back() >= 0 && pilMs.back() >= 0;
        };
        // The sides take turns at going first.
        const bool ok = round % 2 ? peers() && ourSide() : ourSide() && peers();
        if (!ok) {
            std::printf("round %d failed\n", round + 1);
            return 1;
        }
    }
    const double f = median(fullMs), u = median(updateMs), v = median(vipsMs), p = median(pilMs);
    std::printf("gallery of 160 photos, medians of %d alternating runs: ours %.0f ms, update %.0f ms, "
                "vipsthumbnail %.0f ms, Pillow %.0f ms\n", kRounds, f, u, v, p);
    std::printf("RATIO gallery-vips %.2f %.0f vipsthumbnail %.0f\n", f / v, f, v);
    std::printf("RATIO gallery-pillow %.2f %.0f pillow %.0f\n", f / p, f, p);
    std::printf("RATIO gallery-update %.2f %.0f lumarind-full %.0f\n", u / f, u, f);
    std::printf("PEAK gallery-160 %.0f\n", peak);
    return 0;
}
