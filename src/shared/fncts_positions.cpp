#include "shared/fncts_positions.h"

#include "shared/window_extensions.h"

#include <QByteArrayView>
#include <QMetaObject>
#include <QThread>
#include <QWidget>

namespace Fncts {

namespace {

struct Correction {
    const char* kind;
    int dy;
};

// Tried in this order; the first kind a control is decides. The kinds that
// are written back unchanged are listed so that they end the search.
constexpr Correction kCorrections[] = {
    {"QLineEdit", -1},    {"QTextEdit", 0},    {"QPlainTextEdit", 0}, {"QLabel", 0},
    {"QSlider", 2},       {"QProgressBar", 0}, {"UpDownArrows", -1},
};

// Whether the widget's class, or one it derives from, has this name (without
// its namespace, so our own widget classes are recognised wherever they live).
bool isKind(const QWidget* w, QByteArrayView kind)
{
    for (const QMetaObject* mo = w->metaObject(); mo; mo = mo->superClass()) {
        const QByteArrayView name(mo->className());
        const qsizetype colon = name.lastIndexOf(':');
        if (name.sliced(colon + 1) == kind)
            return true;
    }
    return false;
}

int correctionFor(const QWidget* w)
{
    for (const Correction& c : kCorrections)
        if (isKind(w, c.kind))
            return c.dy;
    return 0;
}

} // namespace

void DecPosCtrl(QWidget* window)
{
    for (QWidget* control : WindowExtensions::Controls(window)) {
        control->move(control->x(), control->y() + correctionFor(control));
        QThread::yieldCurrentThread();
    }
}

} // namespace Fncts
