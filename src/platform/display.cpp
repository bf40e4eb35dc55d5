/*
 * Works out the platform from the option and the environment alone, and tests an X display by
 * connecting to it and hanging up again.
 */
#include "platform/display.h"

#include <xcb/xcb.h>

namespace Platform {

QString chosenPlatform(const QString& chosen)
{
    if (!chosen.isEmpty())
        return chosen;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return platform;
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
                         && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return wayland ? QStringLiteral("wayland") : QStringLiteral("xcb");
}

std::optional<QString> unreachableDisplay(const QString& display, const QString& platform)
{
    if (!platform.startsWith(QLatin1String("xcb")))
        return std::nullopt;
    const QString name = display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display;
    // An engaged but empty result, unlike std::nullopt, reports a failure.
    if (name.isEmpty())
        return name;
    xcb_connection_t* c = xcb_connect(name.toLocal8Bit().constData(), nullptr);
    // xcb_connect never returns null, so failure shows only here, and even a failed connection
    // must be disconnected.
    const bool answers = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    return answers ? std::nullopt : std::optional<QString>(name);
}

} // namespace Platform
