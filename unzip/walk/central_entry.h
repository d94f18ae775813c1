// An entry of a walk that goes by the central directory: its central record
// is the index (name, method, flags, sizes, CRC-32, time), and its local
// header only says where its data begin.
#pragma once

#include <cstdint>

#include "unzip/walk/job.h"
#include "unzip/zip/central_record.h"

namespace tqzip {

// The entry's record as its central record gives it, without reading its
// local header: what a listing needs.
TLocalRecord RecordOfCentral(const TCentralRecord& Central);

// Reads the local header that Central points at (moved by ExtraBytes) into
// job.Entry.Record, with the central record's facts taken in over the local
// header's; the differences that change what is written are left in
// job.Entry.HeaderDifferences. The input then stands at the entry's data.
// False, after a message, when no local header can be read there.
bool ReadIndexedRecord(TUnzipJob& job, const TCentralRecord& Central, int64_t ExtraBytes);

}  // namespace tqzip
