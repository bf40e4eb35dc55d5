#pragma once
// What a window's controls showed when it was made: values, texts and
// tooltips, places, enabling and visibility, taken once and put back in one call.

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

class DesignState {
public:
    // Takes the state of every control below `window`.
    void take(QWidget* window);
    // Puts it back with the controls' signals blocked, so that no handler acts.
    void restore() const;

private:
    struct Control {
        QPointer<QWidget> widget;
        bool forcedOff = false;
        bool hidden = false;
        QVariant value; // the kind's value: checked, index, number or text
        QString text;   // a button's caption
        QString toolTip;
        QRect geometry;
    };
    QList<Control> m_controls;
};
