// The central directory and the end records: the index read from the back of
// the input, its records, the overlap of their data, and their names. Aborts
// when a directory that was found does not lie within the input.
#include <cstdlib>

#include "unzip/walk/entry_names.h"
#include "unzip/zip/central_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tqzip::TArchiveBytes bytes(data, size);
    bytes.Open();
    const tqzip::TDirectoryReading reading = tqzip::ReadCentralDirectory(bytes);
    const tqzip::TCentralDirectory& d = reading.Directory;
    if (d.Comment.size() > tqzip::MaxArchiveCommentLength) std::abort();
    if (reading.Outcome != tqzip::TDirectoryOutcome::Found) return 0;
    if (d.ExtraBytes < 0 || d.Start < 0 || static_cast<std::size_t>(d.Start) > size) std::abort();
    // Every record takes at least its fixed part of the directory's bytes.
    if (d.Records.size() * tqzip::CentralHeaderSize > size - static_cast<std::size_t>(d.Start)) std::abort();
    if (tqzip::OverlappingRecords(d).size() != d.Records.size()) std::abort();
    for (const tqzip::TCentralRecord& r : d.Records)
        if (!tqzip::IsWellFormedUtf8(tqzip::ConvertedName(r))) std::abort();
    return 0;
}
