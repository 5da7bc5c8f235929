#pragma once
// A set of words as the colouring and the reference lists keep them:
// sorted in code-unit order and unique, in one array, looked up without
// copying a token. A list of 100,000 names becomes a set by moving its
// sorted vector in, with no node to allocate, and later to free, per name.
#include "platform/code_unit_order.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class WordSet {
public:
    using const_iterator = std::vector<std::u16string>::const_iterator;

    WordSet() = default;
    WordSet(std::initializer_list<std::u16string> words) : WordSet(words.begin(), words.end()) {}
    template <typename Iterator>
    WordSet(Iterator first, Iterator last) : m_words(first, last)
    {
        sortUnique(m_words);
    }
    // Words already sorted and unique, as sortUnique leaves them.
    static WordSet ofSorted(std::vector<std::u16string> words)
    {
        WordSet set;
        set.m_words = std::move(words);
        return set;
    }
    static void sortUnique(std::vector<std::u16string>& words)
    {
        std::sort(words.begin(), words.end(), CodeUnitLess());
        words.erase(std::unique(words.begin(), words.end()), words.end());
    }

    bool contains(std::u16string_view word) const
    {
        const auto at = std::lower_bound(m_words.begin(), m_words.end(), word, CodeUnitLess());
        return at != m_words.end() && *at == word;
    }
    // One word put in or taken out in its place, moving the words after it:
    // for a few words; a large set is made with ofSorted.
    bool insert(std::u16string word)
    {
        const auto at = std::lower_bound(m_words.begin(), m_words.end(), word, CodeUnitLess());
        if (at != m_words.end() && *at == word)
            return false;
        m_words.insert(at, std::move(word));
        return true;
    }
    bool erase(std::u16string_view word)
    {
        const auto at = std::lower_bound(m_words.begin(), m_words.end(), word, CodeUnitLess());
        if (at == m_words.end() || *at != word)
            return false;
        m_words.erase(at);
        return true;
    }
    const_iterator begin() const { return m_words.begin(); }
    const_iterator end() const { return m_words.end(); }
    std::size_t size() const { return m_words.size(); }
    bool empty() const { return m_words.empty(); }
    void clear() { m_words.clear(); }
    void swap(WordSet& other) noexcept { m_words.swap(other.m_words); }

    friend bool operator==(const WordSet&, const WordSet&) = default;

private:
    std::vector<std::u16string> m_words;
};
