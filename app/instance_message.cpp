#include "app/instance_message.h"

namespace instance_message {

namespace {

constexpr std::string_view kMagic = "TLVR";
constexpr std::size_t kHeaderSize = 12; // magic, version, size of the rest

void putNumber(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((value >> shift) & 0xFF));
}

std::uint32_t numberAt(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing past
// U+10FFFF, so that what is opened is what the sender named.
bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::uint8_t lead = std::uint8_t(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        if ((lead & 0xE0) == 0xC0)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else if ((lead & 0xF8) == 0xF0)
            length = 4;
        else
            return false;
        // The smallest code point each length may carry.
        static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        std::uint32_t code = lead & (0x7F >> length);
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const std::uint8_t next = std::uint8_t(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool isAcceptablePath(std::string_view path)
{
    return !path.empty() && path.size() <= kMaxPathSize && path.front() == '/'
        && path.find('\0') == std::string_view::npos && isUtf8(path);
}

} // namespace

std::optional<std::string> encode(const std::vector<std::string>& paths)
{
    std::string body;
    putNumber(body, std::uint32_t(paths.size()));
    for (const std::string& path : paths) {
        if (!isAcceptablePath(path))
            return std::nullopt;
        putNumber(body, std::uint32_t(path.size()));
        body += path;
        if (kHeaderSize + body.size() > kMaxSize)
            return std::nullopt;
    }
    std::string message(kMagic);
    putNumber(message, kVersion);
    putNumber(message, std::uint32_t(body.size()));
    return message + body;
}

Decoded decode(std::string_view bytes)
{
    const Decoded incomplete{Status::Incomplete, {}};
    const Decoded invalid{Status::Invalid, {}};
    if (bytes.size() > kMaxSize)
        return invalid;
    if (kMagic.substr(0, bytes.size()) != bytes.substr(0, kMagic.size()))
        return invalid;
    if (bytes.size() < 8)
        return incomplete;
    if (numberAt(bytes, 4) != kVersion)
        return invalid;
    if (bytes.size() < kHeaderSize)
        return incomplete;
    const std::uint32_t bodySize = numberAt(bytes, 8);
    if (bodySize > kMaxSize - kHeaderSize)
        return invalid;
    if (bytes.size() < kHeaderSize + bodySize)
        return incomplete;
    if (bytes.size() > kHeaderSize + bodySize)
        return invalid;

    std::string_view body = bytes.substr(kHeaderSize);
    if (body.size() < 4)
        return invalid;
    std::uint32_t count = numberAt(body, 0);
    body.remove_prefix(4);
    Decoded decoded{Status::Complete, {}};
    // The count is not trusted for a reservation: the bytes bound the loop.
    for (; count > 0; --count) {
        if (body.size() < 4)
            return invalid;
        const std::uint32_t size = numberAt(body, 0);
        body.remove_prefix(4);
        if (size > body.size())
            return invalid;
        const std::string_view path = body.substr(0, size);
        if (!isAcceptablePath(path))
            return invalid;
        decoded.paths.emplace_back(path);
        body.remove_prefix(size);
    }
    return body.empty() ? decoded : invalid;
}

} // namespace instance_message
