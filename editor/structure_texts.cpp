#include "editor/structure_texts.h"

namespace {

constexpr std::u16string_view kInside = u" \u203A ";

std::u16string number(int n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string joined(std::u16string_view outer, std::u16string_view inner)
{
    std::u16string text(outer);
    if (!inner.empty())
        text.append(kInside).append(inner);
    return text;
}

} // namespace

std::u16string symbolLabel(const ScriptSymbol& symbol)
{
    return joined(symbol.className, symbol.kind == SymbolKind::Class ? std::u16string_view() : symbol.name);
}

std::u16string placeText(const ScriptPlace& place)
{
    if (place.className.empty())
        return {};
    return joined(place.className, place.memberName);
}

std::u16string classTip(std::u16string_view name, const ClassLineage& lineage)
{
    std::u16string tip(name);
    for (const std::u16string& parent : lineage.parents)
        tip.append(u" : ").append(parent);
    tip += u'\n';
    const int all = lineage.descendants;
    if (all == 0)
        tip += u"No class derives from it.";
    else if (all == 1)
        tip += u"1 class derives from it.";
    else
        tip += number(all) + u" classes derive from it.";
    // Through classes between: say how many stand right under it.
    if (all > lineage.derived) {
        tip.pop_back();
        tip += u", " + number(lineage.derived) + u" directly.";
    }
    return tip;
}

std::u16string missingClassText(std::u16string_view parent)
{
    return u"No class " + std::u16string(parent) + u" in this script.";
}
