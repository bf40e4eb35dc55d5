/*
 * Handles a press on a colour button and paints its swatch. The colour belongs to the caller: a
 * press edits it in place, and painting draws whatever it is handed.
 */
#include "shared/colour_button.h"

#include "shared/fncts_colour.h"
#include "shared/fncts_dialog_box.h"
#include "shared/fncts_message.h"
#include "shared/key_state.h"
#include "shared/localisation.h"
#include "shared/win_modal_color.h"

#include <QPainter>

namespace ColourButton {

bool pressed(QColor& colour, const QRect& pickerOnScreen, bool sheet)
{
    using namespace Localisation;
    // Tested before Shift, so with both keys down the code is shown and the colour stays as it
    // was.
    if (Keyboard::AsyncOptionKey()) {
        Fncts::MyDialogBox(Txt_CodeCoul() + Fncts::ColConvEcrire(colour), QString(), Btn_Ok(), QString(), QString(), 0,
                           nullptr, sheet);
        return false;
    }
    if (Keyboard::AsyncShiftKey()) {
        colour = kDefault;
        return true;
    }
    const QRect& r = pickerOnScreen;
    const QString answer = WinModalColor::instance().GetColor(colour, Txt_SelectCoul(), false, qint16(r.x()),
                                                              qint16(r.y()), qint16(r.width()), qint16(r.height()));
    if (answer.isEmpty())
        return false;
    colour = QColor::fromString(answer);
    if (colour.alpha() != 255) {
        Fncts::MessageBox(QStringLiteral("Error ! Please contact the authors, PushButtSelColText\n"
                                         "Can't select a color with transparency."));
        colour.setAlpha(255);
    }
    return true;
}

void paint(QPainter& g, const QSize& size, const QColor& colour)
{
    const QRect r(QPoint(0, 0), size);
    g.fillRect(r, colour);
    g.setPen(QColor(0xE0, 0xE0, 0xE0));
    g.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's size, so 20 by 10 is drawn as 19
    // by 9 to keep the right and bottom edges inside.
    g.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace ColourButton
