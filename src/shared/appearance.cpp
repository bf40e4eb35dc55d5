/*
 * A palette is dark by its window background alone: lightness 127 counts, 128 doesn't.
 */
#include "shared/appearance.h"

#include <QGuiApplication>
#include <QPalette>

namespace Appearance {

bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

bool isDark() { return isDark(QGuiApplication::palette()); }

} // namespace Appearance
