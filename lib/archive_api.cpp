// The archive level of the C API: opening an archive, its entries' facts.

#include "lib/api_error.h"
#include "lib/handles.h"
#include "platform/file.h"

using namespace tqzip_api;

// Makes a new data object on each call, so that reading the index and reading each opened entry do
// not share a position. Path decides between file and memory.
std::unique_ptr<tqzip::TArchiveData> tqz_archive::NewData() const {
    if (Path) return std::make_unique<tqzip::TArchiveFile>(*Path);
    return std::make_unique<tqzip::TArchiveBytes>(Bytes, Size);
}

namespace {

// Reads the index of the archive whose bytes Archive names.
tqz_archive* OpenArchive(std::unique_ptr<tqz_archive> archive, int* error) {
    try {
        const std::unique_ptr<tqzip::TArchiveData> data = archive->NewData();
        data->Open();
        // The outcome of Open is asked for here, before the index reading relies on the data.
        if (platform::IOResult() != 0) throw TApiError{TQZ_ERR_IO};
        archive->Index = ReadArchiveIndex(*data);
        data->Close();
        platform::IOResult();
        SetError(error, TQZ_OK);
        // Ownership passes to the caller only once the index is complete; on an exception the
        // unique_ptr still holds the handle and frees it.
        return archive.release();
    } catch (...) {
        SetError(error, CodeOfCurrentException());
        return nullptr;
    }
}

}  // namespace

extern "C" tqz_archive* tqz_open_file(const char* path, int* error) {
    if (path == nullptr) {
        SetError(error, TQZ_ERR_ARGUMENT);
        return nullptr;
    }
    std::unique_ptr<tqz_archive> archive;
    // Guarded separately, because the try block in OpenArchive begins only when the handle exists,
    // and no exception may leave a C function.
    try {
        archive = std::make_unique<tqz_archive>();
        archive->Path = path;
    } catch (...) {
        SetError(error, TQZ_ERR_NO_MEMORY);
        return nullptr;
    }
    return OpenArchive(std::move(archive), error);
}

extern "C" tqz_archive* tqz_open_memory(const void* data, size_t size, int* error) {
    // A null pointer is refused only with a size above 0; null with size 0 goes on to the index
    // reading.
    if (data == nullptr && size > 0) {
        SetError(error, TQZ_ERR_ARGUMENT);
        return nullptr;
    }
    std::unique_ptr<tqz_archive> archive;
    try {
        archive = std::make_unique<tqz_archive>();
    } catch (...) {
        SetError(error, TQZ_ERR_NO_MEMORY);
        return nullptr;
    }
    // Only the pointer is kept here, and NewData uses it again for each entry opened, so the host
    // must keep these bytes in place for as long as it opens entries.
    archive->Bytes = static_cast<const uint8_t*>(data);
    archive->Size = size;
    return OpenArchive(std::move(archive), error);
}

// A handle given out comes back here, and is owned again to be released.
extern "C" void tqz_close(tqz_archive* archive) { const std::unique_ptr<tqz_archive> owned(archive); }

extern "C" int64_t tqz_entry_count(const tqz_archive* archive) {
    if (archive == nullptr) return TQZ_ERR_ARGUMENT;
    return static_cast<int64_t>(archive->Index.Entries.size());
}

extern "C" int tqz_entry_info(const tqz_archive* archive, int64_t index, tqz_info* info) {
    // The null tests come first because the last test dereferences archive. With 3 entries,
    // indexes 0 to 2 pass and 3 is refused.
    if (archive == nullptr || info == nullptr || index < 0 ||
        static_cast<uint64_t>(index) >= archive->Index.Entries.size())
        return TQZ_ERR_ARGUMENT;
    const TIndexEntry& e = archive->Index.Entries[static_cast<std::size_t>(index)];
    const tqzip::TLocalHeader& h = e.Record.Header;
    *info = {};
    // Points into the index's own string, so the name is gone once tqz_close has freed the
    // archive.
    info->name = e.Name.c_str();
    info->method = h.Method;
    info->flags = h.Flags;
    info->compressed_size = e.CompressedSize;
    info->uncompressed_size = e.UncompressedSize;
    info->crc32 = e.Crc32;
    info->dos_time = e.Attributes.DosDateTime;
    info->unix_time = e.UnixTime;
    // An entry without a mode gives 0, which the caller cannot tell from a recorded mode of 0.
    info->mode = e.Attributes.Mode.value_or(0);
    switch (e.Attributes.Kind) {
        case tqzip::TEntryKind::File: info->kind = TQZ_KIND_FILE; break;
        case tqzip::TEntryKind::Folder: info->kind = TQZ_KIND_FOLDER; break;
        case tqzip::TEntryKind::Link: info->kind = TQZ_KIND_LINK; break;
    }
    return TQZ_OK;
}
