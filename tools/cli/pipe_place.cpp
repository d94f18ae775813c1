/*
 * Pushes each buffer out to a descriptor, continuing after short writes until all of it is taken
 * or an exception ends the attempt.
 */
#include "tools/cli/pipe_place.h"

#include <unistd.h>

#include <cerrno>

#include "platform/error.h"
#include "platform/file.h"
#include "unzip/walk/cancellation.h"

namespace tqzip {

void TDescriptorTarget::Write(const uint8_t* bytes, int32_t count) {
    int32_t total = 0;
    while (total < count) {
        const ssize_t put = ::write(descriptor_, bytes + total, static_cast<size_t>(count - total));
        // EINTR means no byte was taken, so total stands and the same bytes are retried.
        if (put < 0 && errno == EINTR) {
            if (cancel_.load()) throw ERunCancelled();
            continue;
        }
        // A result of 0 sets no errno, so it gets a fixed code; retrying it could loop forever.
        if (put <= 0) {
            const uint16_t code = put < 0 ? platform::ResultCodeOf(errno, "") : platform::io::DiskFull;
            throw platform::EInOutError(code, "write to standard output: I/O error " + std::to_string(code));
        }
        total += static_cast<int32_t>(put);
    }
}

}  // namespace tqzip
