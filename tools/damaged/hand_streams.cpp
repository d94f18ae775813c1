#include "tools/damaged/hand_streams.h"

#include "tools/writers/bit_writer.h"

namespace damaged {

namespace {

using writers::BitWriter;

// Shrunk codes start 9 bits wide; the escape 256 with sub-code 1 widens
// them by one bit.
class ShrunkCodes {
public:
    ShrunkCodes& Code(uint32_t code) {
        out_.Put(code, width_);
        return *this;
    }
    ShrunkCodes& Widen() {
        Code(256).Code(1);
        ++width_;
        return *this;
    }
    Bytes Finish() { return out_.Finish(); }

private:
    BitWriter out_;
    int width_ = 9;
};

// A tree code goes out from its most significant bit.
void PutTreeCode(BitWriter& out, uint32_t code, int length) {
    for (int k = length - 1; k >= 0; --k) out.Put(code >> k & 1, 1);
}

void PutBytes(BitWriter& out, const Bytes& bytes) {
    for (uint8_t b : bytes) out.Put(b, 8);
}

// 64 lengths of 6 bits.
const Bytes SixBitDescription = {0x03, 0xF5, 0xF5, 0xF5, 0xF5};
// 64 lengths of 6 bits and 16 of 7 bits. The codes are counted out from the
// longest length and highest symbol: symbols 79 down to 64 take the 7-bit
// codes 0 to 15 (the first 6-bit prefixes 0 to 7), and the count of 6-bit
// codes then runs on from 8 past 63 and wraps: symbol s has the code
// (71 - s) mod 64.
const Bytes EightyLengthsDescription = {0x04, 0xF5, 0xF5, 0xF5, 0xF5, 0xF6};
uint32_t EightyLengthsCode(uint32_t symbol) { return (71 - symbol) % 64; }

// Reduced data opens with the follower sets, set 255 first: a 6-bit count
// each, then that many 8-bit followers. Every set but set 0 is empty here.
void PutFollowerSets(BitWriter& out, const Bytes& setZero) {
    for (int s = 255; s > 0; --s) out.Put(0, 6);
    out.Put(static_cast<uint32_t>(setZero.size()), 6);
    PutBytes(out, setZero);
}

}  // namespace

Bytes ShrunkPast13Bits() {
    return ShrunkCodes().Code('A').Widen().Widen().Widen().Widen().Widen().Code(9000).Code('B').Code('C').Finish();
}

Bytes ImplodedOverlongDescriptions() {
    BitWriter out;
    PutBytes(out, EightyLengthsDescription);  // length tree
    PutBytes(out, EightyLengthsDescription);  // distance tree
    for (int k = 0; k < 3; ++k) {
        out.Put(1, 1);
        out.Put('A', 8);
    }
    out.Put(0, 1);
    out.Put(0, 6);                // low distance bits
    PutTreeCode(out, EightyLengthsCode(0), 6);  // distance symbol 0
    PutTreeCode(out, EightyLengthsCode(1), 6);  // length symbol 1: 1 + 2 bytes
    return out.Finish();
}

Bytes ReducedOversizedFollowerSet() {
    constexpr int IndexBitsOf63 = 6;
    BitWriter out;
    Bytes followers;
    for (int k = 0; k < 63; ++k) followers.push_back(static_cast<uint8_t>(0x41 + k));
    PutFollowerSets(out, followers);
    // After symbol 0: a flag 0 and a follower index.
    out.Put(0, 1);
    out.Put(1, IndexBitsOf63);
    // After 'B', whose set is empty: a plain symbol, no flag.
    out.Put(0x00, 8);
    out.Put(0, 1);
    out.Put(40, IndexBitsOf63);
    out.Put(0, 1);
    out.Put(2, IndexBitsOf63);
    return out.Finish();
}

Bytes ImplodedTreesOnly() {
    BitWriter out;
    PutBytes(out, SixBitDescription);  // length tree
    PutBytes(out, SixBitDescription);  // distance tree
    return out.Finish();
}

Bytes ReducedSetsOnly() {
    BitWriter out;
    PutFollowerSets(out, {});
    return out.Finish();
}

}  // namespace damaged
