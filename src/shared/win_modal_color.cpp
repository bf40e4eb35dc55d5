#include "shared/widgets/named_timer.h"
#include "shared/win_modal_color.h"

#include "shared/dialog_runner.h"
#include "shared/fncts_sheets.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

WinModalColor::WinModalColor()
{
    setObjectName(QStringLiteral("WinModalColor"));
    m_routesActivation = false; // the picker has no activation handler
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString());
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(8, 8);

    TimerCol = namedTimer(this, "TimerCol", 10, true);
    connect(TimerCol, &QTimer::timeout, this, &WinModalColor::TimerCol_Action);

    makeLabBlockUI();
}

QString WinModalColor::GetColor(const QColor& colour, const QString& prompt, bool alphaAllowed,
                                qint16 left, qint16 top, qint16 width, qint16 height)
{
    // Only the main screen counts, whichever screen the button is on. The
    // lower bound goes first, so on a too small screen the far edge stays on it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const double sw = screen.width();
    const double sh = screen.height();
    // The frame's top-left corner is placed; the sizes are the content's.
    resize(int(std::min<double>(width, sw)), int(std::min<double>(height, sh)));
    const double w = this->width();
    const double h = this->height();
    move(screen.left() + int(std::min(std::max(0.0, double(left - screen.left())), sw - w)),
         screen.top() + int(std::min(std::max(60.0, double(top - screen.top())), sh - h)));
    setFixedSize(size());

    TpColG = colour;
    if (!alphaAllowed && TpColG.alpha() != 255)
        TpColG.setAlpha(255);
    TpTxtPromptG = prompt;
    TpDrapAlphaG = alphaAllowed;

    TimerCol->start();
    runModal();
    return TpHexCol;
}

void WinModalColor::TimerCol_Action()
{
    ColorRequest r;
    r.initial = TpColG;
    r.prompt = TpTxtPromptG;
    r.alphaAllowed = TpDrapAlphaG;
    r.position = pos();
    r.parent = this;
    const std::optional<QColor> chosen = Dialogs::runner().colorDialog(r);
    if (chosen)
        TpColG = *chosen;
    TpHexCol = chosen ? TpColG.name(QColor::HexArgb) : QString();
    FermeFentr();
}
