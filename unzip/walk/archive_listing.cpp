/*
 * Turns an entry's method number and flag bits into a short label, and its two sizes into a saving
 * in tenths of a percent.
 */
#include "unzip/walk/archive_listing.h"

#include <cmath>
#include <cstdio>

namespace tqzip {

std::string MethodLabel(const TLocalHeader& Header) {
    const uint16_t m = Header.Method;
    if (m == method::Stored) return "Stored";
    if (m == method::Shrunk) return "Shrunk";
    // The factor is the method number less one: method 2 gives "Reduce:1" and method 5 "Reduce:4".
    if (m >= method::ReducedFirst && m <= method::ReducedLast) return "Reduce:" + std::to_string(m - 1);
    if (m == method::Imploded) {
        const bool large = Header.Flags & flag::ImplodeLargeWindow;
        const bool literals = Header.Flags & flag::ImplodeLiteralTree;
        return std::string("Implode:") + (large ? "8K" : "4K") + (literals ? "3T" : "2T");
    }
    switch (m) {
        case method::Deflated: return "Deflate";
        case method::Bzip2: return "BZip2";
        case method::Lzma: return "LZMA";
        case method::Zstd: return "Zstd";
        case method::Xz: return "XZ";
        default: break;
    }
    // A 16-bit number has at most five digits, so "Unk:65535" and its closing zero take 10 of the
    // 12 bytes.
    char label[12];
    std::snprintf(label, sizeof label, "Unk:%03u", static_cast<unsigned>(m));
    return label;
}

int CompressionPermille(uint64_t Uncompressed, uint64_t Compressed) {
    if (Uncompressed == 0) return 0;
    // Sizes 1000 and 250 give 750; 1000 and 1100 give -100.
    return static_cast<int>(
        std::lround(1000.0 * (1.0 - static_cast<double>(Compressed) / static_cast<double>(Uncompressed))));
}

}  // namespace tqzip
