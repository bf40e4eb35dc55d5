// The element list's deletion arithmetic: renumbering, array entries and the
// row that gets the selection.
#include "gallery/model/element_rows.h"

#include <gtest/gtest.h>

TEST(ElementRows, DeletionRenumbersAndFindsTheFollowingRow)
{
    struct Case {
        const char* what;
        QList<int> numbers;
        QList<int> goes; // rows
        // Numbers of the rows that stay, closed up but still in row order: 6, 1, 2, 4 become 4, 1,
        // 2, 3.
        QList<int> left;
        // Array indexes to remove, each the deleted number less one, highest first: numbers 3 and
        // 5 give 4, 2.
        QList<int> entries;
        int select;
    };
    const Case cases[] = {
        {"rows 2 and 5 of 6", {1, 2, 3, 4, 5, 6}, {1, 4}, {1, 2, 3, 4}, {4, 1}, 3},
        // Sorted by name: the numbers are out of row order.
        {"shuffled numbers", {3, 6, 1, 5, 2, 4}, {0, 3}, {4, 1, 2, 3}, {4, 2}, 2},
        {"the last row", {1, 2, 3}, {2}, {1, 2}, {2}, 1},
        {"every row", {1, 2, 3}, {0, 1, 2}, {}, {2, 1, 0}, -1},
        {"the first row", {1, 2, 3}, {0}, {1, 2}, {0}, 0},
        {"nothing", {1, 2}, {}, {1, 2}, {}, -1},
    };
    for (const Case& c : cases) {
        const ElementRows::Deletion d = ElementRows::deleteRows(c.numbers, [&](int row) { return c.goes.contains(row); });
        EXPECT_EQ(d.numbers, c.left) << c.what;
        EXPECT_EQ(d.entries, c.entries) << c.what;
        // The second argument is the last remaining row. After the last of three rows is deleted
        // nothing follows, so the selection falls back to row 1.
        EXPECT_EQ(ElementRows::rowToSelect(d.follow, int(d.numbers.size()) - 1), c.select) << c.what;
    }
}

TEST(ElementRows, TheArrayEntriesRemovedInTurnLeaveTheKeptElements)
{
    QList<QString> elements{"e1", "e2", "e3", "e4", "e5", "e6"};
    const ElementRows::Deletion d =
        ElementRows::deleteRows({6, 5, 4, 3, 2, 1}, [](int row) { return row == 0 || row == 2 || row == 5; });
    // Rows 0, 2 and 5 hold numbers 6, 4 and 1, so the entries are 5, 3, 0. Going downwards, a
    // removal never shifts an index still to come.
    for (int entry : d.entries)
        elements.removeAt(entry);
    EXPECT_EQ(elements, (QList<QString>{"e2", "e3", "e5"}));
    EXPECT_EQ(d.numbers, (QList<int>{3, 2, 1}));
}
