#pragma once
// One running instance per user: a second launch hands over to the first,
// which takes it as the request to re-open, and then exits.

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString key, QObject* parent = nullptr);

    // The socket of this user's instance.
    static QString defaultKey();

    // True when a running instance took the hand-over.
    bool handOverToRunning() const;
    // Becomes the running instance; each later launch calls onReopen.
    bool listen(std::function<void()> onReopen);

private:
    QString m_key;
    QLocalServer* m_server = nullptr;
};
