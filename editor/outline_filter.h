#pragma once
// The outline narrowed to a filter line's text: the entries whose name holds
// it in any letter case. A class whose name holds it keeps all its members;
// one whose members alone hold it stays with just those members.
#include <QSortFilterProxyModel>
#include <string>
#include <string_view>

class OutlineModel;

class OutlineFilter : public QSortFilterProxyModel {
public:
    OutlineFilter(OutlineModel& outline, QObject* parent = nullptr);

    void setText(std::u16string_view text);
    bool isFiltering() const { return !m_text.empty(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    OutlineModel& m_outline;
    std::u16string m_text; // folded
};
