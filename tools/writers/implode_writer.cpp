// Imploding: LZ77 over a 4096- or 8192-byte window, its literals, lengths
// and distances coded with trees whose descriptions head the data.
#include <algorithm>

#include "tools/writers/bit_writer.h"
#include "tools/writers/implode_codes.h"
#include "tools/writers/implode_matcher.h"
#include "tools/writers/legacy_methods.h"

namespace writers {

namespace {

constexpr uint16_t LargeWindowFlag = 0x0002;
constexpr uint16_t LiteralTreeFlag = 0x0004;
// Length codes 0 to 62 stand for themselves; 63 is followed by 8 raw bits
// that are added to it.
constexpr uint32_t LengthEscape = 63;
constexpr uint32_t LengthExtraMax = 255;
constexpr std::size_t LengthCodes = 64;
constexpr std::size_t DistanceCodes = 64;
constexpr std::size_t Literals = 256;

void PutCode(BitWriter& out, const ImplodeCode& code) { out.Put(code.Bits, code.Length); }

struct Variant {
    uint32_t WindowSize;
    int LowDistanceBits;  // raw low bits of the distance; the upper six are coded
    bool LiteralTree;
    uint32_t MinLength;
};

Variant VariantOf(uint16_t flags) {
    const bool large = (flags & LargeWindowFlag) != 0;
    const bool literalTree = (flags & LiteralTreeFlag) != 0;
    return {large ? 8192u : 4096u, large ? 7 : 6, literalTree, literalTree ? 3u : 2u};
}

// A match's length code and extra bits.
uint32_t LengthCode(const Variant& v, uint32_t length) { return std::min(length - v.MinLength, LengthEscape); }

struct Trees {
    std::vector<ImplodeCode> Literal;
    std::vector<ImplodeCode> Length;
    std::vector<ImplodeCode> Distance;
    Bytes Descriptions;
};

Trees BuildTrees(const Variant& v, const std::vector<ImplodeToken>& tokens) {
    std::vector<uint64_t> literalCounts(Literals, 0);
    std::vector<uint64_t> lengthCounts(LengthCodes, 0);
    std::vector<uint64_t> distanceCounts(DistanceCodes, 0);
    for (const ImplodeToken& t : tokens) {
        if (t.Length == 0) {
            ++literalCounts[t.Value];
        } else {
            ++lengthCounts[LengthCode(v, t.Length)];
            ++distanceCounts[static_cast<uint32_t>(t.Value - 1) >> v.LowDistanceBits];
        }
    }
    // The descriptions go in the order the decoder reads them.
    Trees trees;
    auto add = [&trees](const std::vector<uint64_t>& counts, std::vector<ImplodeCode>& codes) {
        const std::vector<uint8_t> lengths = LimitedCodeLengths(counts, MaxImplodeCodeLength);
        codes = ImplodeCodes(lengths);
        const Bytes description = TreeDescription(lengths);
        trees.Descriptions.insert(trees.Descriptions.end(), description.begin(), description.end());
    };
    if (v.LiteralTree) add(literalCounts, trees.Literal);
    add(lengthCounts, trees.Length);
    add(distanceCounts, trees.Distance);
    return trees;
}

}  // namespace

Bytes Implode(const Bytes& data, uint16_t flags) {
    const Variant v = VariantOf(flags);
    const uint32_t maxLength = v.MinLength + LengthEscape + LengthExtraMax;
    const std::vector<ImplodeToken> tokens = FindImplodeMatches(data, v.WindowSize, v.MinLength, maxLength);
    const Trees trees = BuildTrees(v, tokens);

    BitWriter out;
    for (uint8_t b : trees.Descriptions) out.Put(b, 8);
    for (const ImplodeToken& t : tokens) {
        if (t.Length == 0) {
            out.Put(1, 1);
            if (v.LiteralTree) PutCode(out, trees.Literal[t.Value]);
            else out.Put(t.Value, 8);
            continue;
        }
        // The stored distance is the offset - 1: its raw low bits first,
        // then the code of its upper six bits, then the length.
        const uint32_t distance = t.Value - 1u;
        out.Put(0, 1);
        out.Put(distance, v.LowDistanceBits);
        PutCode(out, trees.Distance[distance >> v.LowDistanceBits]);
        const uint32_t code = LengthCode(v, t.Length);
        PutCode(out, trees.Length[code]);
        if (code == LengthEscape) out.Put(t.Length - v.MinLength - LengthEscape, 8);
    }
    return out.Finish();
}

}  // namespace writers
