#pragma once
// A disclosure triangle: true = expanded (pointing down). Every change of the
// value, by a click, Space (it takes the focus with Tab) or code, is
// reported through valueChanged.

#include <QWidget>

class DisclosureTriangle : public QWidget {
    Q_OBJECT
public:
    explicit DisclosureTriangle(QWidget* parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool expanded);

signals:
    void valueChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_value = true;
};
