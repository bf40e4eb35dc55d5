#pragma once
// A network access manager whose HTTPS GET reads a bounded answer.
// QNetworkAccessManager's own HTTP keeps reading an answer's head until its
// blank line, however long, so a server could fill the memory with header
// lines before any body limit applies. Here a GET of an https:// address is
// answered by a reply of our own, over QSslSocket, that gives up with an
// error as soon as the head passes `maxHeadBytes` or the body `maxBodyBytes`.
// Every other request goes to QNetworkAccessManager.
//
// The reply keeps the request's TLS settings (the peer is verified against
// the address's host), follows no redirection (a 3xx is an answer like any
// other), and gives up after the request's transfer timeout without data.
// It ends like a QNetworkAccessManager reply: `finished`, the HTTP status in
// HttpStatusCodeAttribute, the body in readAll(), or error() and
// errorString() when no complete answer came.

#include <QNetworkAccessManager>

namespace Platform {

class BoundedNetwork : public QNetworkAccessManager {
public:
    BoundedNetwork(qint64 maxHeadBytes, qint64 maxBodyBytes, QObject* parent = nullptr);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override;

private:
    qint64 m_maxHeadBytes;
    qint64 m_maxBodyBytes;
};

} // namespace Platform
