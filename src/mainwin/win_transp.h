#pragma once
// The measuring veil: the translucent window on which the user draws a shape.

#include <QWidget>

class WinTransp : public QWidget {
    Q_OBJECT
public:
    static WinTransp& instance();

    // A mouse button is held on the veil.
    bool MouseDwn = false;
    // A shape is drawn on the veil.
    bool DrapDess = false;

protected:
    bool event(QEvent* event) override;

private:
    WinTransp();
    template <class W> friend W& ImplicitInstance();
};
