#pragma once
// A window's timer as the windows declare them: named (tests and findChild
// reach it by name), with its period, repeating or single-shot, and stopped.

#include <QTimer>

inline QTimer* namedTimer(QObject* parent, const char* name, int periodMs, bool singleShot = false)
{
    auto* t = new QTimer(parent);
    t->setObjectName(QLatin1String(name));
    t->setInterval(periodMs);
    t->setSingleShot(singleShot);
    return t;
}
