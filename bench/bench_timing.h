#pragma once
// What the benchmark programs share: medians of alternating runs, the ratio
// lines against a peer, running a peer program bounded in time, and a
// desktop-like picture to work on.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cmath>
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

// Medians of `runs` runs of each side, the two sides taking turns so that
// a change in the machine's load falls on both; -1 for a side that failed.
struct Pair {
    double ours;
    double peer;
};
inline Pair alternating(int runs, const std::function<bool()>& ours, const std::function<bool()>& peer)
{
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        const double x = medianMs(1, ours), y = medianMs(1, peer);
        if (x < 0 || y < 0)
            return {x < 0 ? -1 : x, y < 0 ? -1 : y};
        a.push_back(x);
        b.push_back(y);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[a.size() / 2], b[b.size() / 2]};
}

// A line for people, then the machine-readable one:
// RATIO <key> <ratio> <lumarind-ms> <peer> <peer-ms>.
inline void report(const char* key, const char* what, double ours, const char* peer, double theirs, double goal)
{
    const double ratio = ours / theirs;
    std::printf("%-34s %9.1f ms | %-30s %9.1f ms | ratio %.2f (goal <= %.1f) %s\n", what, ours, peer, theirs, ratio,
                goal, ratio <= goal ? "met" : "NOT MET");
    const QByteArray program = QByteArray(peer).split(' ').first();
    std::printf("RATIO %s %.3f %.1f %s %.1f\n", key, ratio, ours, program.constData(), theirs);
    std::fflush(stdout);
}

// Runs a program to its end, killed after `timeoutMs`; true when it exited
// with 0.
inline bool run(const QString& program, const QStringList& args,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int timeoutMs = 120000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// PSNR of `b` against `a` over the colour channels, in dB.
inline double psnr(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int r = 0; r < x.height(); ++r) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c) {
            const int dr = qRed(p[c]) - qRed(q[c]), dg = qGreen(p[c]) - qGreen(q[c]), db = qBlue(p[c]) - qBlue(q[c]);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    const double mse = sum / (3.0 * x.width() * x.height());
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The bench program itself run as a child doing our side of a comparison,
// so that both sides are whole processes: start-up and reading counted alike.
inline bool runOurs(const QStringList& args)
{
    return run(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--ours")} + args);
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
