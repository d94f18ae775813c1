// An entry's output as the C API's reads take it: decoded on a fiber of its
// own (pull_decoder.h), or, for a stored entry, copied straight from its
// input on the caller's stack (stored_pull.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "lib/hand_off.h"

namespace tqzip_api {

// What a reading needs beside its input (and its decoder).
struct TPullSetup {
    int64_t CompressedSize = 0;  // the most compressed bytes the reading may take
    uint64_t OutputCap = 0;      // the most output given; a decoder's last match may pass it
    std::optional<uint32_t> Crc;  // the CRC-32 the output is checked against at its end
    int GoodEndStatus = 0;       // what a good end gives (a flaw the index found: TQZ_ERR_DESCRIPTOR)
    // Called at the end: a failure of the input that the reading saw only as
    // the end of its data (TQZ_ERR_CALLBACK), or TQZ_OK.
    std::function<int()> InputFailure;
};

class TEntryReading {
public:
    virtual ~TEntryReading() = default;
    // Whether the first read has started the reading.
    virtual bool Started() const = 0;
    TPullSetup& Setup() { return setup_; }
    // Up to Capacity bytes of output: how many, 0 at a good end, or the
    // error code the reading ended with, again on every later read. Fetch
    // serves the decoder's requests for input, on the caller's stack.
    virtual int64_t Read(uint8_t* Buffer, std::size_t Capacity, const TInputFetch& Fetch) = 0;

protected:
    explicit TEntryReading(TPullSetup Setup) : setup_(std::move(Setup)) {}
    // The status of an end that the data reached with the output's CRC-32
    // Crc: the input's failure, a CRC mismatch, or the good end's status.
    int EndStatus(uint32_t Crc) const;

    TPullSetup setup_;
};

}  // namespace tqzip_api
