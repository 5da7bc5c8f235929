// The message a later start sends the running process: what is taken,
// what waits for more bytes, and what can never be a message.
#include "app/instance_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using instance_message::Status;

std::string number(std::uint32_t value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(char((value >> shift) & 0xFF));
    return bytes;
}

// Built by hand, so that the decoder is checked against the format rather
// than against the encoder.
std::string body(const std::vector<std::string>& paths)
{
    std::string bytes = number(std::uint32_t(paths.size()));
    for (const std::string& path : paths)
        bytes += number(std::uint32_t(path.size())) + path;
    return bytes;
}

std::string message(const std::string& rest, std::uint32_t version = 1)
{
    return "TLVR" + number(version) + number(std::uint32_t(rest.size())) + rest;
}

const char* shown(Status status)
{
    switch (status) {
    case Status::Complete:
        return "complete";
    case Status::Incomplete:
        return "incomplete";
    case Status::Invalid:
        return "invalid";
    }
    return "?";
}

} // namespace

TEST(InstanceMessage, DecodesWhatCanBeTakenAndRefusesTheRest)
{
    const std::string hangul = "/home/\xEC\x9E\x91\xEA\xB0\x80/npc.txt"; // 작가
    const struct {
        const char* name;
        std::string bytes;
        Status status;
        std::vector<std::string> paths;
    } cases[] = {
        {"no file: the window only comes to the front", message(body({})), Status::Complete, {}},
        {"one file", message(body({"/work/npc_guard.txt"})), Status::Complete, {"/work/npc_guard.txt"}},
        {"two files, one in Hangul", message(body({"/a.txt", hangul})), Status::Complete, {"/a.txt", hangul}},
        {"nothing yet", "", Status::Incomplete, {}},
        {"the header so far", "TLVR" + number(1), Status::Incomplete, {}},
        {"garbage", "GET / HTTP/1.1\r\n\r\n", Status::Invalid, {}},
        {"a wrong first byte", "X", Status::Invalid, {}},
        {"a later version", message(body({"/a.txt"}), 2), Status::Invalid, {}},
        {"version zero", message(body({"/a.txt"}), 0), Status::Invalid, {}},
        {"a size past the cap, before its bytes come",
         "TLVR" + number(1) + number(std::uint32_t(instance_message::kMaxSize)), Status::Invalid, {}},
        {"a size that wraps round", "TLVR" + number(1) + number(0xFFFFFFFF), Status::Invalid, {}},
        {"bytes after the message", message(body({"/a.txt"})) + "x", Status::Invalid, {}},
        {"more files counted than sent", message(number(2) + number(6) + "/a.txt"), Status::Invalid, {}},
        {"fewer files counted than sent", message(number(1) + number(6) + "/a.txt" + number(6) + "/b.txt"),
         Status::Invalid, {}},
        {"a path size past the end", message(number(1) + number(60) + "/a.txt"), Status::Invalid, {}},
        {"no room for the count", message(std::string("\x01\x00", 2)), Status::Invalid, {}},
        {"a relative path", message(body({"npc.txt"})), Status::Invalid, {}},
        {"an empty path", message(body({""})), Status::Invalid, {}},
        {"a zero byte in a path", message(body({std::string("/a\0/etc/passwd", 14)})), Status::Invalid, {}},
        {"an overlong slash", message(body({"/a\xC0\xAF.txt"})), Status::Invalid, {}},
        {"a surrogate in UTF-8", message(body({"/a\xED\xA0\x80.txt"})), Status::Invalid, {}},
        {"UTF-8 cut at the path's end", message(body({"/a\xEC\x9E"})), Status::Invalid, {}},
        {"past U+10FFFF", message(body({"/a\xF4\x90\x80\x80"})), Status::Invalid, {}},
        {"a path longer than any the system opens",
         message(body({"/" + std::string(instance_message::kMaxPathSize, 'a')})), Status::Invalid, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const instance_message::Decoded decoded = instance_message::decode(c.bytes);
        EXPECT_STREQ(shown(decoded.status), shown(c.status));
        EXPECT_EQ(decoded.paths, c.paths);
    }
}

TEST(InstanceMessage, EveryPartOfAGoodMessageWaitsForTheRest)
{
    const std::string whole = message(body({"/work/npc_guard.txt", "/work/npc_ferry.txt"}));
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_STREQ(shown(instance_message::decode(std::string_view(whole).substr(0, size)).status),
                     shown(Status::Incomplete));
    }
    EXPECT_STREQ(shown(instance_message::decode(whole).status), shown(Status::Complete));
}

TEST(InstanceMessage, TheEncoderWritesWhatTheDecoderTakesUpToTheCap)
{
    const std::vector<std::string> paths = {"/work/npc_guard.txt", "/home/\xEC\x9E\x91/x y.txt"};
    const std::optional<std::string> encoded = instance_message::encode(paths);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(*encoded, message(body(paths)));

    // Long paths that fill the cap exactly: taken; one byte more: refused
    // by the sender, before any process is asked.
    const std::string longPath = "/" + std::string(3999, 'a');
    std::vector<std::string> full(65, longPath);
    const std::size_t used = 12 + 4 + full.size() * (4 + longPath.size());
    full.push_back("/" + std::string(instance_message::kMaxSize - used - 4 - 1, 'b'));
    const std::optional<std::string> atTheCap = instance_message::encode(full);
    ASSERT_TRUE(atTheCap);
    EXPECT_EQ(atTheCap->size(), instance_message::kMaxSize);
    EXPECT_EQ(instance_message::decode(*atTheCap).paths, full);
    full.back() += 'b';
    EXPECT_FALSE(instance_message::encode(full));
    EXPECT_STREQ(shown(instance_message::decode(message(body(full))).status), shown(Status::Invalid));

    for (const std::string& refused : {std::string("npc.txt"), std::string(), std::string("/a\xFF"),
                                       "/" + std::string(instance_message::kMaxPathSize, 'a')}) {
        SCOPED_TRACE(refused.substr(0, 20));
        EXPECT_FALSE(instance_message::encode({"/fine.txt", refused}));
    }
}
