#include "shared/window_extensions.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace WindowExtensions {

void Opacity_f(QWidget* window, float opacity) { window->setWindowOpacity(double(opacity)); }

float Opacity_f(const QWidget* window) { return float(window->windowOpacity()); }

namespace {

bool isWindowKind(const QWidget* w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

void collectControls(const QObject* parent, QList<QWidget*>& out)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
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

QList<QWidget*> Windows()
{
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isWindowKind(w))
            windows << w;
    // Qt keeps its top-level widgets in no particular order.
    std::sort(windows.begin(), windows.end(), [](const QWidget* a, const QWidget* b) {
        const int byTitle = a->windowTitle().compare(b->windowTitle());
        return byTitle != 0 ? byTitle < 0 : a->objectName() < b->objectName();
    });
    return windows;
}

QList<QWidget*> Controls(const QWidget* window)
{
    QList<QWidget*> controls;
    collectControls(window, controls);
    return controls;
}

QString ControlKey(const QWidget* control)
{
    const QVariant index = control->property(ControlIndexProperty);
    return index.isValid() ? control->objectName() + QString::number(index.toInt())
                           : control->objectName();
}

} // namespace WindowExtensions
