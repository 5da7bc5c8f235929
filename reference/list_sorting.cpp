#include "reference/list_sorting.h"

#include "platform/code_unit_order.h"
#include "platform/wide_ctype.h"
#include "reference/sortable_list_model.h"

#include <climits>

int wtoi(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && wide_ctype::isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        if (value > 1LL + INT_MAX)
            value = 1LL + INT_MAX;
    }
    value = negative ? -value : value;
    return int(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

int compareNumbers(int a, int b, const ListSortInfo& info)
{
    const int r = a < b ? 1 : a == b ? 0 : -1;
    return info.bDescending ? r : -r;
}

int compareCells(std::u16string_view t1, std::u16string_view t2, const ListSortInfo& info)
{
    if (info.bNumeric)
        return compareNumbers(wtoi(t1), wtoi(t2), info);
    const int c = CodeUnitLess::compare(t2, t1);
    const int r = c > 0 ? 1 : c < 0 ? -1 : 0;
    return info.bDescending ? r : -r;
}

int CompareListItems(int row1, int row2, const ListSortInfo& info)
{
    return compareCells(info.pList->sortText(row1, info.nColumn), info.pList->sortText(row2, info.nColumn), info);
}
