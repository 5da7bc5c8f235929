#pragma once
// A set of words as the colouring and the reference lists keep them:
// sorted in code-unit order and unique, in one array, looked up without
// copying a token. A list of 100,000 names becomes a set by moving its
// sorted vector in, with no node to allocate, and later to free, per name.
// Copies share the array until one of them changes, so a worker thread can
// be handed the sets as they are without the words being copied.
#include "platform/code_unit_order.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class WordSet {
    using Words = std::vector<std::u16string>;

public:
    using const_iterator = Words::const_iterator;

    WordSet() = default;
    WordSet(std::initializer_list<std::u16string> words) : WordSet(words.begin(), words.end()) {}
    template <typename Iterator>
    WordSet(Iterator first, Iterator last)
    {
        Words words(first, last);
        sortUnique(words);
        *this = ofSorted(std::move(words));
    }
    // Words already sorted and unique, as sortUnique leaves them.
    static WordSet ofSorted(Words words)
    {
        WordSet set;
        if (!words.empty())
            set.m_words = std::make_shared<Words>(std::move(words));
        return set;
    }
    static void sortUnique(Words& words)
    {
        std::sort(words.begin(), words.end(), CodeUnitLess());
        words.erase(std::unique(words.begin(), words.end()), words.end());
    }

    bool contains(std::u16string_view word) const
    {
        const auto at = std::lower_bound(begin(), end(), word, CodeUnitLess());
        return at != end() && *at == word;
    }
    // One word put in or taken out in its place, moving the words after it:
    // for a few words; a large set is made with ofSorted.
    bool insert(std::u16string word)
    {
        const auto at = std::lower_bound(begin(), end(), word, CodeUnitLess());
        if (at != end() && *at == word)
            return false;
        const auto index = at - begin();
        Words& words = own();
        words.insert(words.begin() + index, std::move(word));
        return true;
    }
    bool erase(std::u16string_view word)
    {
        const auto at = std::lower_bound(begin(), end(), word, CodeUnitLess());
        if (at == end() || *at != word)
            return false;
        const auto index = at - begin();
        Words& words = own();
        words.erase(words.begin() + index);
        return true;
    }
    const_iterator begin() const { return words().begin(); }
    const_iterator end() const { return words().end(); }
    std::size_t size() const { return words().size(); }
    bool empty() const { return words().empty(); }
    void clear() { m_words.reset(); }
    void swap(WordSet& other) noexcept { m_words.swap(other.m_words); }

    friend bool operator==(const WordSet& a, const WordSet& b) { return a.words() == b.words(); }

private:
    const Words& words() const
    {
        static const Words none;
        return m_words ? *m_words : none;
    }
    // The array to change, copied first while another set shares it.
    Words& own()
    {
        if (!m_words)
            m_words = std::make_shared<Words>();
        else if (m_words.use_count() > 1)
            m_words = std::make_shared<Words>(*m_words);
        return *m_words;
    }

    std::shared_ptr<Words> m_words; // none for an empty set
};
