#pragma once
// The capture viewer window (window number 1 of the window manager).

#include "shared/fncts_help_tags.h"

#include <QMainWindow>

class QPushButton;

class WinCapt : public QMainWindow {
    Q_OBJECT
public:
    static WinCapt& instance();

    HelpTagMemory<WinCapt> AffMasqHelpTag{this};

    QPushButton* PushButtSaveFich;

protected:
    bool event(QEvent* event) override;

private:
    WinCapt();
    template <class W> friend W& ImplicitInstance();
};
