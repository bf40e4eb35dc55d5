#pragma once
// A pair of small arrows stacked in one control: a press on the upper half
// reports up, a press on the lower half reports down. It never takes the
// keyboard focus, so the fields beside it keep it while the user steps.

#include <QWidget>

class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

signals:
    void upPressed();
    void downPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Half { None, Up, Down };
    Half m_pressed = Half::None; // drawn sunken until the mouse is released
};
