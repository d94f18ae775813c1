// Whole archives through the C API: the index opened from memory, every
// entry's facts taken and its bytes read in 64 KiB pieces, up to 256 KiB of
// output per input, past which the entries are closed before their end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tqzip/tqzip.h"

namespace {

constexpr int64_t MaxOutput = 256 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int status = TQZ_OK;
    tqz_archive* archive = tqz_open_memory(data, size, &status);
    if (archive == nullptr) return 0;
    std::vector<uint8_t> piece(64 * 1024);
    int64_t output = 0;
    for (int64_t i = 0; i < tqz_entry_count(archive) && output < MaxOutput; ++i) {
        tqz_info info;
        if (tqz_entry_info(archive, i, &info) != TQZ_OK || info.name == nullptr) __builtin_trap();
        tqz_entry* entry = tqz_entry_open(archive, i, &status);
        if (entry == nullptr) continue;
        int64_t got;
        while (output < MaxOutput && (got = tqz_read(entry, piece.data(), piece.size())) > 0) {
            if (static_cast<uint64_t>(got) > info.uncompressed_size) __builtin_trap();
            output += got;
        }
        tqz_entry_close(entry);
    }
    tqz_close(archive);
    return 0;
}
