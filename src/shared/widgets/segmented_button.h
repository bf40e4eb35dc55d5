#pragma once
// A row of toggle segments. Each segment keeps its own selected state
// (multiple selection); a click, or Space on a segment reached with Tab,
// toggles it and reports the segment's index.
// Setting a segment from code reports nothing.

#include <QList>
#include <QWidget>

class QToolButton;

class SegmentedButton : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedButton(QWidget* parent = nullptr);

    // Appends a segment; returns its index.
    int addSegment(const QString& caption, int width);
    int segmentCount() const { return static_cast<int>(m_segments.size()); }
    bool isSelected(int index) const;
    void setSelected(int index, bool selected);
    int segmentWidth(int index) const;
    void setSegmentWidth(int index, int width);
    // Makes the control as wide as its segments.
    void sizeToFit();

signals:
    void pressed(int segmentIndex);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutSegments();

    QList<QToolButton*> m_segments;
};
