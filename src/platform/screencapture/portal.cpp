/*
 * Asks the desktop's screenshot portal for a picture over D-Bus and turns its asynchronous answer
 * into a plain return value. askPortal() subscribes to the request's Response signal, sends the
 * Screenshot call, then runs the waiter's local event loop until the signal or the loss of the
 * service ends it. Both handlers write into the waiter's PortalShot, which starts as Failed, so a
 * path that sets no outcome reports a failure.
 */
#include "portal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QUrl>
#include <QVariantMap>

#include <unistd.h>

namespace ScreenCapture {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// Receives the one Response signal of the request.
class ResponseWaiter : public QObject {
    Q_OBJECT
public:
    QEventLoop loop;
    PortalShot shot;

public slots:
    // The name and argument types must match the SLOT string in askPortal(), since the connection
    // finds the slot by that text. Each branch reaches quit(), or askPortal() would wait on.
    void Response(uint response, const QVariantMap& results)
    {
        if (response == 0) {
            const QUrl uri(results.value(QStringLiteral("uri")).toString());
            if (uri.isLocalFile()) {
                shot.outcome = PortalShot::Outcome::Taken;
                shot.file = uri.toLocalFile();
            } else {
                shot.error = QStringLiteral("the portal gave no local file: %1").arg(uri.toString());
            }
        } else {
            // 1: the user cancelled; 2: the portal or the user refused.
            shot.outcome = PortalShot::Outcome::Refused;
        }
        loop.quit();
    }
};

} // namespace

// Either variable is enough; an empty WAYLAND_DISPLAY counts as unset.
bool isWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

PortalShot askPortal(bool interactive)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {PortalShot::Outcome::Failed, {}, QStringLiteral("no session bus: %1").arg(bus.lastError().message())};

    // The request's object path is known in advance, so its answer cannot
    // come before we listen.
    const QString token = QStringLiteral("lumarind%1").arg(getpid());
    // The bus name loses its colon and its dots become underscores: with :1.42 and process 1234
    // the path ends in 1_42/lumarind1234.
    const QString sender = bus.baseService().mid(1).replace(u'.', u'_');
    QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    ResponseWaiter waiter;
    const char* slot = SLOT(Response(uint, QVariantMap));
    bus.connect(kService, path, kRequest, QStringLiteral("Response"), &waiter, slot);

    // Without this watch, a portal that exits after accepting the call would send no Response and
    // the loop would not end.
    QDBusServiceWatcher gone(kService, bus, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&gone, &QDBusServiceWatcher::serviceUnregistered, &waiter, [&waiter] {
        waiter.shot.error = QStringLiteral("the screenshot portal went away");
        waiter.loop.quit();
    });

    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                       QStringLiteral("org.freedesktop.portal.Screenshot"),
                                                       QStringLiteral("Screenshot"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token},
                                     {QStringLiteral("modal"), true},
                                     {QStringLiteral("interactive"), interactive}};
    // Blocks without running an event loop, so a Response that comes early stays queued until
    // exec() below delivers it.
    const QDBusMessage answer = bus.call(call);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return {PortalShot::Outcome::Failed, {}, QStringLiteral("the screenshot portal failed: %1").arg(answer.errorMessage())};
    // An older portal may choose another path.
    const QString given = answer.arguments().first().value<QDBusObjectPath>().path();
    if (given != path) {
        bus.disconnect(kService, path, kRequest, QStringLiteral("Response"), &waiter, slot);
        bus.connect(kService, given, kRequest, QStringLiteral("Response"), &waiter, slot);
    }
    waiter.loop.exec();
    return waiter.shot;
}

} // namespace ScreenCapture

#include "portal.moc"
