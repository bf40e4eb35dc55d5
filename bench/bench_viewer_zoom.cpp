// The viewer's memory while a 1920 x 1080 capture is zoomed step by step to
// the top of the display scale, each step drawn: the peak resident size of
// the whole process. The last line is the PEAK line (goal <= 100 MB, a
// guard: the view draws the visible part of a zoom, it holds no zoomed picture).
#include "app/startup.h"
#include "bench_timing.h"
#include "capture/win_capt.h"
#include "shared/widgets/canvas.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/resource.h>

namespace {

constexpr double kGoalMb = 100;

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Startup::Application qapp(argc, argv);
    Startup::newAppInstance();

    WinCapt& viewer = WinCapt::instance();
    viewer.show();
    // The capture comes in as the helper's file does.
    QTemporaryDir dir;
    const QString file = dir.filePath("capture.png");
    if (!Bench::desktopPicture(1920, 1080).save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    viewer.DebutCapt(FolderItem(file), false, true);

    int steps = 0;
    double previous = 0;
    while (viewer.EchAff != previous) {
        previous = viewer.EchAff;
        viewer.ChgtEchDpiDim(1, 0, 0, false);
        viewer.CanvImg->grab(); // each step drawn, as the window would
        ++steps;
    }
    std::printf("viewer zoom of a 1920x1080 capture to %.0f %% in %d steps, shown %dx%d\n", viewer.EchAff * 100,
                steps, viewer.ImgDest.width(), viewer.ImgDest.height());
    const double peak = peakMb();
    Bench::reportPeak("viewer-zoom-max", "viewer zoomed to the top, peak", peak, kGoalMb); // flushed before Qt's last words
    return 0;
}
