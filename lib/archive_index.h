// The entries of an archive as the C API lists them: those of its central
// directory in its order, or, without a usable directory, those of its
// local headers front to back, which is how tqunzip finds them too. Each
// entry's facts are read once, here, by the core's readers of the records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "unzip/walk/entry_attributes.h"
#include "unzip/zip/archive_data.h"
#include "unzip/zip/central_directory.h"
#include "unzip/zip/local_record.h"

namespace tqzip_api {

struct TIndexEntry {
    std::string Name;            // UTF-8 with "/" between folders
    tqzip::TLocalRecord Record;  // its facts: the central record's taken in, or the local record's
    std::size_t Central = 0;     // its record in the directory, when the index is the directory
    uint64_t CompressedSize = 0;
    uint64_t UncompressedSize = 0;
    uint32_t Crc32 = 0;          // the CRC its output is checked against (the descriptor's, when one follows)
    int64_t DataOffset = 0;      // without a directory: where its data begin
    int Refusal = 0;             // when not TQZ_OK: what opening the entry gives
    int GoodEndStatus = 0;       // what a good end of its data gives (TQZ_ERR_DESCRIPTOR)
    tqzip::TEntryAttributes Attributes;  // kind, mode and times
    int64_t UnixTime = 0;        // the modification time, seconds since 1970
};

struct TArchiveIndex {
    tqzip::TCentralDirectory Directory;
    bool ByDirectory = false;  // the entries are the directory's
    std::vector<TIndexEntry> Entries;
};

// Reads the index of the opened Data. Throws TApiError: TQZ_ERR_NOT_ZIP
// when there is no usable directory and the data do not start with a
// local header.
TArchiveIndex ReadArchiveIndex(tqzip::TArchiveData& Data);

}  // namespace tqzip_api
