// The compressed data of the decoder level: bytes that the host's read
// callback supplies. The decoder reads them through this refill, which
// asks for them as the reading does: a decoder on a fiber yields to the
// caller, who calls the callback on its own stack (see hand_off.h); a
// stored copy calls it straight. Either way the callback runs only within
// the host's own read calls.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "unzip/zip/byte_refill.h"

namespace tqzip_api {

class TCallbackInput final : public tqzip::TByteRefill {
public:
    // Asks for up to Capacity bytes into Buffer: how many, 0 at the end,
    // negative on failure.
    using TAsk = std::function<int64_t(uint8_t* Buffer, std::size_t Capacity)>;

    // Limit: the most bytes ever asked for (the entry's compressed size).
    explicit TCallbackInput(int64_t Limit);
    void SetAsk(TAsk Ask) { ask_ = std::move(Ask); }

    void Refill() override;
    int32_t ReadPast(uint8_t* Destination, int32_t Count) override;

    // Whether the callback failed (or gave more than was asked for).
    bool Failed() const { return failed_; }

private:
    // Up to Count bytes into Destination, within the limit; ends the data
    // at the end or on failure, after which nothing more is asked.
    int32_t Ask(uint8_t* destination, int32_t count);

    TAsk ask_;
    std::vector<uint8_t> buffer_;
    int64_t left_;
    bool failed_ = false;
};

}  // namespace tqzip_api
