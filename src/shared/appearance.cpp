#include "shared/appearance.h"

#include <QGuiApplication>
#include <QPalette>

namespace Appearance {

bool IsDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

bool IsDark() { return IsDark(QGuiApplication::palette()); }

} // namespace Appearance
