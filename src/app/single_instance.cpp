#include "app/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <QStandardPaths>

namespace {

constexpr char kReopen[] = "reopen\n";
constexpr int kWaitMs = 1000;

} // namespace

SingleInstance::SingleInstance(QString key, QObject* parent) : QObject(parent), m_key(std::move(key)) {}

QString SingleInstance::defaultKey()
{
    // The user's own runtime folder (mode 0700): no other user can answer in
    // our place or block the name.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/lumarind-instance");
}

bool SingleInstance::handOverToRunning() const
{
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    socket.write(kReopen);
    const bool sent = socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return sent;
}

bool SingleInstance::listen(std::function<void()> onReopen)
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_key)) {
        // Nobody answered the hand-over, so the socket was left by an instance that died.
        QLocalServer::removeServer(m_key);
        if (!m_server->listen(m_key))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this, onReopen = std::move(onReopen)] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [socket, onReopen] {
                if (socket->readAll().contains(kReopen))
                    onReopen();
            });
        }
    });
    return true;
}
