#include "platform/file_viewer.h"

#include <utility>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>

namespace Platform {
namespace {

// The freedesktop.org file-manager interface, which the common file managers
// of Linux desktops implement.
class DesktopViewer final : public FileViewer {
public:
    void showItem(const QUrl& item, std::function<void()> failed) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            failed();
            return;
        }
        QDBusMessage call =
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                           QStringLiteral("/org/freedesktop/FileManager1"),
                                           QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{item.toString(QUrl::FullyEncoded)} << QString();
        // Asynchronous, so that a file manager being started never blocks the
        // event loop; only a failure is looked at.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, failed] {
            if (watcher->isError())
                failed();
            watcher->deleteLater();
        });
    }

    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

FileViewer* g_viewer = nullptr;

} // namespace

FileViewer& Viewer()
{
    static DesktopViewer desktop;
    return g_viewer ? *g_viewer : desktop;
}

FileViewer* installFileViewer(FileViewer* viewer) { return std::exchange(g_viewer, viewer); }

} // namespace Platform
