#pragma once
// The about window is modal: this closes it whenever it is up, as its user
// would, and remembers in which mode it was shown.

#include "info/win_infos.h"

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

class AboutCloser : public QObject {
public:
    AboutCloser()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* about = qobject_cast<WinInfos*>(w); about && about->isVisible()) {
                    shown << (about->BevButtDejDon->isVisible() ? "donation" : "plain");
                    about->FermeFentr();
                }
        });
        m_timer.start();
    }
    QStringList shown;

private:
    QTimer m_timer;
};

