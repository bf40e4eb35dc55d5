#pragma once
// The gallery window (window number 2 of the window manager).

#include "shared/fncts_help_tags.h"

#include <QMainWindow>

class WinGalr : public QMainWindow {
    Q_OBJECT
public:
    static WinGalr& instance();

    HelpTagMemory<WinGalr> AffMasqHelpTag{this};

protected:
    bool event(QEvent* event) override;

private:
    WinGalr();
    template <class W> friend W& ImplicitInstance();
};
