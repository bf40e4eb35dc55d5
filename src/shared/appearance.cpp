#include "shared/appearance.h"

#include <QGuiApplication>
#include <QPalette>

namespace Appearance {

bool IsDarkMode() { return QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }

} // namespace Appearance
