#include "app/single_instance.h"

#include "platform/xdg_folders.h"
#include "shared/fncts_beeps.h"
#include "shared/fncts_dialog_box.h"
#include "shared/localisation.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kReopen[] = "reopen\n";
constexpr char kAnswer[] = "ok\n";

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

SingleInstance::Claim SingleInstance::claim(std::function<void()> onReopen, int answerWaitMs)
{
    if (m_folder.isEmpty())
        return Claim::Running;
    // Close-on-exec, so that no program started from here (a magnifier)
    // keeps holding it after this instance has gone. A lock that cannot even
    // be opened decides nothing: the launch runs on its own.
    m_lockFd = ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lockFd < 0)
        return Claim::Running;
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
        return handOver(answerWaitMs);
    }
    listen(std::move(onReopen));
    return Claim::Running;
}

SingleInstance::Claim SingleInstance::handOver(int answerWaitMs) const
{
    // The running instance may have taken the lock and not yet be listening.
    const QDeadlineTimer deadline(answerWaitMs);
    do {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(deadline.remainingTime())) && peerIsThisUser(socket.socketDescriptor())) {
            socket.write(kReopen);
            QByteArray answer;
            while (!answer.contains(kAnswer) && socket.waitForReadyRead(int(deadline.remainingTime())))
                answer += socket.readAll();
            return answer.contains(kAnswer) ? Claim::HandedOver : Claim::NotAnswering;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return Claim::NotAnswering;
}

void SingleInstance::listen(std::function<void()> onReopen)
{
    removeStaleSocket(socketPath());
    m_server = new QLocalServer(this);
    // Anything else at the socket's place stays there: this instance then
    // runs without taking hand-overs, and the lock still keeps it alone.
    if (!m_server->listen(socketPath()))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this, onReopen = std::move(onReopen)] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (!peerIsThisUser(socket->socketDescriptor())) {
                socket->abort();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, this, [socket, onReopen] {
                if (!socket->readAll().contains(kReopen))
                    return;
                socket->write(kAnswer);
                socket->flush();
                if (onReopen)
                    onReopen();
            });
        }
    });
}

std::optional<int> SingleInstance::launchExit(Claim claim)
{
    switch (claim) {
    case Claim::Running: return std::nullopt;
    case Claim::HandedOver: return 0;
    case Claim::NotAnswering: break;
    }
    Fncts::BeepNbT(1);
    Fncts::MyDialogBox(Localisation::Txt_InstanceMuette(), QString(), Localisation::Btn_Quit(), QString(), QString(), 3,
                       nullptr, false);
    return 1;
}
