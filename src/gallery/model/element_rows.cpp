#include "gallery/model/element_rows.h"

#include <algorithm>

namespace ElementRows {

Deletion deleteRows(const QList<int>& numbers, const std::function<bool(int row)>& goes)
{
    Deletion d;
    d.numbers = numbers;
    for (int n = int(numbers.size()) - 1; n >= 0; --n) {
        if (!goes(n))
            continue;
        // Rows below n are already gone, so row n is still at its place.
        const int k = d.numbers[n];
        d.rows.append(n);
        d.entries.append(k - 1);
        d.numbers.removeAt(n);
        for (int& number : d.numbers)
            if (number > k)
                --number;
        d.follow = d.follow == -1 ? n : d.follow - 1;
    }
    return d;
}

int rowToSelect(int follow, int lastRow)
{
    const int row = std::min(follow, lastRow);
    return row >= 0 ? row : -1;
}

} // namespace ElementRows
