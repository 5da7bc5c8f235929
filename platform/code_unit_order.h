#pragma once
// Code-unit order of UTF-16 strings, as std::u16string's own operator< has
// it, but comparing four units at a time where they agree: names that share
// long prefixes are compared often when lists load.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

struct CodeUnitLess {
    using is_transparent = void;

    static int compare(std::u16string_view a, std::u16string_view b)
    {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        std::size_t i = 0;
        if constexpr (std::endian::native == std::endian::little) {
            for (; i + 4 <= n; i += 4) {
                std::uint64_t x, y;
                std::memcpy(&x, a.data() + i, 8);
                std::memcpy(&y, b.data() + i, 8);
                if (x != y) {
                    i += std::size_t(std::countr_zero(x ^ y)) / 16;
                    return a[i] < b[i] ? -1 : 1;
                }
            }
        }
        for (; i < n; ++i)
            if (a[i] != b[i])
                return a[i] < b[i] ? -1 : 1;
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }

    bool operator()(std::u16string_view a, std::u16string_view b) const { return compare(a, b) < 0; }
};
