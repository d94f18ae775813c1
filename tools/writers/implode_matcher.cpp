#include "tools/writers/implode_matcher.h"

#include <algorithm>
#include <limits>

namespace writers {

namespace {

constexpr uint32_t HashSize = 1u << 16;
// Candidates tried per position: enough to find the long matches of text
// without making megabytes slow.
constexpr int MaxChain = 128;
constexpr uint32_t NoPosition = std::numeric_limits<uint32_t>::max();

struct Match {
    uint32_t Length = 0;
    uint32_t Offset = 0;
};

// Hash chains over the first MinLength bytes of every position. The links
// live in a ring of twice the window, so a link is still intact whenever a
// search can reach its position.
class MatchFinder {
public:
    MatchFinder(const Bytes& data, uint32_t windowSize, uint32_t minLength, uint32_t maxLength)
        : data_(data), window_(windowSize), min_(minLength), max_(maxLength), head_(HashSize, NoPosition),
          prev_(2 * windowSize, NoPosition) {}

    void Insert(uint32_t pos) {
        if (pos + min_ > data_.size()) return;
        const uint32_t h = Hash(pos);
        prev_[pos % prev_.size()] = head_[h];
        head_[h] = pos;
    }

    // The longest match for Pos among the positions inserted so far; the
    // nearest one wins among equals.
    Match Longest(uint32_t pos) const {
        Match best;
        if (pos + min_ > data_.size()) return best;
        const uint32_t limit = std::min<uint32_t>(max_, static_cast<uint32_t>(data_.size()) - pos);
        uint32_t candidate = head_[Hash(pos)];
        for (int chain = 0; chain < MaxChain && candidate != NoPosition && pos - candidate <= window_; ++chain) {
            if (best.Length == 0 || data_[candidate + best.Length] == data_[pos + best.Length]) {
                uint32_t length = 0;
                while (length < limit && data_[candidate + length] == data_[pos + length]) ++length;
                if (length > best.Length) best = {length, pos - candidate};
                if (length == limit) break;
            }
            candidate = prev_[candidate % prev_.size()];
        }
        if (best.Length < min_) best = {};
        return best;
    }

private:
    uint32_t Hash(uint32_t pos) const {
        if (min_ == 2) return static_cast<uint32_t>(data_[pos] | data_[pos + 1] << 8);
        const uint32_t key = static_cast<uint32_t>(data_[pos] << 16 | data_[pos + 1] << 8 | data_[pos + 2]);
        return (key * 2654435761u) >> 16;
    }

    const Bytes& data_;
    uint32_t window_;
    uint32_t min_;
    uint32_t max_;
    std::vector<uint32_t> head_;
    std::vector<uint32_t> prev_;
};

}  // namespace

std::vector<ImplodeToken> FindImplodeMatches(const Bytes& data, uint32_t windowSize, uint32_t minLength,
                                             uint32_t maxLength) {
    std::vector<ImplodeToken> tokens;
    MatchFinder finder(data, windowSize, minLength, maxLength);
    const uint32_t size = static_cast<uint32_t>(data.size());
    uint32_t pos = 0;
    Match current = finder.Longest(pos);
    while (pos < size) {
        finder.Insert(pos);
        if (current.Length > 0) {
            // A longer match one byte later is worth a literal first.
            if (current.Length < maxLength && pos + 1 < size) {
                const Match next = finder.Longest(pos + 1);
                if (next.Length > current.Length) {
                    tokens.push_back({0, data[pos]});
                    ++pos;
                    current = next;
                    continue;
                }
            }
            tokens.push_back({static_cast<uint16_t>(current.Length), static_cast<uint16_t>(current.Offset)});
            for (uint32_t p = pos + 1; p < pos + current.Length; ++p) finder.Insert(p);
            pos += current.Length;
        } else {
            tokens.push_back({0, data[pos]});
            ++pos;
        }
        current = finder.Longest(pos);
    }
    return tokens;
}

}  // namespace writers
