#include "tools/writers/reduce_symbols.h"

#include <algorithm>
#include <vector>

namespace writers::reduce {

namespace {

// A match copies its length field plus 3 bytes.
constexpr int MinMatchLength = 3;
// Positions are found through chains of earlier positions with the same
// three leading bytes; the walk along a chain is cut short to bound the time.
constexpr int HashBits = 14;
constexpr int MaxChainSteps = 256;

// What one compression factor allows.
struct Limits {
    int LengthMask;     // the length bits of the byte after the escape
    int DistanceShift;  // where the high distance bits start in that byte
    int MaxLength;      // a length field of LengthMask plus an extra byte of 255
    int MaxDistance;    // 256 times 2 to the factor
};

Limits LimitsOf(int factor) {
    const int mask = 0xFF >> factor;
    return {mask, 8 - factor, MinMatchLength + mask + 0xFF, 256 << factor};
}

struct Match {
    int Length = 0;
    int Distance = 0;
};

class MatchFinder {
public:
    MatchFinder(const Bytes& data, const Limits& limits)
        : data_(data), limits_(limits), head_(std::size_t{1} << HashBits, -1), previous_(data.size(), -1) {}

    // Makes Pos a candidate for later matches.
    void Insert(std::size_t pos) {
        if (pos + MinMatchLength > data_.size()) return;
        const uint32_t h = HashAt(pos);
        previous_[pos] = head_[h];
        head_[h] = static_cast<int32_t>(pos);
    }

    // The longest earlier match for the bytes at Pos, the nearest among
    // equals; Length 0 when there is none.
    Match Longest(std::size_t pos) const {
        Match best;
        if (pos + MinMatchLength > data_.size()) return best;
        const std::size_t limit = std::min<std::size_t>(static_cast<std::size_t>(limits_.MaxLength), data_.size() - pos);
        int32_t candidate = head_[HashAt(pos)];
        for (int steps = 0; candidate >= 0 && steps < MaxChainSteps; ++steps) {
            const std::size_t from = static_cast<std::size_t>(candidate);
            if (pos - from > static_cast<std::size_t>(limits_.MaxDistance)) break;
            std::size_t length = 0;
            while (length < limit && data_[from + length] == data_[pos + length]) ++length;
            if (static_cast<int>(length) > best.Length) {
                best = {static_cast<int>(length), static_cast<int>(pos - from)};
                if (length == limit) break;
            }
            candidate = previous_[from];
        }
        return best;
    }

private:
    uint32_t HashAt(std::size_t pos) const {
        const uint32_t key = static_cast<uint32_t>(data_[pos]) << 16 | static_cast<uint32_t>(data_[pos + 1]) << 8 |
                             data_[pos + 2];
        return (key * 2654435761u) >> (32 - HashBits);
    }

    const Bytes& data_;
    Limits limits_;
    std::vector<int32_t> head_;
    std::vector<int32_t> previous_;
};

// The byte after the escape must not be 0, which would make the pair a
// literal 144. It is 0 exactly for a match of 3 bytes (length field 0) whose
// distance has no high bits (1 to 256): such a match is written as literals.
bool Encodable(const Match& m) {
    return m.Length > MinMatchLength || (m.Length == MinMatchLength && m.Distance > 256);
}

void PutLiteral(Bytes& symbols, uint8_t b) {
    symbols.push_back(b);
    if (b == EscapeByte) symbols.push_back(0);
}

// Escape; length bits with the high distance bits above them; the extra
// length byte when the length bits are all ones; the low distance byte.
void PutMatch(Bytes& symbols, const Match& m, const Limits& limits) {
    const int lengthField = m.Length - MinMatchLength;
    const int high = (m.Distance - 1) >> 8;
    const int lengthBits = std::min(lengthField, limits.LengthMask);
    symbols.push_back(EscapeByte);
    symbols.push_back(static_cast<uint8_t>(high << limits.DistanceShift | lengthBits));
    if (lengthBits == limits.LengthMask) symbols.push_back(static_cast<uint8_t>(lengthField - limits.LengthMask));
    symbols.push_back(static_cast<uint8_t>((m.Distance - 1) & 0xFF));
}

}  // namespace

Bytes EscapeSymbols(const Bytes& data, int factor) {
    const Limits limits = LimitsOf(factor);
    MatchFinder finder(data, limits);
    Bytes symbols;
    std::size_t pos = 0;
    while (pos < data.size()) {
        const Match m = finder.Longest(pos);
        if (!Encodable(m)) {
            PutLiteral(symbols, data[pos]);
            finder.Insert(pos++);
            continue;
        }
        PutMatch(symbols, m, limits);
        for (int k = 0; k < m.Length; ++k) finder.Insert(pos++);
    }
    return symbols;
}

}  // namespace writers::reduce
