// The archive's index read from its end: the end record, found from the back
// past any archive comment; the ZIP64 end record through its locator; then
// the central records it points at, and how far bytes before the archive
// (a self-extractor's stub) have moved everything the records locate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "unzip/zip/archive_data.h"
#include "unzip/zip/central_record.h"

namespace tqzip {

constexpr uint32_t EndRecordSignature = 0x06054B50;         // "PK\5\6"
constexpr uint32_t Zip64EndRecordSignature = 0x06064B50;    // "PK\6\6"
constexpr uint32_t Zip64EndLocatorSignature = 0x07064B50;   // "PK\6\7"
constexpr int EndRecordSize = 22;                           // with its signature, before the comment
constexpr int Zip64EndLocatorSize = 20;
constexpr int Zip64EndRecordSize = 56;                      // its fixed part, with its signature
constexpr int CentralHeaderSize = 46;                       // with its signature, before the name
constexpr int MaxArchiveCommentLength = 0xFFFF;

struct TCentralDirectory {
    std::vector<TCentralRecord> Records;  // in the directory's order
    std::string Comment;                  // the archive comment as stored; cut where the data end
    bool CommentCutShort = false;         // the end record gives a longer comment than the data hold
    // Bytes before the archive that its offsets do not count: added to every
    // offset a record gives. Negative never: such an archive is unusable.
    int64_t ExtraBytes = 0;
    int64_t Start = 0;                    // where the first central record is, in the data
};

enum class TDirectoryOutcome {
    Found,
    NoEndRecord,  // no end record in the data's last 64 KiB and 22 bytes
    Unusable,     // an end record that leads to no directory: counts, sizes or offsets that
                  // do not fit the data, a directory cut short, or parts on other disks
};

struct TDirectoryReading {
    TDirectoryOutcome Outcome = TDirectoryOutcome::NoEndRecord;
    TCentralDirectory Directory;
};

// Reads the index of the opened Data. Leaves the data's position anywhere.
TDirectoryReading ReadCentralDirectory(TArchiveData& Data);

// For each record, whether its local header and data (at least the 30
// bytes of the header and its compressed size) overlap those of a record
// that starts before it, or of one that starts at the same place and comes
// earlier in the directory: the shape of an overlap bomb, whose records
// share their data to multiply their output.
std::vector<bool> OverlappingRecords(const TCentralDirectory& Directory);

}  // namespace tqzip
