#include "app/single_instance.h"

#include "platform/xdg_folders.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_text_pieces.h"
#include "shared/localisation.h"
#include "shared/log.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char kReopen[] = "reopen\n";
constexpr char kAnswer[] = "ok\n";
constexpr char kQuitting[] = "quitting\n";
// How long each question waits once the instance has said it is quitting.
constexpr int kQuitPollMs = 200;

// A path the system cannot give a local socket (sun_path holds it and a NUL).
bool tooLongForASocket(const QString& path)
{
    return size_t(QFile::encodeName(path).size()) >= sizeof(sockaddr_un::sun_path);
}

// The other end of a connected local socket runs as this user.
bool peerIsThisUser(qintptr fd)
{
    struct ucred cred {};
    socklen_t len = sizeof cred;
    return ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

// A socket of this user is the only thing ever deleted in the folder: a
// socket left by an instance that died, since the lock is ours.
void removeStaleSocket(const QString& path)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid())
        ::unlink(native.constData());
}

} // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), m_folder(std::move(folder)) {}

SingleInstance::~SingleInstance()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SingleInstance::defaultFolder() { return Platform::runtimeFolder(); }

QString SingleInstance::lockPath() const { return m_folder + QStringLiteral("/lumarind-instance.lock"); }
QString SingleInstance::socketPath() const { return m_folder + QStringLiteral("/lumarind-instance"); }

SingleInstance::Claim SingleInstance::claim(std::function<void()> onReopen, int answerWaitMs,
                                            std::function<bool()> quitting)
{
    if (m_folder.isEmpty()) {
        qCWarning(Log::general) << "No private runtime folder (XDG_RUNTIME_DIR, the temporary folder and the cache"
                                 " folder were all unusable): this launch runs alone, without the single-instance lock.";
        return Claim::Running;
    }
    // Close-on-exec, so that no program started from here (a magnifier)
    // keeps holding it after this instance has gone. A lock that cannot even
    // be opened decides nothing: the launch runs on its own.
    m_lockFd = ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lockFd < 0) {
        qCWarning(Log::general).noquote() << "The single-instance lock" << lockPath()
                                        << "cannot be opened: this launch runs alone.";
        return Claim::Running;
    }
    std::optional<QDeadlineTimer> quitEnd; // set once the instance said it is quitting
    for (;;) {
        if (::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) {
            listen(std::move(onReopen), std::move(quitting));
            return Claim::Running;
        }
        const Answer answer = ask(quitEnd ? kQuitPollMs : answerWaitMs);
        if (answer == Answer::Quitting && !quitEnd)
            quitEnd = QDeadlineTimer(kQuitWaitMs);
        // Once it said it is quitting, silence is its ending, not a freeze.
        if (answer == Answer::Reopened || !quitEnd || quitEnd->hasExpired()) {
            ::close(m_lockFd);
            m_lockFd = -1;
            switch (answer) {
            case Answer::Reopened: return Claim::HandedOver;
            case Answer::NoSocket: return quitEnd ? Claim::StillQuitting : Claim::NoSocket;
            case Answer::Quitting: return Claim::StillQuitting;
            case Answer::Silent: return quitEnd ? Claim::StillQuitting : Claim::NotAnswering;
            }
        }
        QThread::msleep(50);
    }
}

SingleInstance::Answer SingleInstance::ask(int answerWaitMs) const
{
    if (tooLongForASocket(socketPath()))
        return Answer::NoSocket;
    // The running instance may have taken the lock and not yet be listening.
    const QDeadlineTimer deadline(answerWaitMs);
    do {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(deadline.remainingTime())) && peerIsThisUser(socket.socketDescriptor())) {
            socket.write(kReopen);
            QByteArray answer;
            while (!answer.contains('\n') && socket.waitForReadyRead(int(deadline.remainingTime())))
                answer += socket.readAll();
            return answer.contains(kAnswer) ? Answer::Reopened
                 : answer.contains(kQuitting) ? Answer::Quitting
                                              : Answer::Silent;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return Answer::NoSocket;
}

void SingleInstance::listen(std::function<void()> onReopen, std::function<bool()> quitting)
{
    removeStaleSocket(socketPath());
    m_server = new QLocalServer(this);
    // Anything else at the socket's place stays there: this instance then
    // runs without taking hand-overs, and the lock still keeps it alone.
    const bool tooLong = tooLongForASocket(socketPath());
    if (tooLong || !m_server->listen(socketPath())) {
        const QString why = tooLong ? QStringLiteral("its path is too long for a socket") : m_server->errorString();
        qCWarning(Log::general).noquote() << "No socket at" << socketPath() << "(" + why + "):"
                                        << "later launches cannot bring this instance forward.";
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this,
            [this, onReopen = std::move(onReopen), quitting = std::move(quitting)] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (!peerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, this, [socket, onReopen, quitting] {
                if (!socket->readAll().contains(kReopen))
                    return;
                const bool ending = quitting && quitting();
                socket->write(ending ? kQuitting : kAnswer);
                socket->flush();
                if (!ending && onReopen)
                    onReopen();
            });
        }
    });
}

std::optional<int> SingleInstance::launchExit(Claim claim, const QString& socketPath)
{
    using namespace Localisation;
    QString message, explanation;
    switch (claim) {
    case Claim::Running: return std::nullopt;
    case Claim::HandedOver: return 0;
    case Claim::NotAnswering: message = Txt_InstanceMuette(); break;
    case Claim::StillQuitting: message = Txt_InstanceQuitte(); break;
    case Claim::NoSocket:
        message = Txt_InstanceInaccess();
        explanation = Fncts::filledText(tooLongForASocket(socketPath) ? Txt_SocketTropLong() : Txt_SocketAbsent(),
                                        socketPath);
        break;
    }
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(message, explanation, Btn_Quit(), QString(), QString(), 3, nullptr, false);
    return 1;
}
