#pragma once
// One running instance per user. The choice is a lock file in the user's
// runtime folder, taken before the hand-over socket is made and held until
// the running instance ends: the system lets go of it with the process, so
// the lock of an instance that died is simply taken over. A later launch
// hands over to the running one through the socket (to a peer of the same
// user only, which answers), and the running one takes it as the request to
// re-open. A launch that meets an instance which is quitting waits for it
// to end and then runs itself.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnswerWaitMs = 3000;
    // The longest wait for an instance that is quitting to end.
    static constexpr int kQuitWaitMs = 5000;

    // The lock and the socket live in `folder`, the user's runtime folder;
    // with none, the launch runs on its own.
    explicit SingleInstance(QString folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // This user's runtime folder (Platform::runtimeFolder).
    static QString defaultFolder();

    enum class Claim {
        Running,       // this launch is the running instance
        HandedOver,    // the running instance took the re-open request
        NotAnswering,  // an instance runs but gave no answer in time
        NoSocket,      // an instance runs but has no socket to be reached by
        StillQuitting, // an instance was quitting and had not ended in time
    };
    // Becomes the running instance, whose onReopen each later launch calls,
    // or hands over to the one that runs, waiting `answerWaitMs` at most.
    // While `quitting` says so, the running instance answers that it is
    // quitting instead of re-opening; the launch then waits kQuitWaitMs at
    // most for it to end, and runs.
    Claim claim(std::function<void()> onReopen, int answerWaitMs = kAnswerWaitMs,
                std::function<bool()> quitting = {});

    // What a launch does after its claim: nothing (std::nullopt) when it is
    // the running instance, else it ends with the returned code, after
    // telling the user why when the running instance could not be reached
    // (through `socketPath`, its socket).
    static std::optional<int> launchExit(Claim claim, const QString& socketPath = {});

    QString lockPath() const;
    QString socketPath() const;

private:
    enum class Answer { Reopened, Quitting, Silent, NoSocket };
    Answer ask(int answerWaitMs) const;
    void listen(std::function<void()> onReopen, std::function<bool()> quitting);

    QString m_folder;
    int m_lockFd = -1;
    QLocalServer* m_server = nullptr;
};
