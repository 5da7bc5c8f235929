#include "editor/structure_texts.h"

#include <QCoreApplication>
#include <QString>

namespace {

constexpr std::u16string_view kInside = u" \u203A ";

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
    QString count;
    if (all == 0)
        count = QCoreApplication::translate("structure_texts", "No class derives from it.");
    else if (all == 1)
        count = QCoreApplication::translate("structure_texts", "1 class derives from it.");
    // Through classes between: say how many stand right under it.
    else if (all > lineage.derived)
        count = QCoreApplication::translate("structure_texts", "%1 classes derive from it, %2 directly.")
                    .arg(all).arg(lineage.derived);
    else
        count = QCoreApplication::translate("structure_texts", "%1 classes derive from it.")
                    .arg(all);
    return tip + count.toStdU16String();
}

std::u16string missingClassText(std::u16string_view parent)
{
    return QCoreApplication::translate("structure_texts", "No class %1 in this script.")
        .arg(QString::fromStdU16String(std::u16string(parent)))
        .toStdU16String();
}
