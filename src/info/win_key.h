#pragma once
// The key viewer: a small floating window that shows, for any key pressed
// while it has the focus, the name of that physical key on a US keyboard and
// its code. The code is the key's scan code as the X server and Wayland
// number it (the Linux input code + 8, the "keycode" xev prints). The window
// is made anew at each use and destroyed when it closes.

#include "shared/window_base.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>

class QLabel;

namespace KeyNames {

// The name of the key with this scan code on a US keyboard ("A", "Left
// Shift", "Keypad 7"…); empty for a code the table does not hold. Key names
// are the same in every language.
QString usName(quint32 scanCode);

} // namespace KeyNames

// Made on first use; closing it destroys it, so the next use makes it anew.
class WinKey : public WindowBase<WinKey, QWidget> {
    Q_OBJECT
public:

    // Where the viewer's content opens: at `saved` (left, top, the content's
    // place, as for the other windows) when it passes the same repair as the
    // palette's saved place on the main screen `screen`, else beside the
    // main window's frame `mainFrame`, kept on that window's screen. -1, -1
    // means no saved position.
    static QPoint placement(std::array<qint16, 2> saved, QSize frameSize, const QRect& mainFrame,
                            const QRect& screen);

    QLabel* StTextNotes;
    QLabel* StTextNomsTouchs; // the key's name
    QLabel* StTextCodeTouch;  // the key's code

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend WindowBase;
    WinKey();
    // Keeps the place of a viewer that was on screen, then lets it go.
    [[nodiscard]] bool Event_CancelClosing(bool appQuitting) override;
};
