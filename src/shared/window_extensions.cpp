/*
 * Passes opacity between Qt's double and the program's float, and walks a window's widget tree to
 * gather its named controls and build the key of each.
 */
#include "shared/window_extensions.h"

#include <QVariant>
#include <QWidget>


namespace WindowExtensions {

void Opacity_f(QWidget* window, float opacity) { window->setWindowOpacity(double(opacity)); }

float Opacity_f(const QWidget* window) { return float(window->windowOpacity()); }

namespace {

void collectControls(const QObject* parent, QList<QWidget*>& out)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Skipping a nested window skips its whole subtree too.
        if (!w || w->isWindow())
            continue;
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            out << w;
        // Containers, and Qt's own scroll-area viewports, hold controls too.
        collectControls(w, out);
    }
}

} // namespace

QList<QWidget*> Controls(const QWidget* window)
{
    QList<QWidget*> controls;
    collectControls(window, controls);
    return controls;
}

QString controlKey(const QWidget* control)
{
    const QVariant index = control->property(ControlIndexProperty);
    // Validity is tested, not the value: "Box" with index 0 gives "Box0", and without the property
    // "Box".
    return index.isValid() ? control->objectName() + QString::number(index.toInt())
                           : control->objectName();
}

} // namespace WindowExtensions
