/*
 * Answers HTTPS GET requests with a small HTTP/1.1 client that holds the answer's head and body to
 * given limits; other requests go to Qt's own implementation. The reply connects as it is built,
 * writes its request once encryption is up, then collects received bytes in m_raw. From there the
 * head is taken first, and the rest moves to m_body, as it stands or chunk by chunk. Success,
 * failure, timeout and abort all end in finish(), which acts once and emits finished().
 */
#include "platform/bounded_network.h"

#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTimer>

namespace Platform {
namespace {

constexpr int kHttpsPort = 443;

// Where an answer's head ends, after its blank line; -1 while it has none.
qsizetype headEnd(const QByteArray& raw)
{
    const qsizetype crlf = raw.indexOf("\r\n\r\n");
    const qsizetype lf = raw.indexOf("\n\n");
    // The earlier blank line wins, so a bare "\n\n" inside the body cannot move the end of a CRLF
    // head: with crlf at 40 and lf at 90 the result is 44.
    if (crlf >= 0 && (lf < 0 || crlf < lf))
        return crlf + 4;
    return lf >= 0 ? lf + 2 : -1;
}

// The socket and the timer are children of the reply and are destroyed with it. The handlers may
// still be called after the end, so they test m_done first.
class BoundedReply : public QNetworkReply {
public:
    BoundedReply(const QNetworkRequest& request, qint64 maxHeadBytes, qint64 maxBodyBytes, QObject* parent)
        : QNetworkReply(parent), m_maxHead(maxHeadBytes), m_maxBody(maxBodyBytes)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        open(QIODevice::ReadOnly);
        m_socket = new QSslSocket(this);
        // What the socket holds undelivered stays small however fast the
        // server sends.
        m_socket->setReadBufferSize(16 * 1024);
        m_socket->setSslConfiguration(request.sslConfiguration());
        m_idle = new QTimer(this);
        m_idle->setSingleShot(true);
        connect(m_idle, &QTimer::timeout, this, [this] { fail(TimeoutError, QStringLiteral("No data in time")); });
        connect(m_socket, &QSslSocket::encrypted, this, &BoundedReply::sendRequest);
        connect(m_socket, &QSslSocket::readyRead, this, &BoundedReply::readSocket);
        connect(m_socket, &QSslSocket::disconnected, this, &BoundedReply::closed);
        connect(m_socket, &QSslSocket::errorOccurred, this, &BoundedReply::socketError);
        // Started before the connection, the timer also covers host lookup and the TLS handshake.
        // With a timeout of 0 or less it never runs.
        if (request.transferTimeout() > 0)
            m_idle->start(request.transferTimeout());
        m_socket->connectToHostEncrypted(request.url().host(), quint16(request.url().port(kHttpsPort)));
    }

    // After the reply has ended this does nothing, because fail() returns on m_done.
    void abort() override { fail(OperationCanceledError, QStringLiteral("Operation canceled")); }
    bool isSequential() const override { return true; }
    // The base class adds what QIODevice holds in its own buffer.
    qint64 bytesAvailable() const override { return m_body.size() - m_readPos + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Bytes already read stay in m_body and only m_readPos advances, so m_body.size() remains
        // the total received, which the body limit is compared with.
        const qint64 n = qMin(maxSize, m_body.size() - m_readPos);
        memcpy(data, m_body.constData() + m_readPos, size_t(n));
        m_readPos += n;
        return n;
    }

private:
    // Fault means that fail() has already finished the reply, so a caller has only to return.
    enum class Step { More, Done, Fault };

    void sendRequest()
    {
        const QUrl url = request().url();
        QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
        // A URL without a path still needs a request target, which is then "/".
        if (target.isEmpty())
            target = "/";
        if (url.hasQuery())
            target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
        // The port is named only when it differs from 443: port 8443 gives "host:8443".
        if (url.port(kHttpsPort) != kHttpsPort)
            host += ':' + QByteArray::number(url.port());
        // The body is handed over without decompression, hence "identity". One reply uses one
        // connection, hence "close".
        QByteArray head = "GET " + target + " HTTP/1.1\r\nHost: " + host
            + "\r\nConnection: close\r\nAccept-Encoding: identity\r\n";
        for (const QByteArray& name : request().rawHeaderList())
            head += name + ": " + request().rawHeader(name) + "\r\n";
        m_socket->write(head + "\r\n");
    }

