#pragma once
// The modal colour picker: a small modal window laid over the caller's colour
// button, from whose modal loop the colour panel opens; it closes as soon as
// the panel does. One call, GetColor, does the whole exchange.

#include "shared/modal_window.h"

#include <QColor>

class QTimer;

// Each GetColor closes and destroys it, so the next call works on a fresh window.
class WinModalColor : public ModalWindow<WinModalColor> {
public:
    // Shows the panel with `colour` (made opaque unless `alphaAllowed`) and
    // `prompt`, the window placed over the button rectangle given in screen
    // coordinates and kept on the main screen. Returns the chosen colour as
    // text (QColor::fromString reads it back exactly, alpha included), or ""
    // when the user cancels. Returns once the window has closed.
    QString GetColor(const QColor& colour, const QString& prompt, bool alphaAllowed,
                     qint16 left, qint16 top, qint16 width, qint16 height);

    QTimer* TimerCol = nullptr;

    QColor TpColG;
    QString TpTxtPromptG;
    bool TpDrapAlphaG = false;
    QString TpHexCol;

private:
    friend WindowBase;
    WinModalColor();
    void TimerCol_Action();
};
