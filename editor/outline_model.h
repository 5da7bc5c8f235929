#pragma once
// The classes of a script as a tree: each class (with ": PARENT"), and under
// it its handlers and property lists in text order. It follows the script's
// structure edit by edit and changes only the rows of the classes an edit
// read again, in place where a class or member keeps its name, so that a
// view keeps its scroll, its selection and what is expanded.
#include "document/script_parts.h"
#include "document/script_structure.h"

#include <QAbstractItemModel>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class OutlineModel : public QAbstractItemModel {
public:
    explicit OutlineModel(QObject* parent = nullptr);
    ~OutlineModel() override;

    // Every class afresh: a load, a new script.
    void reset(const ScriptStructure& structure);
    // `structure` followed an edit, which changed what `change` tells.
    void follow(const ScriptStructure& structure, const ScriptStructure::Change& change);

    // The member that holds `line`, or else the class; none outside classes.
    QModelIndex entryHolding(int line) const;
    // Where the entry's name begins.
    TextPoint nameAt(const QModelIndex& index) const;
    // The name alone, as a filter looks at it.
    std::u16string_view nameOf(int row, const QModelIndex& parent) const;

    // Whether a class's row is to be shown expanded. New classes are; the
    // flag stays with a class through its edits.
    bool isOpen(int row) const;
    void setOpen(int row, bool open);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Member {
        SymbolKind kind;
        std::u16string name;
        std::u16string declaration; // its tip: "EventHandler TALKED(talker)"
        // Lines from the class's header, so that lines put in above move
        // only the class.
        TextPoint nameAt;
        int firstLine = 0;
        int lastLine = 0;
    };
    struct Class {
        std::u16string name;
        std::u16string parent;
        TextPoint nameAt;
        int firstLine = 0;
        int lastLine = 0;
        std::vector<Member> members;
        int row = 0;
        bool open = true;
    };

    static std::unique_ptr<Class> made(const ScriptClass& from);
    QModelIndex classIndex(const Class& c) const { return createIndex(c.row, 0, nullptr); }
    const Class* classOf(const QModelIndex& index) const;
    void replaceClasses(std::size_t first, std::size_t last, const std::vector<ScriptClass>& fresh);
    void update(Class& c, std::unique_ptr<Class> fresh);
    void renumberFrom(std::size_t row);

    std::vector<std::unique_ptr<Class>> m_classes;
};
