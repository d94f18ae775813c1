// What the C API's handles hold.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "lib/archive_index.h"
#include "lib/callback_input.h"
#include "lib/entry_reading.h"
#include "unzip/zip/archive_data.h"
#include "unzip/zip/archive_input.h"

// An open archive: where its bytes are, and its index. Read-only once
// opened, so its entries may be read on other threads.
struct tqz_archive {
    std::optional<std::string> Path;       // the archive file, opened anew by each entry
    const uint8_t* Bytes = nullptr;        // or the caller's bytes
    std::size_t Size = 0;
    tqzip_api::TArchiveIndex Index;

    // The archive's bytes, not yet opened.
    std::unique_ptr<tqzip::TArchiveData> NewData() const;
};

// An open entry: its own view of the archive's bytes, standing at its data,
// and its reading. A folder has none.
struct tqz_entry {
    std::unique_ptr<tqzip::TArchiveData> Data;
    tqzip::TArchiveInput Input;
    std::unique_ptr<tqzip_api::TEntryReading> Decoding;  // destroyed first: it reads Input
};

// A decoder of the host's data, which its read callback supplies.
struct tqz_decoder {
    tqz_read_fn Read = nullptr;
    void* Context = nullptr;
    tqzip_api::TCallbackInput Input;
    std::unique_ptr<tqzip_api::TEntryReading> Decoding;  // destroyed first: it reads Input
};
