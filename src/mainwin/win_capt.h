#pragma once
// The capture viewer window (window number 1 of the window manager).

#include <QMainWindow>

class QPushButton;

class WinCapt : public QMainWindow {
    Q_OBJECT
public:
    static WinCapt& instance();

    QPushButton* PushButtSaveFich;

protected:
    bool event(QEvent* event) override;

private:
    WinCapt();
    template <class W> friend W& ImplicitInstance();
};
