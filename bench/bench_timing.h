#pragma once
// What the benchmark programs share: medians of alternating runs, the ratio
// lines against a peer, running a peer program bounded in time, and a
// desktop-like picture to work on.

#include "picture_reference.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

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
// RATIO <key> <ratio> <ours-ms> <peer> <peer-ms> <ours-bytes> <peer-bytes>,
// the bytes being what each side wrote (0 where it wrote to a null sink).
inline void report(const char* key, const char* what, double ours, const char* peer, double theirs, double goal,
                   qint64 oursBytes, qint64 peerBytes)
{
    const double ratio = ours / theirs;
    std::printf("%-34s %9.1f ms | %-30s %9.1f ms | ratio %.2f (goal <= %.2f) %s\n", what, ours, peer, theirs, ratio,
                goal, ratio <= goal ? "met" : "NOT MET");
    if (oursBytes > 0 && peerBytes > 0)
        std::printf("%-34s %9lld B  | %-30s %9lld B  | size ratio %.3f\n", "  output", qlonglong(oursBytes), peer,
                    qlonglong(peerBytes), double(oursBytes) / double(peerBytes));
    const QByteArray program = QFileInfo(QString::fromLocal8Bit(QByteArray(peer).split(' ').first())).fileName().toLocal8Bit();
    std::printf("RATIO %s %.3f %.1f %s %.1f %lld %lld\n", key, ratio, ours, program.constData(), theirs,
                qlonglong(oursBytes), qlonglong(peerBytes));
    std::fflush(stdout);
}

// Our time against our own on the same work (no peer): SELF <key> <ratio>.
inline void reportSelf(const char* key, const char* what, double ours, double base, double goal)
{
    const double ratio = ours / base;
    std::printf("%-34s %9.1f ms | against %9.1f ms | ratio %.3f (goal <= %.2f) %s\n", what, ours, base, ratio, goal,
                ratio <= goal ? "met" : "NOT MET");
    std::printf("SELF %s %.3f\n", key, ratio);
    std::fflush(stdout);
}

// A peak resident size against its goal: PEAK <key> <MB>.
inline void reportPeak(const char* key, const char* what, double mb, double goalMb)
{
    std::printf("%-34s %9.0f MB (goal <= %.0f MB) %s\n", what, mb, goalMb, mb <= goalMb ? "met" : "NOT MET");
    std::printf("PEAK %s %.0f\n", key, mb);
    std::fflush(stdout);
}

// The size of a file in bytes, 0 when there is none.
inline qint64 fileBytes(const QString& path) { return QFileInfo(path).size(); }

// Debian's own binary of a program, not a stand-in earlier on the path.
inline QString debianProgram(const QString& name)
{
    const QString debian = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin")});
    return debian.isEmpty() ? QStandardPaths::findExecutable(name) : debian;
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

// A program run to its end as a process of its own, its output to
// /dev/null: its wall time in milliseconds, -1 when it did not exit with 0.
inline double spawn(const QStringList& args)
{
    std::vector<QByteArray> bytes;
    for (const QString& a : args)
        bytes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

// The peak resident size of a program's run in MB, -1 when it failed.
// GNU time measures it: a child of this process would inherit this
// process's own peak, which the kernel carries across exec.
inline double peakMb(const QStringList& args)
{
    QTemporaryFile report;
    if (!report.open() || spawn(QStringList{"/usr/bin/time", "-f", "%M", "-o", report.fileName()} + args) < 0)
        return -1;
    return report.readAll().trimmed().toDouble() / 1024.0; // kilobytes
}

// The bench program itself run as a child doing our side of a comparison,
// so that both sides are whole processes: start-up and reading counted alike.
inline bool runOurs(const QStringList& args)
{
    return run(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--ours")} + args);
}

// A photograph at w x h: the largest of the Debian photos the corpus is made
// of (mate-backgrounds, in the bench group), scaled to that size; null when
// it is missing.
inline QImage photoPicture(int w, int h)
{
    const QImage photo(QStringLiteral("/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg"));
    if (photo.isNull())
        return {};
    return photo.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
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
