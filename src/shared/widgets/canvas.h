#pragma once
// A transparent drawing surface. Its owner draws it through the paint
// function and hears its mouse and keys. While disabled it lets clicks through
// to whatever lies below it, as a disabled canvas does.

#include <QWidget>

#include <functional>

class QPainter;

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    std::function<void(QPainter&)> onPaint;
    // A key pressed while the canvas has the focus, with the key's text; true
    // consumes it, false hands it on to the window.
    std::function<bool(const QString&)> onKeyDown;

signals:
    void mouseDown(QPoint pos);
    // The mouse moves with a button held since a press on the canvas; the
    // point may lie outside it.
    void mouseDrag(QPoint pos);
    void mouseUp(QPoint pos);
    // The mouse moves over the canvas with no button held.
    void mouseMove(QPoint pos);
    void mouseExit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
};
