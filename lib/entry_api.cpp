// The archive level of the C API: an entry's bytes, read by pulling.

#include "lib/api_error.h"
#include "lib/decoder_refusal.h"
#include "lib/handles.h"
#include "lib/pull_decoder.h"
#include "lib/stored_pull.h"
#include "platform/file.h"
#include "platform/memory.h"
#include "unzip/decode/decoder_params.h"
#include "unzip/zip/local_record.h"

using namespace tqzip_api;

namespace {

// Moves Input to the entry's data: through its local header when the index
// is the central directory, straight to them otherwise.
void SeekEntryData(const tqz_archive& archive, const TIndexEntry& e, tqzip::TArchiveInput& input) {
    if (!archive.Index.ByDirectory) {
        if (!tqzip::SeekArchive(input, e.DataOffset)) throw TApiError{TQZ_ERR_IO};
        return;
    }
    const tqzip::TCentralDirectory& directory = archive.Index.Directory;
    const tqzip::TCentralRecord& central = directory.Records[e.Central];
    // The sum is unsigned and may wrap; it then comes out below the offset, which the first test
    // of reachable catches. With an offset of 100, 20 extra bytes and 1000 bytes of data, the
    // header is sought at 120.
    const uint64_t at = central.LocalHeaderOffset + static_cast<uint64_t>(directory.ExtraBytes);
    const bool reachable = at >= central.LocalHeaderOffset && at < static_cast<uint64_t>(input.Data->Size());
    tqzip::TLocalRecord local;
    // The local record is read only to move the input past it to the data. Its facts are dropped:
    // method, sizes and CRC stay those of the index.
    if (!reachable || !tqzip::SeekArchive(input, static_cast<int64_t>(at)) ||
        !tqzip::ReadLocalRecord(input, true, {}, [](const tqzip::TMessage&) {}, local))
        throw TApiError{TQZ_ERR_BAD_HEADER};
}

// Goes from cheap checks to real work: the refusal noted in the index, the folder case and the
// decoder's readiness come before the archive is opened again.
std::unique_ptr<tqz_entry> OpenEntry(const tqz_archive& archive, const TIndexEntry& e) {
    if (e.Refusal != TQZ_OK) throw TApiError{e.Refusal};
    auto entry = std::make_unique<tqz_entry>();
    // A folder goes out without a reading, which tqz_read answers with 0, the same as a good end.
    if (e.Attributes.Kind == tqzip::TEntryKind::Folder) return entry;
    const tqzip::TLocalHeader& header = e.Record.Header;
    auto decoder = std::make_unique<tqzip::TEntryDecoder>(tqzip::DecoderParamsOf(header, header.UncompressedSize, true));
    if (const int refusal = CodeOfReadiness(decoder->Readiness()); refusal != TQZ_OK) throw TApiError{refusal};
    // The entry gets its own data object, so several entries of one archive can be open at once,
    // each at its own position.
    entry->Data = archive.NewData();
    entry->Data->Open();
    if (platform::IOResult() != 0) throw TApiError{TQZ_ERR_IO};
    // A plain pointer to what the same entry owns, so Data must not be replaced while Input is in
    // use.
    entry->Input.Data = entry->Data.get();
    entry->Input.InBuffer = platform::AllocArray<uint8_t>(tqzip::InBufferSize);
    SeekEntryData(archive, e, entry->Input);
    TPullSetup setup;
    setup.CompressedSize = header.CompressedSize;
    setup.OutputCap = static_cast<uint64_t>(header.UncompressedSize);
    setup.Crc = e.Crc32;
    // A descriptor mismatch found by the walk does not stop the entry from opening; its output can
    // be read, and this code then stands in for a good end.
    setup.GoodEndStatus = e.GoodEndStatus;
    // A stored entry is copied without the decoder, which served only for the readiness check.
    if (header.Method == tqzip::method::Stored)
        entry->Decoding = std::make_unique<TStoredPull>(entry->Input, std::move(setup));
    else
        entry->Decoding = std::make_unique<TPullDecoder>(std::move(decoder), entry->Input, std::move(setup));
    return entry;
}

}  // namespace

extern "C" tqz_entry* tqz_entry_open(tqz_archive* archive, int64_t index, int* error) {
    if (archive == nullptr || index < 0 || static_cast<uint64_t>(index) >= archive->Index.Entries.size()) {
        SetError(error, TQZ_ERR_ARGUMENT);
        return nullptr;
    }
    try {
        std::unique_ptr<tqz_entry> entry = OpenEntry(*archive, archive->Index.Entries[static_cast<std::size_t>(index)]);
        SetError(error, TQZ_OK);
        return entry.release();
    } catch (...) {
        SetError(error, CodeOfCurrentException());
        return nullptr;
    }
}

extern "C" int64_t tqz_read(tqz_entry* entry, void* buffer, size_t capacity) {
    if (entry == nullptr || buffer == nullptr || capacity == 0) return TQZ_ERR_ARGUMENT;
    if (!entry->Decoding) return 0;
    try {
        // The fetch is empty because the input here reads the archive itself and has no host
        // callback to serve.
        return entry->Decoding->Read(static_cast<uint8_t*>(buffer), capacity, {});
    } catch (...) {
        return CodeOfCurrentException();
    }
}

// Destroys the entry with its input and data object; null does nothing.
extern "C" void tqz_entry_close(tqz_entry* entry) { const std::unique_ptr<tqz_entry> owned(entry); }
