// A gallery of the 160-photo corpus (made by the shared make-corpus.sh) with
// 800×600 pictures and 200×150 thumbnails at 1x, against the Pillow peer on
// the same photos in the same run (goal: ratio <= 0.7); then an update run
// with nothing changed.
#include "gallery/generation/gallery_generator.h"
#include "gallery/templates/template_load.h"
#include "gallery/model/gallery_names.h"
#include "gallery/model/name_memory.h"
#include "platform/resources_folder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#ifndef LUMARIND_BENCH_DIR
#error "LUMARIND_BENCH_DIR names the shared bench folder"
#endif

namespace {

double seconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e9; }

bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The built-in template's texts and pictures, from the build tree.
    Platform::installResourcesFolder(QStringLiteral(LUMARIND_RESOURCES_DIR));
    const QString bench = QStringLiteral(LUMARIND_BENCH_DIR);
    QTemporaryDir work;
    const QString corpus = work.filePath(QStringLiteral("corpus"));
    if (!run(QStringLiteral("bash"), {bench + QStringLiteral("/make-corpus.sh"), corpus}))
        return 1;

    GalleryGeneration::Input in;
    const QDir dir(corpus);
    for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        in.files << FolderItem(dir.filePath(name));
        in.purged << GalleryNames::webSafe(QFileInfo(name).completeBaseName(), true);
    }
    const TemplateLoad::Template t = TemplateLoad::readBuiltIn(0);
    in.gallery = FolderItem(work.filePath(QStringLiteral("ours/Bench")));
    in.title = QStringLiteral("Bench");
    in.type = t.type;
    in.index = TemplateText::CreerTxtG(t.index);
    in.page = t.page;
    in.css = t.css;
    in.annexes = GalleryGeneration::annexes(t.pictures, t.type);
    in.params = {4, 5, 200, 150, 1, 800, 600, 1, 0, 0, 1};

    NameMemory memory;
    std::atomic<bool> stop{false};
    std::atomic<qint32> progress{-1};
    QElapsedTimer timer;
    timer.start();
    const GalleryGeneration::Result first = GalleryGeneration::generate(in, memory, stop, progress);
    const double ours = seconds(timer);

    timer.restart();
    // Debian's interpreter, which holds Debian's Pillow.
    if (!run(QStringLiteral("/usr/bin/python3"), {bench + QStringLiteral("/pillow_gallery.py"), corpus,
                                         work.filePath(QStringLiteral("peer"))}))
        return 1;
    const double peer = seconds(timer);

    in.update = true;
    progress = -1;
    timer.restart();
    const GalleryGeneration::Result again = GalleryGeneration::generate(in, memory, stop, progress);
    const double update = seconds(timer);

    if (first.written != in.files.size() || again.written != in.files.size()) {
        std::printf("gallery incomplete: %d and %d of %lld photos\n", first.written, again.written,
                    qlonglong(in.files.size()));
        return 1;
    }
    const double ratio = ours / peer;
    std::printf("gallery of %lld photos %8.2f s | pillow_gallery.py %8.2f s | ratio %.2f (goal <= 0.7) %s\n",
                qlonglong(in.files.size()), ours, peer, ratio, ratio <= 0.7 ? "met" : "NOT MET");
    std::printf("update run, nothing changed %8.2f s\n", update);
    return 0;
}
