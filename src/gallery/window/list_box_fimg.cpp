#include "gallery/window/list_box_fimg.h"

#include "shared/appearance.h"
#include "shared/localisation.h"
#include "shared/widgets/file_drops.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

// Compares two rows the way the list sorts: the number column by value, a
// strict order (equal numbers are not less than each other), any other
// column by its text, letter case ignored.
class ListBoxFimg::Row : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto* list = static_cast<const ListBoxFimg*>(treeWidget());
        const int column = list ? list->SortingColumn : kNumberColumn;
        if (column == kNumberColumn)
            return text(column).toDouble() < other.text(column).toDouble();
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// The headings, reachable by Tab: Left and Right move the focus frame over
// the headings shown, Space and Return press the one it is on.
class ListBoxFimg::Heading : public QHeaderView {
public:
    explicit Heading(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) { setFocusPolicy(Qt::TabFocus); }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        // The frame starts on the marked heading, or where it was.
        if (isSortIndicatorShown())
            m_focused = sortIndicatorSection();
        QHeaderView::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QHeaderView::focusOutEvent(event);
        viewport()->update();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            for (int at = visualIndex(m_focused) + (event->key() == Qt::Key_Left ? -1 : 1); at >= 0 && at < count();
                 at += event->key() == Qt::Key_Left ? -1 : 1) {
                if (!isSectionHidden(logicalIndex(at))) {
                    m_focused = logicalIndex(at);
                    break;
                }
            }
            viewport()->update();
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit sectionClicked(m_focused);
            break;
        default:
            QHeaderView::keyPressEvent(event);
            return;
        }
        event->accept();
    }
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // The style may leave the painter clipped: the frame goes on a fresh state.
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        if (!hasFocus() || logicalIndex != m_focused)
            return;
        // Drawn in the selection colour: some styles draw no focus frame
        // once the mouse has been used.
        painter->save();
        painter->setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(2, 2, -2, -2));
        painter->restore();
    }

private:
    int m_focused = 0;
};

ListBoxFimg::ListBoxFimg(QWidget* parent) : QTreeWidget(parent), m_directions(kColumns, Qt::AscendingOrder)
{
    setHeader(new Heading(this));
    setColumnCount(kColumns);
    setHeaderLabels(Localisation::ListBoxFimgTitre().split('\t'));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(false);

    // Column 6 is hidden, so column 5, the last one shown, takes the rest.
    QHeaderView* h = header();
    h->setMinimumSectionSize(10);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setStretchLastSection(true);
    h->setSectionsClickable(true);
    h->setSectionsMovable(false);
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headerItem()->setTextAlignment(kNumberColumn, Qt::AlignRight | Qt::AlignVCenter);
    setColumnHidden(kHiddenColumn, true);
    setColumnWidths(QStringLiteral("40,130,50,150,150,*,0"));
    setHeadingIndex(-1);
    connect(h, &QHeaderView::sectionClicked, this, &ListBoxFimg::headingPressed);
}

void ListBoxFimg::addRow(const QStringList& cells)
{
    auto* row = new Row;
    for (int c = 0; c < kHiddenColumn && c < cells.size(); ++c)
        row->setText(c, cells[c]);
    row->setTextAlignment(kNumberColumn, Qt::AlignRight | Qt::AlignVCenter);
    // Rows never take rows dropped on them: a dragged row lands between two.
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren);
    addTopLevelItem(row);
}

QString ListBoxFimg::Cell(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

QString ListBoxFimg::ColumnWidths() const
{
    QStringList widths;
    for (int c = 0; c < kPathColumn; ++c)
        widths << QString::number(columnWidth(c));
    return widths.join(',') + QStringLiteral(",*,0");
}

void ListBoxFimg::setColumnWidths(const QString& widths)
{
    const QStringList parts = widths.split(',');
    for (int c = 0; c < kPathColumn && c < parts.size(); ++c) {
        bool ok = false;
        const int w = parts[c].trimmed().toInt(&ok);
        if (ok)
            setColumnWidth(c, qMax(10, w));
    }
}

void ListBoxFimg::setHeadingIndex(int column)
{
    m_headingIndex = column >= 0 && column < kColumns ? column : -1;
    header()->setSortIndicatorShown(m_headingIndex != -1);
    if (m_headingIndex != -1)
        header()->setSortIndicator(m_headingIndex, columnSortDirection(m_headingIndex));
}

void ListBoxFimg::setColumnSortDirection(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kColumns)
        return;
    m_directions[column] = order;
    if (column == m_headingIndex)
        setHeadingIndex(column);
}

void ListBoxFimg::Sort() { model()->sort(SortingColumn, columnSortDirection(SortingColumn)); }

