#include "editor/outline_model.h"

#include "platform/text_units.h"

#include <algorithm>
#include <iterator>

namespace {

// The rows at the start and at the end that stay as they are, by name: a
// class typed into keeps its row between them, one pasted gets a new row.
struct Alignment {
    std::size_t prefix = 0;
    std::size_t suffix = 0;
};

template <typename Same>
Alignment align(std::size_t olds, std::size_t news, Same&& same)
{
    Alignment a;
    while (a.prefix < olds && a.prefix < news && same(a.prefix, a.prefix))
        ++a.prefix;
    while (a.suffix < olds - a.prefix && a.suffix < news - a.prefix && same(olds - 1 - a.suffix, news - 1 - a.suffix))
        ++a.suffix;
    return a;
}

} // namespace

OutlineModel::OutlineModel(QObject* parent) : QAbstractItemModel(parent) {}

OutlineModel::~OutlineModel() = default;

std::unique_ptr<OutlineModel::Class> OutlineModel::made(const ScriptClass& from)
{
    auto c = std::make_unique<Class>();
    c->name = from.name;
    c->parent = from.parent;
    c->nameAt = from.nameAt;
    c->firstLine = from.firstLine;
    c->lastLine = from.lastLine;
    const int top = from.firstLine;
    auto relative = [top](TextPoint p) { return TextPoint{p.line - top, p.column}; };
    for (const ScriptHandler& h : from.handlers)
        c->members.push_back({SymbolKind::Handler, h.name, u"EventHandler " + h.name + u'(' + h.arguments + u')',
                              relative(h.nameAt), h.firstLine - top, h.lastLine - top});
    for (const ScriptList& l : from.lists)
        c->members.push_back({SymbolKind::List, l.name, l.kind + u' ' + l.name, relative(l.nameAt),
                              l.firstLine - top, l.lastLine - top});
    std::stable_sort(c->members.begin(), c->members.end(),
                     [](const Member& a, const Member& b) { return a.nameAt < b.nameAt; });
    return c;
}

void OutlineModel::reset(const ScriptStructure& structure)
{
    beginResetModel();
    m_classes.clear();
    for (const ScriptClass& c : structure.classes())
        m_classes.push_back(made(c));
    renumberFrom(0);
    endResetModel();
}

void OutlineModel::follow(const ScriptStructure& structure, const ScriptStructure::Change& change)
{
    const int shift = change.newLineCount - change.oldLineCount;
    // The lines read again, numbered as they were.
    const int oldLast = std::max(change.lastLine - shift, change.firstLine + change.oldLineCount - 1);

    // From the last class that begins above the edit, which may reach into
    // it, to the last that begins on a line read again.
    const auto begin = m_classes.begin(), end = m_classes.end();
    const auto startsAbove = [](const std::unique_ptr<Class>& c, int line) { return c->firstLine < line; };
    const auto above = std::lower_bound(begin, end, change.firstLine, startsAbove);
    const int from = above == begin ? 0 : (*std::prev(above))->firstLine;
    const auto first = std::size_t(std::lower_bound(begin, end, from, startsAbove) - begin);
    const auto last = std::size_t(
        std::upper_bound(begin, end, oldLast, [](int line, const std::unique_ptr<Class>& c) { return line < c->firstLine; })
        - begin);

    if (shift != 0) {
        for (std::size_t s = last; s < m_classes.size(); ++s) {
            Class& c = *m_classes[s];
            c.firstLine += shift;
            c.lastLine += shift;
            c.nameAt.line += shift;
        }
    }
    replaceClasses(first, last, structure.classesOnLines(from, change.lastLine));
}

void OutlineModel::replaceClasses(std::size_t first, std::size_t last, const std::vector<ScriptClass>& fresh)
{
    const std::size_t olds = last - first, news = fresh.size();
    const Alignment a = align(olds, news, [&](std::size_t o, std::size_t n) {
        return m_classes[first + o]->name == fresh[n].name;
    });
    const std::size_t oldMiddle = olds - a.prefix - a.suffix, newMiddle = news - a.prefix - a.suffix;
    // The middle rows pair up in place as far as they go; the rest go or come.
    const std::size_t changed = first + a.prefix + std::min(oldMiddle, newMiddle);
    if (oldMiddle > newMiddle) {
        const std::size_t gone = oldMiddle - newMiddle;
        beginRemoveRows({}, int(changed), int(changed + gone - 1));
        // Kept until the views have let go of their rows.
        std::vector<std::unique_ptr<Class>> removed(std::make_move_iterator(m_classes.begin() + std::ptrdiff_t(changed)),
                                                    std::make_move_iterator(m_classes.begin() + std::ptrdiff_t(changed + gone)));
        m_classes.erase(m_classes.begin() + std::ptrdiff_t(changed), m_classes.begin() + std::ptrdiff_t(changed + gone));
        renumberFrom(changed);
        endRemoveRows();
    }
    const std::size_t added = newMiddle > oldMiddle ? newMiddle - oldMiddle : 0;
    if (added > 0) {
        beginInsertRows({}, int(changed), int(changed + added - 1));
        std::vector<std::unique_ptr<Class>> arrivals;
        for (std::size_t k = 0; k < added; ++k)
            arrivals.push_back(made(fresh[changed - first + k]));
        m_classes.insert(m_classes.begin() + std::ptrdiff_t(changed), std::make_move_iterator(arrivals.begin()),
                         std::make_move_iterator(arrivals.end()));
        renumberFrom(changed);
        endInsertRows();
    }
    for (std::size_t k = 0; k < news; ++k) {
        const std::size_t row = first + k;
        if (row < changed || row >= changed + added)
            update(*m_classes[row], made(fresh[k]));
    }
}

