// A stored entry read without a fiber: its output is its data as they
// stand, so each read copies the next bytes of the input on the caller's
// stack and carries the CRC-32 over them. Switching to a decoder would cost
// more than the copy itself. It ends as the core's stored copy ends: at
// the compressed size, or short of it when the data end first.
#pragma once

#include "lib/entry_reading.h"
#include "unzip/zip/byte_refill.h"

namespace tqzip_api {

class TStoredPull final : public TEntryReading {
public:
    // Input stands at the entry's data and outlives this.
    TStoredPull(tqzip::TByteRefill& Input, TPullSetup Setup);

    bool Started() const override { return started_; }
    int64_t Read(uint8_t* Buffer, std::size_t Capacity, const TInputFetch& Fetch) override;

private:
    // Up to Capacity of the next bytes of the data into Buffer: how many
    // were taken (0 at the end of the data), with the CRC carried over them.
    std::size_t Take(uint8_t* buffer, std::size_t capacity);

    tqzip::TByteRefill& input_;
    int64_t left_;      // compressed bytes not yet taken
    uint64_t capLeft_;  // output that may still be given
    uint32_t crc_ = 0xFFFFFFFF;
    bool started_ = false;
    int64_t end_ = 1;   // positive while output may follow; then 0 or the error code
};

}  // namespace tqzip_api
