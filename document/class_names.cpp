#include "document/class_names.h"

ClassNames::Entry& ClassNames::entry(std::u16string_view name)
{
    auto it = m_names.find(name);
    if (it == m_names.end())
        it = m_names.emplace(std::u16string(name), ClassNameCounts{}).first;
    return *it;
}

const ClassNames::Entry* ClassNames::addDefinition(std::u16string_view name)
{
    Entry& e = entry(name);
    if (e.second.definitions++ > 0)
        ++m_duplicates;
    return &e;
}

const ClassNames::Entry* ClassNames::addDerived(std::u16string_view parent)
{
    Entry& e = entry(parent);
    ++e.second.derived;
    return &e;
}

void ClassNames::removeDefinition(const Entry* e)
{
    if (!e)
        return;
    ClassNameCounts& counts = m_names.find(e->first)->second;
    if (--counts.definitions > 0)
        --m_duplicates;
    dropIfUnused(e);
}

void ClassNames::removeDerived(const Entry* e)
{
    if (!e)
        return;
    --m_names.find(e->first)->second.derived;
    dropIfUnused(e);
}

void ClassNames::dropIfUnused(const Entry* e)
{
    if (e->second.definitions == 0 && e->second.derived == 0)
        m_names.erase(m_names.find(e->first));
}

const ClassNames::Entry* ClassNames::find(std::u16string_view name) const
{
    const auto it = m_names.find(name);
    return it == m_names.end() ? nullptr : &*it;
}
