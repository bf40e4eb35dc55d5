// The crop frame's colour: its button and the swatch inside it, shared in
// behaviour with the palette's shape colour.
#include "capture/win_capt.h"

#include "shared/colour_button.h"
#include "shared/widgets/canvas.h"

#include <QPushButton>

void WinCapt::connectColour()
{
    connect(PushButtSelColRect, &QPushButton::clicked, this, &WinCapt::PushButtSelColRect_Pressed);
    CanvSelColRect->onPaint = [this](QPainter& g) { ColourButton::paint(g, CanvSelColRect->size(), WC_RectColor); };
    CanvSelColRect->setClickThrough(true);
}

void WinCapt::PushButtSelColRect_Pressed()
{
    // The picker covers the swatch.
    const QPoint at = PushButtSelColRect->mapToGlobal(QPoint(4, 4));
    const QRect picker(at, QSize(PushButtSelColRect->width() - 8, PushButtSelColRect->height() - 6));
    if (!ColourButton::pressed(WC_RectColor, picker, true))
        return;
    CanvSelColRect->update();
    CanvImg->update();
}
