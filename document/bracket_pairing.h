#pragma once
// How the code brackets of a stretch of script pair, for its structure, its
// check and the partner of a bracket alike. Braces make the blocks: a "}"
// closes the innermost open "{", and a "(" or "[" still open inside that
// block is never closed. A ")" or "]" pairs with the bracket open in its
// block, which the wrong kind closes too; with none open in its block it
// closes nothing.
#include "document/line_events.h"

#include <utility>
#include <vector>

// `Open` carries the bracket's index in `bracket`; `Listener` hears how each
// closing bracket turns out: paired(open), unclosed(open), stray(),
// mismatched(open).
template <typename Open>
class BracketPairing {
public:
    void open(const Open& o) { m_open.push_back(o); }
    void clear() { m_open.clear(); }
    // Goes on from brackets kept open, outermost first.
    void assign(std::vector<Open> open) { m_open = std::move(open); }

    template <typename Listener>
    void close(std::uint8_t bracket, Listener& listener)
    {
        if (bracket == kBrace) {
            while (!m_open.empty() && m_open.back().bracket != kBrace) {
                listener.unclosed(m_open.back());
                m_open.pop_back();
            }
        }
        if (m_open.empty() || (bracket != kBrace && m_open.back().bracket == kBrace)) {
            listener.stray();
            return;
        }
        const Open opener = m_open.back();
        m_open.pop_back();
        if (opener.bracket == bracket)
            listener.paired(opener);
        else
            listener.mismatched(opener);
    }

    // The brackets still open at the end, innermost first.
    template <typename Listener>
    void finish(Listener& listener)
    {
        while (!m_open.empty()) {
            listener.unclosed(m_open.back());
            m_open.pop_back();
        }
    }

    const std::vector<Open>& openBrackets() const { return m_open; }

private:
    std::vector<Open> m_open;
};
