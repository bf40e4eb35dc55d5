#pragma once
// One long job of a window: a rotation, a gallery generation or a run of the
// capture helper, all in one shape. The window that starts a job owns it
// (its QObject child) and gets its end by one signal, finished(), on the GUI
// thread. Between the start and that signal the GUI thread is never blocked
// and never polled: the work runs on the job's own thread (one run at a
// time) or is a program run through QProcess.
//
// The job owns what one run shares with its work: the stop request (the
// program-wide one, which the stop keys raise too) and the progress counter,
// set to 0 as the work starts, counted by the work and read by the window
// whenever it likes. A job made with the address of a counter the work
// already counts into (the rotation's) uses that one; a work that counts in
// a hand-over field of its own (the generation's 16-bit App.ThrPn1) leaves
// the job's counter alone.
//
// lowerMenus() and raiseMenus() clear the stop request, lower or raise the
// UI-free flag and refresh the enabling of every window; a window calls them
// where its run begins and ends for the user, which need not be where the
// work does (a capture lowers them at its request, before its helper runs).

#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <functional>
#include <mutex>

class QProcess;

class LongJob : public QObject {
    Q_OBJECT
public:
    explicit LongJob(QObject* window, std::atomic<qint32>* progress = nullptr);
    // A work still running is asked to stop (the stop request, cleared again
    // once it returned) and waited for; a program still running is killed.
    ~LongJob() override;

    // Whether run() or runProgram() started: a job runs one at a time, and a
    // start while it runs is refused and leaves the running one alone (no
    // finished() comes for it).
    enum class Start { Started, Refused };

    // How a program run ended; finished() brings it.
    struct ProgramEnd {
        enum class How { Exited, NotStarted, Crashed };
        How how;
        int exitCode; // the program's, when it exited
        bool exited(int code) const { return how == How::Exited && exitCode == code; }
    };

    // The stop request cleared, the UI-free flag down, the enabling refreshed.
    void lowerMenus();
    // The stop request cleared, the UI-free flag up, the enabling refreshed.
    void raiseMenus();
    // What refreshes the enabling of every window (the application installs
    // it); returns the one it replaces.
    static std::function<void()> installEnabling(std::function<void()> refresh);

    // Runs `work(stop, progress)` on the job's thread; finished() brings its
    // result as a QVariant.
    template <class Work>
    Start run(Work work);
    // Starts `program` with `arguments`, no input and its output dropped (its
    // error output goes where the program's own does); finished() brings a
    // ProgramEnd.
    Start runProgram(const QString& program, const QStringList& arguments);
    // What the last program run said on standard error, or why it could not
    // start or how it crashed when it said nothing.
    const QString& errorOutput() const { return m_errorOutput; }

    // The priority of the job's thread (the rotation runs above normal).
    void setThreadPriority(QThread::Priority priority) { m_priority = priority; }
    // From the start of a run until finished() has been emitted.
    bool isRunning() const { return m_running; }
    // Blocks until the work has returned; for the end of the program and for
    // tests. finished() still comes through the event loop.
    void wait();
    qint32 progress() const { return m_progress->load(); }
    static std::atomic<bool>& stopRequest();

    // For the log: "ended with exit code 3", "could not start", "crashed".
    static QString describe(const ProgramEnd& end);

signals:
    void finished(const QVariant& result);

private:
    bool begin();
    void start(std::function<QVariant()> task);
    void workReturned();
    void deliver(const QVariant& result);

    // A run's own thread, while it runs. Its result comes back under a
    // mutex of the C library's, which ThreadSanitizer sees (it does not see
    // into Qt's own), so that what the work wrote reaches the GUI thread in
    // an order it can check.
    QThread* m_thread = nullptr;
    QThread::Priority m_priority = QThread::InheritPriority;
    std::mutex m_resultLock;
    QVariant m_result;
    QProcess* m_process = nullptr;
    QString m_errorOutput;
    std::atomic<qint32> m_ownProgress{0};
    std::atomic<qint32>* m_progress;
    bool m_running = false;
};

template <class Work>
LongJob::Start LongJob::run(Work work)
{
    if (!begin())
        return Start::Refused;
    const std::atomic<bool>& stop = stopRequest();
    std::atomic<qint32>& progress = *m_progress;
    start([work = std::move(work), &stop, &progress]() mutable { return QVariant::fromValue(work(stop, progress)); });
    return Start::Started;
}
