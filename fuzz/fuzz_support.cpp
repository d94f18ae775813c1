#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "unzip/component/in_memory_walk.h"
#include "unzip/decode/decode_entry.h"
#include "unzip/decode/in_memory_decode.h"
#include "unzip/decode/output_target.h"
#include "unzip/messages/messages.h"
#include "unzip/walk/output_place.h"
#include "unzip/zip/format.h"

namespace fuzzing {

namespace {

bool SameMessages(const std::vector<tqzip::TMessage>& a, const std::vector<tqzip::TMessage>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].Id != b[k].Id || tqzip::CzechText(a[k]) != tqzip::CzechText(b[k])) return false;
    return true;
}

// Ends the process as a crash, so that the fuzzer keeps the input and a
// replay fails.
[[noreturn]] void RoadsDiffer(const char* what) {
    std::fprintf(stderr, "the plain and the bulk road differ in %s\n", what);
    std::abort();
}

// The most output a walk may give, all entries together. A damaged header
// may announce an entry of up to 2 GiB whose data run out at once, and
// decoding that much would take minutes for one input; a walk that passes
// the limit ends there, as a full disk ends an extraction. Every seed gives
// a small fraction of this.
constexpr int64_t MaxWalkOutput = 64 * 1024;

// The most output one entry decoded on both roads may give. An entry of
// shrunk data of a few kilobytes can expand to megabytes; decoding them
// twice under the sanitizers would hold the fuzzer to tens of inputs a
// second. An input must hold a few hundred codes or items to pass this,
// so the budget cuts only inputs well into their data.
constexpr std::size_t MaxEntryOutput = 64 * 1024;

struct OutputLimitReached {};

// Drops the output of every entry, and throws OutputLimitReached once the
// walk's output passes MaxWalkOutput.
class BoundedDiscardTarget final : public tqzip::TOutputTarget {
public:
    void Write(const uint8_t*, int32_t count) override {
        written_ += count;
        if (written_ > MaxWalkOutput) throw OutputLimitReached{};
    }

private:
    int64_t written_ = 0;
};

class BoundedDiscardPlace final : public tqzip::TOutputPlace {
public:
    bool Open(const std::string&, const tqzip::TEntryAttributes&, const tqzip::TReporter&) override { return true; }
    tqzip::TOutputTarget& Target() override { return target_; }
    void Close(const tqzip::TReporter&) override {}

private:
    BoundedDiscardTarget target_;
};

}  // namespace

void DecodeOnBothRoads(const uint8_t* data, std::size_t size, uint16_t method, uint16_t flags) {
    if (size < 2) return;
    tqzip::TLocalHeader header{};
    header.Method = method;
    header.Flags = flags;
    header.UncompressedSize = data[0] | data[1] << 8;
    header.CompressedSize = static_cast<int64_t>(size - 2);
    // The bulk road reuses the tables of the plain road, which spares
    // obtaining them twice and tests their reuse: the roads differ if
    // anything of the first decoding leaks into the second.
    const tqzip::TDecoderParams params = tqzip::DecoderParamsOf(header, header.UncompressedSize, false);
    tqzip::TEntryDecoder decoder(params);
    const tqzip::TDecodedEntry plain =
        tqzip::DecodeEntryBytes(decoder, header.CompressedSize, header.Crc32, data + 2, size - 2, true, MaxEntryOutput);
    decoder.Reuse(params);
    const tqzip::TDecodedEntry bulk =
        tqzip::DecodeEntryBytes(decoder, header.CompressedSize, header.Crc32, data + 2, size - 2, false, MaxEntryOutput);
    if (plain.Output != bulk.Output) RoadsDiffer("output");
    if (plain.BudgetReached != bulk.BudgetReached) RoadsDiffer("where the output passed the budget");
    // Stopped at the budget, the roads may stand at different places within
    // the input: the bulk road holds bits it has not yet handed back.
    if (plain.BudgetReached) return;
    if (!SameMessages(plain.Messages, bulk.Messages)) RoadsDiffer("messages");
    if (plain.Consumed != bulk.Consumed) RoadsDiffer("compressed bytes consumed");
    if (plain.End != bulk.End) RoadsDiffer("how the decoder ended");
}

void WalkArchive(const uint8_t* data, std::size_t size) {
    // Every message's texts are made, as the component and the command line
    // make them to show them, so that they are built from whatever the walk
    // reports.
    const tqzip::TReporter report = [](const tqzip::TMessage& message) {
        static_cast<void>(tqzip::CzechText(message));
        static_cast<void>(tqzip::EnglishText(message));
    };
    // As the component walks, with the later methods (deflate through zlib,
    // data descriptors, ZIP64 sizes), and through the central directory as
    // the command line does.
    for (const int pass : {0, 1, 2}) {
        tqzip::TExtractOptions options;
        options.LaterMethods = pass >= 1;
        options.CentralDirectory = pass == 2;
        BoundedDiscardPlace place;
        try {
            tqzip::WalkArchiveBytes(data, size, place, report, options);
        } catch (const OutputLimitReached&) {
            // The walk ends at the limit; what it did so far is what is tested.
        }
    }
}

}  // namespace fuzzing
