// Bytes from whoever connects to the running process -> a message taken or
// refused. Never a crash; a message taken is exactly what the sender would
// write for its paths, so nothing else can pass for one.
#include "app/instance_message.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const instance_message::Decoded decoded = instance_message::decode(bytes);
    if (decoded.status == instance_message::Status::Complete) {
        const std::optional<std::string> again = instance_message::encode(decoded.paths);
        if (!again || *again != bytes)
            __builtin_trap();
    } else if (!decoded.paths.empty()) {
        __builtin_trap();
    }
    // Every part of a message taken waits for the rest.
    if (decoded.status == instance_message::Status::Complete && size > 0
        && instance_message::decode(bytes.substr(0, size - 1)).status != instance_message::Status::Incomplete)
        __builtin_trap();
    return 0;
}