void OutlineModel::update(Class& c, std::unique_ptr<Class> fresh)
{
    const bool renamed = c.name != fresh->name || c.parent != fresh->parent;
    c.name = std::move(fresh->name);
    c.parent = std::move(fresh->parent);
    c.nameAt = fresh->nameAt;
    c.firstLine = fresh->firstLine;
    c.lastLine = fresh->lastLine;

    std::vector<Member>& olds = c.members;
    std::vector<Member>& news = fresh->members;
    const Alignment a = align(olds.size(), news.size(), [&](std::size_t o, std::size_t n) {
        return olds[o].kind == news[n].kind && olds[o].name == news[n].name;
    });
    const std::size_t oldMiddle = olds.size() - a.prefix - a.suffix, newMiddle = news.size() - a.prefix - a.suffix;
    const std::size_t changed = a.prefix + std::min(oldMiddle, newMiddle);
    const QModelIndex parent = classIndex(c);
    if (oldMiddle > newMiddle) {
        const std::size_t gone = oldMiddle - newMiddle;
        beginRemoveRows(parent, int(changed), int(changed + gone - 1));
        olds.erase(olds.begin() + std::ptrdiff_t(changed), olds.begin() + std::ptrdiff_t(changed + gone));
        endRemoveRows();
    }
    const std::size_t added = newMiddle > oldMiddle ? newMiddle - oldMiddle : 0;
    if (added > 0) {
        beginInsertRows(parent, int(changed), int(changed + added - 1));
        olds.insert(olds.begin() + std::ptrdiff_t(changed), news.begin() + std::ptrdiff_t(changed),
                    news.begin() + std::ptrdiff_t(changed + added));
        endInsertRows();
    }
    for (std::size_t m = 0; m < news.size(); ++m) {
        if (m >= changed && m < changed + added)
            continue;
        Member& old = olds[m];
        const bool shown = old.name != news[m].name || old.declaration != news[m].declaration;
        old = std::move(news[m]);
        if (shown) {
            const QModelIndex row = index(int(m), 0, parent);
            Q_EMIT dataChanged(row, row);
        }
    }
    if (renamed)
        Q_EMIT dataChanged(parent, parent);
}

void OutlineModel::renumberFrom(std::size_t row)
{
    for (; row < m_classes.size(); ++row)
        m_classes[row]->row = int(row);
}

QModelIndex OutlineModel::entryHolding(int line) const
{
    const auto after = std::upper_bound(m_classes.begin(), m_classes.end(), line,
                                        [](int l, const std::unique_ptr<Class>& c) { return l < c->firstLine; });
    if (after == m_classes.begin())
        return {};
    const Class& c = **std::prev(after);
    if (line > c.lastLine)
        return {};
    const int relative = line - c.firstLine;
    for (std::size_t m = 0; m < c.members.size(); ++m)
        if (c.members[m].firstLine <= relative && relative <= c.members[m].lastLine)
            return createIndex(int(m), 0, const_cast<Class*>(&c));
    return classIndex(c);
}

const OutlineModel::Class* OutlineModel::classOf(const QModelIndex& index) const
{
    // A member's index points to its class; a class's points to nothing.
    return static_cast<const Class*>(index.internalPointer());
}

TextPoint OutlineModel::nameAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    if (const Class* c = classOf(index)) {
        const TextPoint at = c->members[std::size_t(index.row())].nameAt;
        return {c->firstLine + at.line, at.column};
    }
    return m_classes[std::size_t(index.row())]->nameAt;
}

std::u16string_view OutlineModel::nameOf(int row, const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_classes[std::size_t(row)]->name;
    return m_classes[std::size_t(parent.row())]->members[std::size_t(row)].name;
}

bool OutlineModel::isOpen(int row) const
{
    return m_classes[std::size_t(row)]->open;
}

void OutlineModel::setOpen(int row, bool open)
{
    m_classes[std::size_t(row)]->open = open;
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return std::size_t(row) < m_classes.size() ? createIndex(row, 0, nullptr) : QModelIndex();
    if (classOf(parent))
        return {};
    Class* c = m_classes[std::size_t(parent.row())].get();
    return std::size_t(row) < c->members.size() ? createIndex(row, 0, c) : QModelIndex();
}

QModelIndex OutlineModel::parent(const QModelIndex& child) const
{
    const Class* c = child.isValid() ? classOf(child) : nullptr;
    return c ? classIndex(*c) : QModelIndex();
}

int OutlineModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_classes.size());
    if (parent.column() != 0 || classOf(parent))
        return 0;
    return int(m_classes[std::size_t(parent.row())]->members.size());
}

int OutlineModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant OutlineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    if (const Class* c = classOf(index)) {
        const Member& m = c->members[std::size_t(index.row())];
        return qtext::fromStd(role == Qt::DisplayRole ? m.name : m.declaration);
    }
    if (role != Qt::DisplayRole)
        return {};
    const Class& c = *m_classes[std::size_t(index.row())];
    return qtext::fromStd(c.parent.empty() ? c.name : c.name + u" : " + c.parent);
}
