#pragma once
// How the reference lists sort on a header click.
#include <string_view>

class SortableListModel;

struct ListSortInfo {
    const SortableListModel* pList;
    int nColumn;
    int bDescending;
    int bNumeric;
};

// The integer at the start of the text as the C runtime's _wtoi reads it:
// leading white space, an optional sign, decimal digits; no number is 0.
// Values past the int range stop at its ends.
int wtoi(std::u16string_view text);

// Negative when row1 sorts first. Numbers compare by value, text by code
// unit; descending reverses.
int CompareListItems(int row1, int row2, const ListSortInfo& info);

// The same comparison on the cells' texts.
int compareCells(std::u16string_view t1, std::u16string_view t2, const ListSortInfo& info);
// And on numbers already read.
int compareNumbers(int a, int b, const ListSortInfo& info);
