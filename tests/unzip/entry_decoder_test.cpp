// The entry decoder on bytes in memory, outside any walk.
#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "unzip/decode/crc32.h"
#include "unzip/decode/in_memory_decode.h"

namespace {

using namespace testing_support;

// The decoder keeps what it needs of its settings: an entry it refuses
// still says why after the settings it was made with are gone.
TEST(EntryDecoder, AMethodWithoutDecoderIsRefusedInMemory) {
    const EntryRun run = RunEntry(7, 0, Bytes{1, 2, 3}, 3, 0);
    EXPECT_EQ(run.Messages,
              std::vector<std::string>{"Neznámá svinovací metoda užitá na [A.ZIP]: E.BIN. Překračuji ..."});
    EXPECT_TRUE(run.Output.empty());
}

// An output budget keeps the first bytes of the output, the same on both
// roads, and stops the decoding there; an entry within it is decoded whole.
TEST(EntryDecoder, AnOutputBudgetStopsTheDecodingAtItsBytes) {
    Bytes data(100000);
    for (std::size_t k = 0; k < data.size(); ++k) data[k] = static_cast<uint8_t>(k * 7 + k / 300);
    tqzip::TLocalHeader header{};
    header.Crc32 = ~tqzip::CrcUpdateBlock(0xFFFFFFFF, data.data(), data.size());
    header.CompressedSize = header.UncompressedSize = static_cast<int64_t>(data.size());
    for (const bool events : {true, false}) {
        SCOPED_TRACE(events ? "plain road" : "bulk road");
        const tqzip::TDecodedEntry cut = tqzip::DecodeEntryBytes(header, data.data(), data.size(), events, false, 20000);
        EXPECT_TRUE(cut.BudgetReached);
        EXPECT_FALSE(cut.End.has_value());
        EXPECT_EQ(cut.Output, Bytes(data.begin(), data.begin() + 20000));
        const tqzip::TDecodedEntry whole =
            tqzip::DecodeEntryBytes(header, data.data(), data.size(), events, false, data.size());
        EXPECT_FALSE(whole.BudgetReached);
        EXPECT_EQ(whole.End, tqzip::TDecodeEnd::Completed);
        EXPECT_EQ(whole.Output, data);
        EXPECT_TRUE(whole.Messages.empty());
    }
}

}  // namespace
