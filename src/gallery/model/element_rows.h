#pragma once
// The element list's row arithmetic: which rows a deletion removes, how the
// element numbers of the others close up, and which row is selected after.

#include <QList>

#include <functional>

namespace ElementRows {

struct Deletion {
    QList<int> rows;    // the rows removed, from the bottom up
    QList<int> entries; // the array entry of each, counted after the removals before it
    QList<int> numbers; // the element numbers of the rows left, in row order
    int follow = -1;    // the row that followed the lowest deleted one; -1 when none went
};

// Walks the rows from the last to the first; `goes` is asked of each row
// (by its place before any removal). Each removed element's number leaves a
// gap that the greater numbers close, so they stay 1 to the count.
Deletion deleteRows(const QList<int>& numbers, const std::function<bool(int row)>& goes);

// The row selected after a deletion: `follow`, or the new last row when it
// lies below the list; -1 for none.
int rowToSelect(int follow, int lastRow);

} // namespace ElementRows
