// The writer of one large entry on a thread of its own (write_behind.h):
// the bytes reach the target in order with their CRC-32, and a write that
// fails is raised on the decoder's side with nothing written after it.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "tests/support/test_support.h"
#include "unzip/decode/crc32.h"
#include "unzip/walk/write_behind.h"

namespace {

using testing_support::Bytes;

Bytes Noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

// Gives Data to Target in writes of sizes from one byte to past a buffer's.
void WriteInPieces(tqzip::TOutputTarget& target, const Bytes& data) {
    std::mt19937 random(3);
    for (std::size_t at = 0; at < data.size();) {
        const std::size_t piece = std::min<std::size_t>(data.size() - at, 1 + random() % 600000);
        target.Write(data.data() + at, static_cast<int32_t>(piece));
        at += piece;
    }
}

TEST(WriteBehind, WritesTheBytesInOrderWithTheirCrc) {
    const Bytes data = Noise(5'000'000, 1);
    tqzip::TMemoryTarget memory;
    tqzip::TWriteBehind behind(memory);
    ASSERT_TRUE(behind.TakesCrc());
    WriteInPieces(behind, data);
    EXPECT_EQ(behind.FinishCrc(), tqzip::CrcUpdateBlock(0xFFFFFFFF, data.data(), data.size()));
    EXPECT_EQ(memory.Bytes, data);
}

TEST(WriteBehind, DrainWritesWhatWasGivenSoFar) {
    const Bytes data = Noise(1000, 2);
    tqzip::TMemoryTarget memory;
    tqzip::TWriteBehind behind(memory);
    behind.Write(data.data(), 600);
    behind.Drain();
    EXPECT_EQ(memory.Bytes, Bytes(data.begin(), data.begin() + 600));
    behind.Write(data.data() + 600, 400);
    behind.Drain();
    EXPECT_EQ(memory.Bytes, data);
}

// A target whose third write fails, as a full disk does.
class FailingTarget final : public tqzip::TOutputTarget {
public:
    void Write(const uint8_t* bytes, int32_t count) override {
        if (++writes == 3) throw std::runtime_error("disk full");
        written.insert(written.end(), bytes, bytes + count);
    }
    int writes = 0;
    Bytes written;
};

TEST(WriteBehind, AFailedWriteIsRaisedAndNothingIsWrittenAfterIt) {
    const Bytes data = Noise(8'000'000, 4);
    FailingTarget failing;
    bool raised = false;
    {
        tqzip::TWriteBehind behind(failing);
        try {
            WriteInPieces(behind, data);
            behind.Drain();
        } catch (const std::runtime_error& e) {
            raised = std::string(e.what()) == "disk full";
        }
        // Raised again for whoever asks next.
        EXPECT_THROW(behind.FinishCrc(), std::runtime_error);
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(failing.writes, 3);
    ASSERT_LT(failing.written.size(), data.size());
    EXPECT_EQ(failing.written, Bytes(data.begin(), data.begin() + static_cast<long>(failing.written.size())));
}

}  // namespace
