#pragma once
// What the benchmark programs share: a median time, the ratio line against a
// peer, running a peer program, and a desktop-like picture to work on.

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace Bench {

// The median of `runs` timed runs, in milliseconds; -1 when one fails.
inline double medianMs(int runs, const std::function<bool()>& once)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!once())
            return -1;
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline void report(const char* what, double ours, const char* peer, double theirs, double goal)
{
    const double ratio = ours / theirs;
    std::printf("%-34s %9.1f ms | %-30s %9.1f ms | ratio %.2f (goal <= %.1f) %s\n", what, ours, peer, theirs, ratio,
                goal, ratio <= goal ? "met" : "NOT MET");
}

// Runs a program to its end; true when it exited with 0.
inline bool run(const QString& program, const QStringList& args,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A screen with something to compress, as a desktop has: a gradient, flat
// panels, and lines of small dark marks standing for text.
inline QImage desktopPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rnd(7);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb(40 + x * 120 / w, 60 + y * 100 / h, 140);
    }
    const int panelW = w * 900 / 3840, panelH = h * 700 / 2160;
    for (int p = 0; p < 12; ++p) {
        const QRect panel(int(rnd.bounded(w - panelW)), int(rnd.bounded(h - panelH)), panelW, panelH);
        for (int y = panel.top(); y <= panel.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            const bool textRow = (y - panel.top()) % 22 < 12 && y > panel.top() + 30;
            for (int x = panel.left(); x <= panel.right(); ++x)
                line[x] = textRow && rnd.bounded(3) == 0 ? qRgb(30, 30, 30) : qRgb(245, 245, 245);
        }
    }
    return img;
}

} // namespace Bench
