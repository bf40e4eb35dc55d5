#include "platform/display.h"

#include <xcb/xcb.h>

namespace Platform {
namespace {

bool usesX()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return platform.startsWith(QLatin1String("xcb"));
    return qEnvironmentVariable("XDG_SESSION_TYPE") != QLatin1String("wayland")
           || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

std::optional<QString> unreachableDisplay()
{
    if (!usesX())
        return std::nullopt;
    const QString name = qEnvironmentVariable("DISPLAY");
    if (name.isEmpty())
        return name;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    return answers ? std::nullopt : std::optional<QString>(name);
}

} // namespace Platform
