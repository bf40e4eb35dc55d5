#pragma once
// A transparent drawing surface. Its owner draws it through the paint
// function and hears its presses. While disabled it lets clicks through to
// whatever lies below it, as a disabled canvas does.

#include <QWidget>

#include <functional>

class QPainter;

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    std::function<void(QPainter&)> onPaint;

signals:
    void mouseDown(QPoint pos);
    void mouseUp(QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
};
