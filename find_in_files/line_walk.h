#pragma once
// Walks the lines of a text forward to the line that holds each offset
// asked for, lines numbered as the editor numbers them, so that placing
// every hit of a file reads it once.
#include "find_in_files/unit_scan.h"

#include <cstddef>
#include <string_view>

class LineWalk {
public:
    explicit LineWalk(std::u16string_view text) : m_text(text) { findEnd(); }

    void moveTo(std::size_t offset)
    {
        while (m_next != unit_scan::npos && offset >= m_next) {
            m_start = m_next;
            ++m_number;
            findEnd();
        }
    }
    int number() const { return m_number; } // one-based
    std::size_t start() const { return m_start; }
    std::size_t end() const { return m_end; } // where its line break is
    std::u16string_view text() const { return m_text.substr(m_start, m_end - m_start); }

private:
    void findEnd()
    {
        const std::size_t i = unit_scan::findLineBreak(m_text, m_start);
        m_end = i == unit_scan::npos ? m_text.size() : i;
        if (i == unit_scan::npos)
            m_next = unit_scan::npos;
        else
            m_next = i + (m_text[i] == u'\r' && i + 1 < m_text.size() && m_text[i + 1] == u'\n' ? 2 : 1);
    }

    std::u16string_view m_text;
    std::size_t m_start = 0;
    std::size_t m_end = 0;
    std::size_t m_next = 0;
    int m_number = 1;
};
