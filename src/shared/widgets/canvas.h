#pragma once
// A transparent drawing surface. Its owner draws it through the paint
// function and hears its mouse and keys. While disabled it lets clicks through
// to whatever lies below it, as a disabled canvas does.

#include "shared/folder_item.h"

#include <QList>
#include <QWidget>

#include <functional>

class QPainter;

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    // A canvas that only shows something on a control below it (a colour
    // swatch on its button) lets every click through to that control.
    void setClickThrough(bool through);

    std::function<void(QPainter&)> onPaint;
    // A key pressed while the canvas has the focus, with the key's text; true
    // consumes it, false hands it on to the window.
    std::function<bool(const QString&)> onKeyDown;
    // Files dragged from outside (drops are taken once acceptDrops is on):
    // entered (true accepts), left, or dropped. The drop is handed over once
    // the drag has ended, so that a dialog it shows holds up no other program.
    std::function<bool(const QList<FolderItem>&)> onDragEnter;
    std::function<void()> onDragExit;
    std::function<void(const QList<FolderItem>&)> onDrop;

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
    // The owner's painting may show the focus: repainted as it comes and goes.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool m_dragAccepted = false;
    bool m_clickThrough = false;
};