    void readSocket()
    {
        if (m_done)
            return;
        restartIdle();
        m_raw += m_socket->readAll();
        // Once the head is taken, m_raw holds only body bytes. They are handled in this same call,
        // since no further readyRead may come for them.
        if (!m_headRead) {
            const Step head = readHead();
            if (head == Step::Fault || head == Step::More)
                return;
        }
        if (readBody() == Step::Done)
            finish();
    }

    // Takes the head off the front of m_raw once its blank line came.
    Step readHead()
    {
        for (;;) {
            const qsizetype end = headEnd(m_raw);
            // Without a blank line the whole buffer counts as head; with one, only the part before
            // the body does. Under a limit of 8000, 9000 bytes with no blank line fail, while a
            // 300-byte head followed by 9000 body bytes passes.
            if ((end < 0 ? m_raw.size() : end) > m_maxHead)
                return failStep(ProtocolFailure, QStringLiteral("The answer's head is too long"));
            if (end < 0)
                return Step::More;
            const QList<QByteArray> lines = m_raw.left(end).trimmed().split('\n');
            m_raw.remove(0, end);
            static const QRegularExpression statusLine(QStringLiteral("^HTTP/1\\.[01] (\\d{3})(?: (.*))?$"));
            const QRegularExpressionMatch status = statusLine.match(QString::fromLatin1(lines.first().trimmed()));
            if (!status.hasMatch())
                return failStep(ProtocolFailure, QStringLiteral("The answer is not HTTP"));
            const int code = status.captured(1).toInt();
            // Code 103 gives 103 / 100 = 1. That head is already off m_raw, so the loop looks for
            // the next one, and none of its headers are kept.
            if (code / 100 == 1)
                continue; // an interim answer; the real one follows
            // Any other status, 302 and 404 included, is delivered as an ordinary answer: no
            // redirect is followed and no error is set.
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, code);
            setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, status.captured(2).toLatin1());
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    setRawHeader(lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed());
            }
            // Chunked coding takes precedence over Content-Length. When chunked, or when the
            // length is missing or not a number, m_length is -1.
            m_chunked = rawHeader("Transfer-Encoding").toLower().contains("chunked");
            bool known = false;
            m_length = m_chunked ? -1 : rawHeader("Content-Length").toLongLong(&known);
            if (!known)
                m_length = -1;
            // A stated length over the limit is refused before any of the body is stored.
            if (m_length > m_maxBody)
                return failStep(ProtocolFailure, QStringLiteral("The answer is too long"));
            m_headRead = true;
            return Step::Done;
        }
    }

    Step readBody()
    {
        if (m_chunked)
            return readChunks();
        m_body += m_raw;
        m_raw.clear();
        if (m_body.size() > m_maxBody)
            return failStep(ProtocolFailure, QStringLiteral("The answer is too long"));
        // Bytes beyond the stated length are dropped: with a length of 10 and 12 received, 10 are
        // kept. A length of 0 is done at once, even with nothing received.
        if (m_length >= 0 && m_body.size() >= m_length) {
            m_body.truncate(m_length);
            return Step::Done;
        }
        return Step::More;
    }

    // Moves the chunks that came whole from m_raw to the body.
    Step readChunks()
    {
        for (;;) {
            // m_chunkLeft is both counter and state: positive, it is the data still due. For a
            // chunk of 26 bytes with 10 received, 16 remain and the next call resumes here.
            if (m_chunkLeft > 0) {
                const qint64 n = qMin<qint64>(m_chunkLeft, m_raw.size());
                m_body += m_raw.left(n);
                m_raw.remove(0, n);
                m_chunkLeft -= n;
                if (m_chunkLeft > 0)
                    return Step::More;
                m_chunkLeft = kChunkEnd;
            }
            const qsizetype eol = m_raw.indexOf('\n');
            // An unfinished line waits for more data, but not beyond kMaxChunkLine bytes.
            if (eol < 0)
                return m_raw.size() > kMaxChunkLine ? failStep(ProtocolFailure, QStringLiteral("Bad chunk"))
                                                    : Step::More;
            const QByteArray line = m_raw.left(eol).trimmed();
            m_raw.remove(0, eol + 1);
            if (m_chunkLeft == kChunkEnd) {
                if (!line.isEmpty())
                    return failStep(ProtocolFailure, QStringLiteral("Bad chunk"));
                m_chunkLeft = kChunkSize;
                continue;
            }
            bool ok = false;
            // The size is hexadecimal and may carry an extension after a semicolon: "1a;x=y" gives
            // 26.
            const qint64 size = line.split(';').first().trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0)
                return failStep(ProtocolFailure, QStringLiteral("Bad chunk"));
            if (size == 0)
                return Step::Done; // what trailers follow are not read
            if (m_body.size() + size > m_maxBody)
                return failStep(ProtocolFailure, QStringLiteral("The answer is too long"));
            m_chunkLeft = size;
        }
    }

    void closed()
    {
        if (m_done)
            return;
        // The socket may still hold bytes when the connection ends. Reading them can itself finish
        // or fail the reply, so m_done is tested again afterwards.
        readSocket();
        if (m_done)
            return;
        // Only an answer that states no length ends with the connection.
        if (m_headRead && !m_chunked && m_length < 0)
            finish();
        else
            fail(RemoteHostClosedError, QStringLiteral("The answer was cut short"));
    }

    void socketError(QAbstractSocket::SocketError error)
    {
        switch (error) {
        // The server closing the connection can be the normal end of an answer, so closed()
        // decides whether it was complete.
        case QAbstractSocket::RemoteHostClosedError: closed(); return;
        case QAbstractSocket::ConnectionRefusedError: fail(ConnectionRefusedError, m_socket->errorString()); return;
        case QAbstractSocket::HostNotFoundError: fail(HostNotFoundError, m_socket->errorString()); return;
        case QAbstractSocket::SocketTimeoutError: fail(TimeoutError, m_socket->errorString()); return;
        case QAbstractSocket::SslHandshakeFailedError: fail(SslHandshakeFailedError, m_socket->errorString()); return;
        default: fail(UnknownNetworkError, m_socket->errorString()); return;
        }
    }

    void restartIdle()
    {
        // The interval set in the constructor is reused. An inactive timer stays off, so a request
        // without a timeout does not gain one.
        if (m_idle->isActive())
            m_idle->start();
    }

    Step failStep(NetworkError error, const QString& message)
    {
        fail(error, message);
        return Step::Fault;
    }

    void fail(NetworkError error, const QString& message)
    {
        if (m_done)
            return;
        // A failed reply offers no partial body. m_readPos goes back to 0 with it, or
        // bytesAvailable() would count below zero.
        m_body.clear();
        m_readPos = 0;
        setError(error, message);
        emit errorOccurred(error);
        finish();
    }

    void finish()
    {
        if (m_done)
            return;
        // Set before the socket is aborted, because abort() can emit disconnected at once and
        // closed() must then find the reply ended.
        m_done = true;
        m_idle->stop();
        m_socket->abort();
        setFinished(true);
        emit finished();
    }

    // Both markers share m_chunkLeft with the byte count, so neither may be positive.
    static constexpr qint64 kChunkSize = 0; // a chunk's size line is next
    static constexpr qint64 kChunkEnd = -1; // the line end after a chunk's data is next
    static constexpr qsizetype kMaxChunkLine = 1024;

    qint64 m_maxHead;
    qint64 m_maxBody;
    QSslSocket* m_socket;
    QTimer* m_idle;
    QByteArray m_raw; // received and not yet taken
    QByteArray m_body;
    qint64 m_readPos = 0;
    bool m_headRead = false;
    bool m_chunked = false;
    qint64 m_length = -1;
    qint64 m_chunkLeft = kChunkSize;
    bool m_done = false;
};

} // namespace

BoundedNetwork::BoundedNetwork(qint64 maxHeadBytes, qint64 maxBodyBytes, QObject* parent)
    : QNetworkAccessManager(parent), m_maxHeadBytes(maxHeadBytes), m_maxBodyBytes(maxBodyBytes)
{
}

QNetworkReply* BoundedNetwork::createRequest(Operation op, const QNetworkRequest& request, QIODevice* data)
{
    // The two limits apply only to replies made here; the base class does not know them.
    if (op == GetOperation && request.url().scheme() == QLatin1String("https"))
        return new BoundedReply(request, m_maxHeadBytes, m_maxBodyBytes, this);
    return QNetworkAccessManager::createRequest(op, request, data);
}

} // namespace Platform
