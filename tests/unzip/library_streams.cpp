/*
 * Compresses test data in memory, each method in one call to its library, and frames such data as
 * a local record with its sizes behind it. The encoders share one pattern: size the buffer for the
 * worst case, let the library report how much it wrote, then cut the buffer to that. LZMA and xz
 * take their settings from the same preset with a reduced dictionary. The framing takes compressed
 * data and original separately, so data altered in between still get the original's CRC.
 */
#include "tests/unzip/library_streams.h"

#include <bzlib.h>
#include <gtest/gtest.h>
#include <lzma.h>
#include <zstd.h>

namespace library_streams {

namespace {

// A small dictionary: the tests' data are small, and so is the decoder's memory.
lzma_options_lzma SmallDictionary() {
    lzma_options_lzma options{};
    // The preset call returns true on failure. It fills the whole structure, so the dictionary
    // size has to be set after it.
    EXPECT_FALSE(lzma_lzma_preset(&options, 6));
    options.dict_size = 1 << 16;
    return options;
}

}  // namespace

Bytes Bzip2Of(const Bytes& data) {
    Bytes out(data.size() + data.size() / 100 + 600);
    auto size = static_cast<unsigned>(out.size());
    // Blocks of 100 000 bytes: the least memory for the decoder.
    EXPECT_EQ(BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &size,
                                       const_cast<char*>(reinterpret_cast<const char*>(data.data())),
                                       static_cast<unsigned>(data.size()), 1, 0, 0),
              BZ_OK);
    out.resize(size);
    return out;
}

Bytes LzmaEntryDataOf(const Bytes& data, bool endMarker) {
    lzma_options_lzma options = SmallDictionary();
    options.ext_flags = endMarker ? LZMA_LZMA1EXT_ALLOW_EOPM : 0;
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    // The header: the version of the writer (any), the size of the
    // properties, then the properties themselves.
    const uint32_t dict = options.dict_size;
    // The raw encoder writes no header, so these bytes must repeat the settings it is given. With
    // lc 3, lp 0 and pb 2 the properties byte is (2 * 5 + 0) * 9 + 3 = 93; the dictionary of 65536
    // follows as 0, 0, 1, 0.
    Bytes out = {0x10, 0x02, 5, 0, static_cast<uint8_t>((options.pb * 5 + options.lp) * 9 + options.lc),
                 static_cast<uint8_t>(dict), static_cast<uint8_t>(dict >> 8), static_cast<uint8_t>(dict >> 16),
                 static_cast<uint8_t>(dict >> 24)};
    const std::size_t header = out.size();
    out.resize(header + data.size() + data.size() / 2 + 64);
    // Starting at 9 makes the encoder append after the header, and leaves the total length here.
    std::size_t pos = header;
    EXPECT_EQ(lzma_raw_buffer_encode(filters, nullptr, data.data(), data.size(), out.data(), &pos, out.size()), LZMA_OK);
    out.resize(pos);
    return out;
}

Bytes ZstdOf(const Bytes& data) {
    Bytes out(ZSTD_compressBound(data.size()));
    const std::size_t size = ZSTD_compress(out.data(), out.size(), data.data(), data.size(), 19);
    EXPECT_FALSE(ZSTD_isError(size));
    out.resize(size);
    return out;
}

Bytes XzOf(const Bytes& data) {
    lzma_options_lzma options = SmallDictionary();
    lzma_filter filters[] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    Bytes out(lzma_stream_buffer_bound(data.size()));
    std::size_t pos = 0;
    EXPECT_EQ(lzma_stream_buffer_encode(filters, LZMA_CHECK_CRC64, nullptr, data.data(),
                                        data.size(), out.data(), &pos, out.size()),
              LZMA_OK);
    out.resize(pos);
    return out;
}

Bytes PipedRecord(const std::string& name, uint16_t method, uint16_t flags, const Bytes& data, const Bytes& original) {
    Bytes r;
    writers::PutLittleEndian(r, 0x04034B50, 4);
    writers::PutLittleEndian(r, 20, 2);
    writers::PutLittleEndian(r, flags | 0x08, 2);
    writers::PutLittleEndian(r, method, 2);
    // These 16 bytes bring the fixed part to 30, where the name starts.
    for (int field = 0; field < 4; ++field) writers::PutLittleEndian(r, 0, 4);  // date and time, CRC, sizes
    writers::PutLittleEndian(r, name.size(), 2);
    writers::PutLittleEndian(r, 0, 2);
    r.insert(r.end(), name.begin(), name.end());
    r.insert(r.end(), data.begin(), data.end());
    writers::PutLittleEndian(r, 0x08074B50, 4);
    writers::PutLittleEndian(r, writers::Crc32Of(original), 4);
    writers::PutLittleEndian(r, data.size(), 4);
    writers::PutLittleEndian(r, original.size(), 4);
    return r;
}

}  // namespace library_streams
