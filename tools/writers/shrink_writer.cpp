// Shrinking: LZW whose codes start at 9 bits and widen, up to 13, when the
// compressor says so (escape 256 then 1), and whose table, once full, is
// partially cleared (escape 256 then 2): every code that is no prefix of
// another is freed, and the freed codes are reused lowest first.
//
// The decoder adds one code for every code it reads after the first: the
// previous string followed by the first byte of the current one. This
// writer keeps an exact copy of the decoder's table, free list included,
// so that both hand out the same code for the same string.
//
// A code added with a free prefix stands for whatever string the prefix is
// given when it is handed out again. The writer reaches such a code only
// through its prefix, so only once the prefix is back in its table; the
// decoder, one code behind, may then meet the prefix in a chain as the code
// it is about to add.
#include <array>
#include <vector>

#include "tools/writers/bit_writer.h"
#include "tools/writers/legacy_methods.h"

namespace writers {

namespace {

constexpr int CodeCount = 8192;          // 13-bit codes
constexpr int EscapeCode = 256;
constexpr int FirstFree = 257;           // the first code that names a longer string
constexpr int InitialWidth = 9;
constexpr int MaxWidth = 13;
constexpr int WidenSubCode = 1;
constexpr int PartialClearSubCode = 2;
constexpr int16_t Unused = -1;

class Shrinker {
public:
    explicit Shrinker(ShrinkClearing clearing) : clearing_(clearing), child_(static_cast<std::size_t>(CodeCount) * 256, 0) {
        for (int code = 0; code < CodeCount; ++code) node_[code] = {Unused, 0, 0};
        for (int k = 0; k < CodeCount - FirstFree; ++k) freeCodes_[k] = static_cast<uint16_t>(FirstFree + k);
    }

    ShrunkStream Run(const Bytes& data) {
        if (data.empty()) return {{}, 0};
        int current = data[0];
        for (std::size_t k = 1; k < data.size(); ++k) {
            const uint8_t next = data[k];
            const uint16_t longer = Extends() ? child_[Key(current, next)] : 0;
            if (longer != 0) {
                current = longer;
                continue;
            }
            Emit(current);
            // The decoder adds the code for current + next after it has read
            // the next code, so a clear that comes between them goes first.
            if (Full() && MayClearAfter(current)) {
                EmitEscape(PartialClearSubCode);
                ClearLeaves();
            }
            if (!Full()) {
                const uint16_t added = Add(current, next);
                child_[Key(current, next)] = added;
                lastAdded_ = added;
                // The new code may be the very next one emitted, so the width
                // grows as soon as a code no longer fits.
                if (added >= (1 << width_) && width_ < MaxWidth) {
                    EmitEscape(WidenSubCode);
                    ++width_;
                }
            }
            current = next;
        }
        Emit(current);
        return {out_.Finish(), chainsThroughNextCode_};
    }

private:
    struct Node {
        int16_t Prefix;
        uint8_t Suffix;
        uint16_t Children;
    };

    static std::size_t Key(int prefix, uint8_t suffix) { return static_cast<std::size_t>(prefix) * 256 + suffix; }

    // Writes Code. The decoder reads it while the code added here since the
    // last code emitted is the one it is about to add; a chain that runs
    // through that code below Code itself is counted.
    void Emit(int code) {
        if (code != lastAdded_)
            for (int link = node_[code].Prefix; link >= FirstFree; link = node_[link].Prefix)
                if (link == lastAdded_) ++chainsThroughNextCode_;
        out_.Put(static_cast<uint32_t>(code), width_);
        lastAdded_ = Unused;
    }

    void EmitEscape(int subCode) {
        out_.Put(EscapeCode, width_);
        out_.Put(static_cast<uint32_t>(subCode), width_);
    }

    bool Full() const { return freeIndex_ >= CodeCount; }

    // Clearing after a literal, the string in hand stays a single byte while
    // the table is full, so the code emitted before the clear is a literal,
    // which no clear frees.
    bool Extends() const { return clearing_ == ShrinkClearing::AfterTheCodeInHand || !Full(); }

    // Clearing after the code in hand, a clear that frees that code hangs the
    // next code added from it. The new code is the lowest code freed; were
    // that the code in hand itself, it would hang from itself, a chain
    // without end. The clear then waits, with the table full, for a later
    // code.
    bool MayClearAfter(int code) const {
        if (code < FirstFree || node_[code].Children != 0) return true;
        for (int lower = FirstFree; lower < code; ++lower)
            if (node_[lower].Children == 0) return true;
        return false;
    }

    // Mirrors the decoder, which keeps the children of a free code that a
    // code added after a clear hangs from. Assumes a free code is left.
    uint16_t Add(int prefix, uint8_t suffix) {
        const uint16_t code = freeCodes_[freeIndex_ - FirstFree];
        ++freeIndex_;
        node_[code].Prefix = static_cast<int16_t>(prefix);
        node_[code].Suffix = suffix;
        ++node_[prefix].Children;
        return code;
    }

    // Frees the codes that have no children (leaves, and codes free
    // already); the free list then holds them in ascending order at its end.
    void ClearLeaves() {
        std::vector<uint16_t> freed;
        for (int code = FirstFree; code < CodeCount; ++code)
            if (node_[code].Children == 0) freed.push_back(static_cast<uint16_t>(code));
        for (uint16_t code : freed) {
            Node& n = node_[code];
            if (n.Prefix != Unused) {
                --node_[n.Prefix].Children;
                uint16_t& entry = child_[Key(n.Prefix, n.Suffix)];
                if (entry == code) entry = 0;
            }
            n = {Unused, 0, 0};
        }
        freeIndex_ = static_cast<int>(CodeCount - freed.size());
        for (std::size_t k = 0; k < freed.size(); ++k) freeCodes_[freeIndex_ - FirstFree + k] = freed[k];
    }

    ShrinkClearing clearing_;
    int lastAdded_ = Unused;  // the code added since the last code emitted
    int chainsThroughNextCode_ = 0;
    // The last byte is filled up with zero bits, fewer than a code's width,
    // so the decoder finds no further code in them.
    BitWriter out_;
    int width_ = InitialWidth;
    std::array<Node, CodeCount> node_;
    std::array<uint16_t, CodeCount - FirstFree> freeCodes_;
    int freeIndex_ = FirstFree;
    // The code of prefix + byte that the writer may emit, by Key; 0 for none
    // (no string code is 0).
    std::vector<uint16_t> child_;
};

}  // namespace

Bytes Shrink(const Bytes& data, ShrinkClearing clearing) { return Shrinker(clearing).Run(data).Data; }

ShrunkStream ShrinkCounting(const Bytes& data, ShrinkClearing clearing) { return Shrinker(clearing).Run(data); }

}  // namespace writers
