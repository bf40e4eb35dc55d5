#pragma once
// A one-answer HTTPS server on 127.0.0.1 for the update check's tests. It
// proves itself with the self-signed certificate of data/ (made once with
// `openssl req -x509 -newkey rsa:2048 -nodes -days 36500 -subj /CN=127.0.0.1
// -addext subjectAltName=IP:127.0.0.1`), which only the tests trust. Every
// request gets the same raw answer; an empty answer means it never answers.
// With `dripMs` the answer is followed by one more byte every `dripMs`, at
// most 200, and the connection is left open.

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

class HttpsTestServer {
public:
    explicit HttpsTestServer(QByteArray answer, int dripMs = 0) : m_answer(std::move(answer)), m_dripMs(dripMs)
    {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(Certificate());
        tls.setPrivateKey(QSslKey(readData("server-key.pem"), QSsl::Rsa));
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(tls);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
        QObject::connect(&m_server, &QSslServer::startedEncryptionHandshake, &m_server, [this] { ++handshakes; });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    // The host setting that points the program at this server.
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

    static QSslCertificate Certificate() { return QSslCertificate(readData("server-cert.pem")); }

    // A raw HTTP/1.1 answer.
    static QByteArray Answer(int status, const QByteArray& reason, const QByteArray& body,
                             const QByteArray& headers = {})
    {
        return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n" + headers
            + "Content-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body;
    }

    int handshakes = 0;
    QList<QByteArray> requests; // each request's head

private:
    static QByteArray readData(const char* name)
    {
        QFile file(QStringLiteral(LUMARIND_TESTS_DIR "/info/data/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void serve(QTcpSocket* socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            requests << buffer->left(headEnd);
            buffer->clear();
            if (m_answer.isEmpty())
                return;
            socket->write(m_answer);
            if (m_dripMs == 0) {
                socket->disconnectFromHost();
                return;
            }
            auto* drip = new QTimer(socket);
            QObject::connect(drip, &QTimer::timeout, socket, [socket, drip, left = 200]() mutable {
                socket->write("x");
                if (--left == 0)
                    drip->stop();
            });
            drip->start(m_dripMs);
        });
    }

    QByteArray m_answer;
    int m_dripMs;
    QSslServer m_server;
};
