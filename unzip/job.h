// The state of one extraction run, and the record layout it reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "file.h"
#include "memory.h"
#include "tqZip.h"

// Sizes of the two buffers of a run: one refill of the archive input, one
// write of the output.
constexpr int32_t InBufferSize = 8192;
constexpr int32_t OutBufferSize = 8192;
// The most file specifications a command may hold; later ones are dropped.
constexpr int MaxFileSpecs = 20;
// The longest entry name kept; the rest of a longer name is consumed.
constexpr int MaxNameLength = 255;

// Record signatures, as little-endian numbers.
constexpr uint32_t LocalHeaderSignature = 0x04034B50;
constexpr uint32_t CentralHeaderSignature = 0x02014B50;

// The 26 bytes of a local header that follow its signature.
struct TLocalHeader {
    uint16_t VersionNeeded;     // not consulted
    uint16_t Flags;             // general-purpose bits; only the imploding decoder reads them
    uint16_t Method;            // compression method: selects the decoder
    uint16_t ModTime;           // DOS time: low half of the output file's date-time
    uint16_t ModDate;           // DOS date: high half of the output file's date-time
    uint32_t Crc32;             // CRC-32 of the uncompressed data
    int32_t CompressedSize;     // bytes of compressed data, handled as signed
    int32_t UncompressedSize;   // bytes of output; the end test of some decoders
    uint16_t NameLength;        // bytes of the name
    uint16_t ExtraLength;       // bytes of the extra field
};
constexpr int LocalHeaderSize = 26;

struct TUnzipJob {
    // The request, set by ParseCommand.
    TUnZip* Component = nullptr;            // fires OnError and OnProgress
    std::string ArchiveName;                // token 1 in upper case, ".ZIP" added when it has no dot
    std::string DestDir;                    // prefix of every output path: empty or ending in "\"
    std::array<std::string, MaxFileSpecs + 1> FileSpecs;  // 1-based; trimmed, without a trailing "\"
    uint16_t FileSpecCount = 0;             // FileSpecs in use, 1 to 20 once parsed
    platform::HeapArray<uint8_t> InBuffer;  // archive input, InBufferSize bytes
    platform::HeapArray<uint8_t> OutBuffer; // entry output, OutBufferSize bytes

    // Archive input, running on across entries.
    platform::File ArchiveFile;             // the archive, open for reading
    int32_t InCount = 0;                    // bytes the last refill put into InBuffer
    uint16_t InPos = 1;                     // 1-based next unread byte; > InCount: used up
    bool EndOfArchive = false;              // a refill got nothing, or the central directory was met

    // The current entry.
    TLocalHeader Header{};                  // its local header
    std::string EntryName;                  // its name as stored, at most MaxNameLength bytes
    int32_t CompressedLeft = 0;             // compressed bytes not yet consumed
    int32_t BytesOut = 0;                   // bytes output so far
    uint32_t RunningCrc = 0;                // CRC-32 register over the output
    platform::File OutFile;                 // the output file, open while the entry is extracted
    uint16_t OutPos = 1;                    // 1-based place of the next byte in OutBuffer; 1: empty
    uint16_t CrcPos = 1;                    // 1-based place in OutBuffer up to which RunningCrc is settled

    // Bit reader.
    bool LoadFirstByte = true;              // the next ReadBits first loads the entry's first byte
    uint8_t BitBuffer = 0;                  // unread bits of the current byte, right-aligned
    uint8_t BitCount = 0;                   // unread bits in BitBuffer; 0 once the data has run out

    // Sliding window of unreducing and exploding, obtained per entry by the decoder.
    platform::HeapArray<uint8_t> Window;    // ring of the last WindowSize output bytes
    uint16_t WindowSize = 0;                // 4096 or 8192
    uint16_t WindowPos = 0;                 // where the next output byte is stored
    uint8_t ExpandState = 0;                // unreducing's escape state machine; cleared with the window
};
