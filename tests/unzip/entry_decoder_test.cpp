// The entry decoder on bytes in memory, outside any walk.
#include <gtest/gtest.h>

#include "tests/support/test_support.h"
#include "tools/writers/legacy_methods.h"
#include "unzip/decode/crc32.h"
#include "unzip/decode/decode_entry.h"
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

// Words of a few letters drawn by Seed: enough distinct strings to fill the
// shrink table and clear it many times.
Bytes Words(std::size_t size, uint32_t seed) {
    Bytes text;
    while (text.size() < size) {
        seed = seed * 1103515245u + 12345u;
        for (uint32_t n = 2 + (seed >> 28) % 6; n > 0; --n) text.push_back(static_cast<uint8_t>('a' + (seed >> (n * 3)) % 11));
        text.push_back(' ');
    }
    return text;
}

std::vector<tqzip::TMessageId> Ids(const std::vector<tqzip::TMessage>& messages) {
    std::vector<tqzip::TMessageId> ids;
    for (const tqzip::TMessage& m : messages) ids.push_back(m.Id);
    return ids;
}

// A decoder made ready again decodes each entry as a new one does, after
// an entry that filled and cleared its tables, one that was damaged, and
// one of another method.
TEST(EntryDecoder, AReusedDecoderDecodesEachEntryAsANewOne) {
    struct Entry {
        const char* Name;
        tqzip::TLocalHeader Header;
        Bytes Data;
    };
    const auto entry = [](const char* name, uint16_t method, const Bytes& text, Bytes data) {
        tqzip::TLocalHeader header{};
        header.Method = method;
        header.Crc32 = ~tqzip::CrcUpdateBlock(0xFFFFFFFF, text.data(), text.size());
        header.UncompressedSize = static_cast<int64_t>(text.size());
        header.CompressedSize = static_cast<int64_t>(data.size());
        return Entry{name, header, std::move(data)};
    };
    const Bytes first = Words(300000, 1);
    const Bytes second = Words(200000, 2);
    Bytes damaged = writers::Shrink(second);
    for (std::size_t k = 100; k < damaged.size(); k += 97) damaged[k] ^= 0x5A;
    const std::vector<Entry> entries = {
        entry("shrunk", 1, first, writers::Shrink(first, writers::ShrinkClearing::AfterTheCodeInHand)),
        entry("damaged", 1, second, damaged),
        entry("shrunk after damage", 1, second, writers::Shrink(second)),
        entry("imploded", 6, second, writers::Implode(second, 0)),
        entry("shrunk after another method", 1, first, writers::Shrink(first)),
    };
    for (const bool events : {true, false}) {
        tqzip::TEntryDecoder decoder(tqzip::DecoderParamsOf(entries[0].Header, 0, false));
        for (const Entry& e : entries) {
            SCOPED_TRACE(std::string(e.Name) + (events ? ", plain road" : ", bulk road"));
            decoder.Reuse(tqzip::DecoderParamsOf(e.Header, e.Header.UncompressedSize, false));
            const tqzip::TDecodedEntry reused =
                tqzip::DecodeEntryBytes(decoder, e.Header.CompressedSize, e.Header.Crc32, e.Data.data(), e.Data.size(), events);
            const tqzip::TDecodedEntry fresh = tqzip::DecodeEntryBytes(e.Header, e.Data.data(), e.Data.size(), events);
            EXPECT_EQ(reused.Output, fresh.Output);
            EXPECT_EQ(Ids(reused.Messages), Ids(fresh.Messages));
            EXPECT_EQ(reused.End, fresh.End);
            EXPECT_EQ(reused.Consumed, fresh.Consumed);
        }
    }
}

}  // namespace
