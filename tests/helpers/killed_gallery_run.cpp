// A gallery run that is to be killed: it writes the gallery of the JPEG
// files of its first argument into the folder of its second (update mode,
// the first built-in template, the settings of the generator's tests), says
// "stopping" once four pictures are done and stops itself there, all its
// threads at once, until it is killed.
#include "gallery/generation/built_in_input.h"
#include "gallery/model/gallery_names.h"
#include "gallery/model/name_memory.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <cstdio>
#include <thread>
#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    GalleryGeneration::Input in = builtInInput(0);
    in.gallery = FolderItem(QString::fromLocal8Bit(argv[2]));
    const QDir sources(QString::fromLocal8Bit(argv[1]));
    for (const QFileInfo& f : sources.entryInfoList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        in.files << FolderItem(f.filePath());
        in.purged << GalleryNames::webSafe(f.completeBaseName(), true);
    }
    in.params = {3, 4, 200, 150, 2, 800, 600, 1, 0, 0, 1};
    in.update = true;
    NameMemory memory;
    std::atomic<bool> stop{false};
    std::atomic<qint16> progress{-1};
    std::thread run([&] { GalleryGeneration::generate(in, memory, stop, progress); });
    while (progress < 3)
        ::usleep(1000);
    std::puts("stopping");
    std::fflush(stdout);
    std::raise(SIGSTOP);
    run.join();
    return 1;
}
