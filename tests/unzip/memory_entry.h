// An entry's compressed data held in memory, set up as the walk sets up a
// selected entry: an archive input over the bytes, the entry's source
// started at its first byte, a sink that collects the output, and a
// reporter that records every message as the component would show it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "unzip/decode/entry_sink.h"
#include "unzip/decode/entry_source.h"
#include "unzip/messages/messages.h"
#include "unzip/zip/archive_input.h"

namespace testing_support {

class MemoryEntry {
public:
    // With Events, a progress event counts every compressed byte consumed,
    // and every item goes down the plain road.
    explicit MemoryEntry(const std::vector<uint8_t>& data, bool events = true)
        : data_(data), bytes_(data_.data(), data_.size()) {
        Input.Data = &bytes_;
        Input.InBuffer = platform::AllocArray<uint8_t>(tqzip::InBufferSize);
        bytes_.Open();
        tqzip::FillInput(Input);
        Sink.OutBuffer = platform::AllocArray<uint8_t>(tqzip::OutBufferSize);
        tqzip::StartEntryOutput(Sink, Target);
        events_ = events;
        NextEntry(static_cast<int32_t>(data_.size()));
    }
    // Starts the source on an entry of Size bytes that begins where the
    // input stands.
    void NextEntry(int32_t size) {
        tqzip::StartEntrySource(Source, Input, size, events_ ? &progress_ : nullptr);
        consumedBefore_ += size_;
        size_ = size;
    }
    // Compressed bytes consumed since the first entry began, counted off the
    // entries' sizes (so it holds with and without events).
    int BytesConsumed() const { return consumedBefore_ + size_ - Source.CompressedLeft; }
    // The output so far, the bytes still in the buffer included.
    std::vector<uint8_t> Output() {
        tqzip::FlushOutput(Sink);
        return Target.Bytes;
    }

    tqzip::TArchiveInput Input;
    tqzip::TEntrySource Source;
    tqzip::TMemoryTarget Target;
    tqzip::TEntrySink Sink;
    std::vector<std::string> Messages;
    // Events fired so far.
    int Events = 0;
    const tqzip::TReporter Report = [this](const tqzip::TMessage& m) { Messages.push_back(tqzip::CzechText(m)); };

private:
    std::vector<uint8_t> data_;
    tqzip::TArchiveBytes bytes_;
    bool events_ = true;
    int consumedBefore_ = 0;
    int size_ = 0;
    const tqzip::TProgressHandler progress_ = [this](int16_t) { ++Events; };
};

}  // namespace testing_support
