#pragma once
// One running instance per user. The choice is a lock file in the user's
// runtime folder, taken before the hand-over socket is made and held until
// the running instance ends: the system lets go of it with the process, so
// the lock of an instance that died is simply taken over. A later launch
// hands over to the running one through the socket (to a peer of the same
// user only, which answers), and the running one takes it as the request to
// re-open.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnswerWaitMs = 3000;

    // The lock and the socket live in `folder`, the user's runtime folder;
    // with none, the launch runs on its own.
    explicit SingleInstance(QString folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // This user's runtime folder (Platform::runtimeFolder).
    static QString defaultFolder();

    enum class Claim {
        Running,      // this launch is the running instance
        HandedOver,   // the running instance took the re-open request
        NotAnswering, // an instance runs but gave no answer in time
    };
    // Becomes the running instance, whose onReopen each later launch calls,
    // or hands over to the one that runs, waiting `answerWaitMs` at most.
    Claim claim(std::function<void()> onReopen, int answerWaitMs = kAnswerWaitMs);

    // What a launch does after its claim: nothing (std::nullopt) when it is
    // the running instance, else it ends with the returned code, after
    // telling the user when the running instance does not answer.
    static std::optional<int> launchExit(Claim claim);

    QString lockPath() const;
    QString socketPath() const;

private:
    Claim handOver(int answerWaitMs) const;
    void listen(std::function<void()> onReopen);

    QString m_folder;
    int m_lockFd = -1;
    QLocalServer* m_server = nullptr;
};