void ListBoxFimg::headingPressed(int column)
{
    // A second click on the marked heading turns its direction round.
    if (column == m_headingIndex)
        m_directions[column] = m_directions[column] == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    SortingColumn = column;
    setHeadingIndex(column);
    Sort();
}

void ListBoxFimg::DragReorderRows()
{
    // The rows no longer follow the marked heading; the sorting column and
    // its direction stay for the next sort.
    if (m_headingIndex != -1)
        setHeadingIndex(-1);
}

QColor ListBoxFimg::rowBackground(int row, bool darkMode)
{
    if (darkMode)
        return row % 2 == 0 ? QColor(0x23, 0x24, 0x25) : QColor(0x1A, 0x1B, 0x1C);
    return row % 2 == 0 ? QColor(0xF0, 0xF0, 0xF0) : QColor();
}

int ListBoxFimg::rowPitch() const
{
    if (topLevelItemCount() > 0)
        return qMax(1, visualItemRect(topLevelItem(0)).height());
    // An empty list stripes at the height its rows of one text line will have.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("0");
    return qMax(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
}

void ListBoxFimg::paintEvent(QPaintEvent* event)
{
    {
        // Every row is striped, the empty ones below the last element too;
        // the list then draws its cells over the stripes.
        QPainter p(viewport());
        const bool dark = Appearance::isDark();
        const int pitch = rowPitch();
        int row = 0;
        int top = 0;
        if (QTreeWidgetItem* first = itemAt(QPoint(0, 0))) {
            row = indexOfTopLevelItem(first);
            top = visualItemRect(first).top();
        }
        for (; top < viewport()->height(); ++row, top += pitch) {
            const QColor fill = rowBackground(row, dark);
            if (fill.isValid())
                p.fillRect(0, top, viewport()->width(), pitch, fill);
        }
    }
    QTreeWidget::paintEvent(event);
}

void ListBoxFimg::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (QTreeWidgetItem* item = itemAt(pos))
        emit cellPressed(indexOfTopLevelItem(item), columnAt(pos.x()));
    QTreeWidget::mousePressEvent(event);
}

void ListBoxFimg::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers keys = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && onDeleteKey) {
        onDeleteKey();
    } else if (keys == Qt::AltModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        moveSelectedRows(event->key() == Qt::Key_Up ? -1 : 1);
    } else {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool ListBoxFimg::moveSelectedRows(int step)
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (topLevelItem(row)->isSelected())
            rows << row;
    if (rows.isEmpty() || (step < 0 ? rows.first() == 0 : rows.last() == rowCount() - 1))
        return false;
    QTreeWidgetItem* current = currentItem();
    // From the end they move towards, so that each lands beside the rows
    // that moved before it, and each run of rows moves as one.
    if (step > 0)
        std::reverse(rows.begin(), rows.end());
    for (const int row : rows) {
        QTreeWidgetItem* item = takeTopLevelItem(row);
        insertTopLevelItem(row + step, item);
        item->setSelected(true);
    }
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    scrollToItem(topLevelItem(rows.last() + step));
    DragReorderRows();
    return true;
}

void ListBoxFimg::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->source() == this) {
        QTreeWidget::dragEnterEvent(event);
        return;
    }
    m_outsideDrag = (event->possibleActions() & (Qt::CopyAction | Qt::LinkAction)) && onDragEnter
                    && onDragEnter(FileDrops::draggedItems(event->mimeData()));
    if (m_outsideDrag)
        FileDrops::takeWithoutMoving(event);
    else
        event->ignore();
}

void ListBoxFimg::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->source() == this)
        QTreeWidget::dragMoveEvent(event);
    else if (m_outsideDrag)
        FileDrops::takeWithoutMoving(event);
    else
        event->ignore();
}

void ListBoxFimg::dragLeaveEvent(QDragLeaveEvent* event)
{
    if (m_outsideDrag) {
        m_outsideDrag = false;
        if (onDragExit)
            onDragExit();
    }
    QTreeWidget::dragLeaveEvent(event);
}

void ListBoxFimg::dropEvent(QDropEvent* event)
{
    if (event->source() == this) {
        DragReorderRows();
        QTreeWidget::dropEvent(event);
        return;
    }
    m_outsideDrag = false;
    if (onDragExit)
        onDragExit(); // the highlight goes with the drag, before the drop is looked at
    if (!FileDrops::takeWithoutMoving(event))
        return;
    const QList<FolderItem> items = FileDrops::draggedItems(event->mimeData());
    if (onDrop)
        QTimer::singleShot(0, this, [this, items] { onDrop(items); });
}
