#pragma once
// What a later start sends the process that already serves its profile: the
// files it was given, as absolute paths, and the byte that answers a message
// taken. The running side reads bytes from whoever connects, so it believes
// nothing before the whole message has been checked.
//
// A message: "TLVR", the version and the size of the rest (each a 32-bit
// little-endian number), then the number of paths and each path as its size
// and its UTF-8 bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace instance_message {

inline constexpr std::uint32_t kVersion = 1;
// A whole message, header included: room for thousands of paths, and a
// bound on what the running process keeps for one connection.
inline constexpr std::size_t kMaxSize = 256 * 1024;
// The longest path in bytes; the system opens none longer.
inline constexpr std::size_t kMaxPathSize = 4095;
// The running process's answer once it has taken a message.
inline constexpr char kTaken = 'T';

// The message for these paths; nothing when one is no absolute path of
// valid UTF-8 without a zero byte, of at most kMaxPathSize bytes, or when
// they do not fit in kMaxSize together.
std::optional<std::string> encode(const std::vector<std::string>& paths);

enum class Status {
    Complete,   // a whole, valid message: the paths are set
    Incomplete, // so far the start of a valid message
    Invalid,    // can never become one
};

struct Decoded {
    Status status = Status::Incomplete;
    std::vector<std::string> paths;
};

// Reads the bytes that have arrived so far. Bytes after a whole message make
// it invalid: a start sends one message and waits for the answer.
Decoded decode(std::string_view bytes);

} // namespace instance_message
