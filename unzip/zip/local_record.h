// A local record: the local header, the entry's name and extra field, and
// how the end of the entry's data is found. Each record of a walk is read
// and decided here once.
#pragma once

#include <cstdint>
#include <string>

#include "unzip/messages/messages.h"
#include "unzip/zip/archive_input.h"
#include "unzip/zip/format.h"

namespace tqzip {

// How the end of an entry's data is found.
enum class TFraming {
    Sized,        // the header's compressed size
    StreamEnded,  // the sizes follow the data and the header gives none: the end of the entry's stream
                  // (deflate, bzip2, LZMA with an end marker, zstd, xz)
    Undelimited,  // the sizes follow the data, the header gives none, and the data cannot be decoded here
};

struct TLocalRecord {
    TLocalHeader Header{};            // sizes from a ZIP64 field taken in (later records only)
    std::string Name;                 // as stored, at most MaxNameLength bytes
    std::string ExtraField;           // as stored, at most MaxNameLength bytes
    bool NameCutShort = false;        // the stored name was longer than MaxNameLength and was cut
    bool HasDescriptor = false;       // a data descriptor follows the data (later records only)
    bool Zip64Descriptor = false;     // the descriptor's sizes are 8 bytes: the extra field has a ZIP64 field
    TFraming Framing = TFraming::Sized;
};

// Reads the record at the input's next byte into Record. False at the
// central directory or the end of the data. A wrong signature is reported
// (DamagedHeader, naming ArchiveName) and the bytes are taken as a header
// anyway: the walk makes no attempt to resynchronise. A name or extra field
// over MaxNameLength is reported (BadName), consumed whole and cut. With
// LaterRecords, the ZIP64 sizes and the data descriptor of later tools are
// read; without, every entry is sized by its header.
bool ReadLocalRecord(TArchiveInput& Input, bool LaterRecords, const std::string& ArchiveName,
                     const TReporter& Report, TLocalRecord& Record);

// The 26 header bytes that follow a local header's signature.
TLocalHeader DecodeLocalHeader(const uint8_t* Bytes);

// The data of Extra's ZIP64 field (an extra field as read), or an empty
// text when it has none.
std::string Zip64Field(const std::string& Extra);
// Reads Header's sizes as unsigned, as later tools write them, and takes the
// sizes of a ZIP64 field for those that read as 0xFFFFFFFF.
void ApplyZip64Sizes(TLocalHeader& Header, const std::string& Zip64);

}  // namespace tqzip
