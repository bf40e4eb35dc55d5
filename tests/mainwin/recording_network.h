#pragma once
// Stands in for the update check's connection: records each request and
// answers it from an empty data: address, so nothing goes to the network.

#include "mainwin/win_main.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

class RecordingNetwork : public QNetworkAccessManager {
public:
    RecordingNetwork() : m_saved(WinMain::instance().URLCnctVerMaJ) { WinMain::instance().URLCnctVerMaJ = this; }
    ~RecordingNetwork() override { WinMain::instance().URLCnctVerMaJ = m_saved; }

    QList<QNetworkRequest> requests;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        requests << request;
        return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl(QStringLiteral("data:,"))), data);
    }

private:
    QNetworkAccessManager* m_saved;
};
