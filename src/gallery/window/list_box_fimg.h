#pragma once
// The gallery element list: one row per element, seven columns (number,
// display name, extension, modification and creation date-times, path form,
// and a hidden empty column). Rows are striped in both appearances, sort by
// the sorting column (numerically on the number column) only when asked, and
// can be reordered by dragging them inside the list. Drags from outside (files
// and folders from a file manager) go to the owner's handlers. From the
// keyboard: Tab reaches the headings after the rows (Left and Right pick one,
// Space or Return sorts as a click does), Alt+Up and Alt+Down move the
// selected rows, Delete and BackSpace ask the owner to delete them.

#include "shared/folder_item.h"

#include <QColor>
#include <QList>
#include <QTreeWidget>

#include <functional>


class ListBoxFimg : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 7;
    static constexpr int kNumberColumn = 0;
    static constexpr int kPathColumn = 5;
    static constexpr int kHiddenColumn = 6;

    explicit ListBoxFimg(QWidget* parent = nullptr);

    // Appends a row with `cells` in columns 0 to 5; column 6 stays empty.
    void addRow(const QStringList& cells);
    QString Cell(int row, int column) const;
    // The element number that row `row` shows: the row names its element by
    // it, never by its place, since sorting and dragging move rows only.
    int elementNumber(int row) const { return int(Cell(row, kNumberColumn).toDouble()); }
    int rowCount() const { return topLevelItemCount(); }

    // "w0,w1,w2,w3,w4,*,0": the widths of columns 0 to 4, column 5 taking
    // the rest and column 6 none. Setting reads the first five numbers of
    // such a text (no less than 10 each) and ignores anything else.
    QString ColumnWidths() const;
    void setColumnWidths(const QString& widths);

    // The marked heading, -1 for none. Marking shows the column's direction.
    int HeadingIndex() const { return m_headingIndex; }
    void setHeadingIndex(int column);
    int SortingColumn = 0;
    Qt::SortOrder columnSortDirection(int column) const { return m_directions.value(column); }
    void setColumnSortDirection(int column, Qt::SortOrder order);
    // Orders the rows by the sorting column in its direction.
    void Sort();
    // Rows dragged to a new place: the heading no longer tells their order.
    void DragReorderRows();
    // The selected rows one place up (`step` -1) or down (1), as a drag
    // would move them; false, and nothing moved, when none is selected or
    // one of them is already at that end.
    bool moveSelectedRows(int step);

    // The fill of row `row` (counted from the first row, empty rows below the
    // last element included); invalid for a row left to the list's own base.
    static QColor rowBackground(int row, bool darkMode);

    // A drag from outside entered (true accepts it), left, or was dropped.
    // The drop is handed over once the drag has ended, so that a dialog it
    // shows does not hold up the application the drag came from.
    std::function<bool(const QList<FolderItem>&)> onDragEnter;
    std::function<void()> onDragExit;
    std::function<void(const QList<FolderItem>&)> onDrop;
    // Delete or BackSpace pressed in the list.
    std::function<void()> onDeleteKey;

signals:
    // A press in a row's cell, before the list selects the row.
    void cellPressed(int row, int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Delete and BackSpace go to onDeleteKey; Alt+Up and Alt+Down move the
    // selected rows.
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class Row;
    class Heading;
    void headingPressed(int column);
    int rowPitch() const;

    int m_headingIndex = -1;
    bool m_outsideDrag = false; // an accepted drag from outside is over the list
    QList<Qt::SortOrder> m_directions;
};
