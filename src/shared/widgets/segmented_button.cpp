#include "shared/widgets/segmented_button.h"

#include <QToolButton>

SegmentedButton::SegmentedButton(QWidget* parent) : QWidget(parent) {}

int SegmentedButton::addSegment(const QString& caption, int width)
{
    auto* seg = new QToolButton(this);
    seg->setText(caption);
    seg->setCheckable(true);
    // Reached with Tab and pressed with Space; a click leaves the focus
    // where it was.
    seg->setFocusPolicy(Qt::TabFocus);
    seg->setFixedWidth(width);
    const int index = segmentCount();
    // The button toggles itself before `clicked` arrives, as a segment does.
    connect(seg, &QToolButton::clicked, this, [this, index] { emit pressed(index); });
    m_segments << seg;
    if (!focusProxy()) {
        setFocusPolicy(Qt::TabFocus); // so that a window's tab order takes it in
        setFocusProxy(seg);
    }
    layoutSegments();
    return index;
}

bool SegmentedButton::isSelected(int index) const { return m_segments.at(index)->isChecked(); }

void SegmentedButton::setSelected(int index, bool selected) { m_segments.at(index)->setChecked(selected); }

int SegmentedButton::segmentWidth(int index) const { return m_segments.at(index)->width(); }

void SegmentedButton::setSegmentWidth(int index, int width)
{
    m_segments.at(index)->setFixedWidth(width);
    layoutSegments();
}

void SegmentedButton::sizeToFit()
{
    int total = 0;
    for (auto* seg : m_segments)
        total += seg->width();
    resize(total, height());
}

void SegmentedButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSegments();
}

void SegmentedButton::layoutSegments()
{
    int x = 0;
    for (auto* seg : m_segments) {
        seg->setGeometry(x, 0, seg->width(), height());
        x += seg->width();
    }
}
