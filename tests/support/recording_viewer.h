#pragma once
// Stands in for the desktop's file manager and browser for one test: records
// what the program asks to show or open, and opens nothing.

#include "platform/file_viewer.h"
#include "support/scoped_install.h"

#include <QList>
#include <QUrl>

#include <functional>

class RecordingViewer final : public Platform::FileViewer {
public:
    void showItem(const QUrl& item, std::function<void()> failed) override
    {
        shown << item;
        onFailure = std::move(failed);
    }
    bool open(const QUrl& url) override
    {
        opened << url;
        return opens;
    }

    QList<QUrl> shown;
    QList<QUrl> opened;
    bool opens = true; // false: as where no program opens anything
    std::function<void()> onFailure;

private:
    ScopedInstall<Platform::FileViewer> m_installed{Platform::installFileViewer, this};
};
