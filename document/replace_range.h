#pragma once
// Elements [from, to) of a vector or string become those of `with`, the
// tail moved once: an edit in a long table moves nothing when the count of
// elements it replaces stays the same.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>

template <typename Container, typename With>
void replaceRange(Container& v, std::size_t from, std::size_t to, With&& with)
{
    const std::size_t old = to - from;
    const std::size_t now = with.size();
    const std::size_t kept = std::min(old, now);
    auto source = [&](std::size_t i) {
        if constexpr (std::is_rvalue_reference_v<With&&>)
            return std::make_move_iterator(with.begin() + std::ptrdiff_t(i));
        else
            return with.begin() + std::ptrdiff_t(i);
    };
    if (now > old)
        v.insert(v.begin() + std::ptrdiff_t(to), source(old), source(now));
    else if (now < old)
        v.erase(v.begin() + std::ptrdiff_t(from + now), v.begin() + std::ptrdiff_t(to));
    std::copy(source(0), source(kept), v.begin() + std::ptrdiff_t(from));
}
