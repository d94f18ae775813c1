// Passing over an entry's data in a walk over the local records, as the
// walk and the C API's index both do it: where the data end, the sizes
// found, the descriptor's CRC and whether it agrees, and where the input
// stands afterwards.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/unzip/library_streams.h"
#include "unzip/walk/data_passage.h"

namespace {

using namespace testing_support;
using namespace tqzip;

const Bytes Original = BytesOf("In the beginning was the Word, and the Word was with God. ");

// Sets the little-endian field of Width bytes at At.
void Patch(Bytes& b, std::size_t at, uint32_t value, int width) {
    for (int k = 0; k < width; ++k) b[at + k] = static_cast<uint8_t>(value >> 8 * k);
}

Bytes PipedZstd() { return library_streams::PipedRecord("a.txt", 93, 0, library_streams::ZstdOf(Original), Original); }

// The piped record with its descriptor's compressed size one too large.
Bytes DisagreeingDescriptor() {
    Bytes r = PipedZstd();
    Patch(r, r.size() - 8, static_cast<uint32_t>(library_streams::ZstdOf(Original).size() + 1), 4);
    return r;
}

// A stored record whose header gives its CRC and sizes, with a descriptor
// after the data all the same.
Bytes SizedWithDescriptor() {
    Bytes r = library_streams::PipedRecord("a.txt", 0, 0, Original, Original);
    Patch(r, 14, writers::Crc32Of(Original), 4);
    Patch(r, 18, static_cast<uint32_t>(Original.size()), 4);
    Patch(r, 22, static_cast<uint32_t>(Original.size()), 4);
    return r;
}

Bytes DamagedStream() {
    Bytes data = library_streams::ZstdOf(Original);
    for (std::size_t k = 0; k < 4; ++k) data[k] = 0xEE;
    return library_streams::PipedRecord("a.txt", 93, 0, data, Original);
}

Bytes PipedStored() { return library_streams::PipedRecord("a.txt", 0, 0, Original, Original); }

struct PassageCase {
    const char* Name;
    Bytes (*Record)();
    TPassageEnd End;
    int64_t CompressedSize;  // when passed
    bool Agrees;
    std::vector<TMessageId> Messages;  // the decoder's
};

void PrintTo(const PassageCase& c, std::ostream* os) { *os << c.Name; }

class DataPassage : public testing::TestWithParam<PassageCase> {};

// The record, then a stored entry with its central directory: once the
// data are passed over, the next record read is that entry's.
TEST_P(DataPassage, EndsWhereTheRecordSaysAndTellsWhatItFound) {
    const PassageCase& c = GetParam();
    Bytes archive = c.Record();
    const Bytes next = writers::BuildZip({writers::StoredEntry("next.txt", BytesOf("next"))});
    archive.insert(archive.end(), next.begin(), next.end());
    TArchiveBytes data(archive.data(), archive.size());
    TArchiveInput input;
    input.Data = &data;
    input.InBuffer = platform::AllocArray<uint8_t>(InBufferSize);
    ASSERT_TRUE(SeekArchive(input, 0));
    TEntrySink sink;
    sink.OutBuffer = platform::AllocArray<uint8_t>(OutBufferSize);
    std::vector<TMessageId> messages;
    const TReporter report = [&](const TMessage& m) { messages.push_back(m.Id); };
    TLocalRecord record;
    ASSERT_TRUE(ReadLocalRecord(input, true, "A.ZIP", report, record));

    const TDataPassage passage = PassOverData(input, record, sink, {"A.ZIP", "a.txt", "a.txt"}, report);
    EXPECT_EQ(passage.End, c.End);
    EXPECT_EQ(messages, c.Messages);
    if (c.End != TPassageEnd::Passed) return;
    EXPECT_EQ(passage.CompressedSize, c.CompressedSize);
    EXPECT_EQ(passage.UncompressedSize, static_cast<int64_t>(Original.size()));
    EXPECT_EQ(passage.After.Crc32, writers::Crc32Of(Original));
    EXPECT_EQ(passage.After.DescriptorAgrees, c.Agrees);
    EXPECT_EQ(passage.SeekResult, 0);
    TLocalRecord after;
    ASSERT_TRUE(ReadLocalRecord(input, true, "A.ZIP", report, after));
    EXPECT_EQ(after.Name, "next.txt");
    EXPECT_TRUE(messages.empty());
}

const auto ZstdSize = static_cast<int64_t>(library_streams::ZstdOf(Original).size());
const auto StoredSize = static_cast<int64_t>(Original.size());

INSTANTIATE_TEST_SUITE_P(
    Records, DataPassage,
    testing::Values(PassageCase{"stream_ended", PipedZstd, TPassageEnd::Passed, ZstdSize, true, {}},
                    PassageCase{"descriptor_disagrees", DisagreeingDescriptor, TPassageEnd::Passed, ZstdSize, false, {}},
                    PassageCase{"sized_with_descriptor", SizedWithDescriptor, TPassageEnd::Passed, StoredSize, true, {}},
                    PassageCase{"damaged_stream", DamagedStream, TPassageEnd::Undelimited, 0, true,
                                {TMessageId::DataDamaged}},
                    PassageCase{"piped_stored", PipedStored, TPassageEnd::Undelimited, 0, true, {}}),
    [](const testing::TestParamInfo<PassageCase>& info) { return std::string(info.param.Name); });

}  // namespace
