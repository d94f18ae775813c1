// Reducing (methods 2 to 5): the symbols of the escape layer are coded with
// follower sets, one per preceding symbol, chosen from the data so that the
// whole stream is as short as this scheme allows.
#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/writers/bit_writer.h"
#include "tools/writers/legacy_methods.h"
#include "tools/writers/reduce_symbols.h"

namespace writers {

namespace {

constexpr int MaxFollowers = 32;
constexpr int SymbolBits = 8;
constexpr int CountBits = 6;

// Width of a follower index for a set of N (1 to 32) followers.
int IndexBits(int n) {
    int bits = 1;
    while ((1 << bits) < n) ++bits;
    return bits;
}

using Counts = std::array<uint32_t, 256>;

// The followers worth a place in the set of one context: the most frequent
// symbols, as many as make the set's description plus the coding of its
// context's symbols shortest. An empty set codes every symbol in 8 bits;
// otherwise a symbol costs a flag bit and either an index or 8 bits.
std::vector<uint8_t> ChooseFollowers(const Counts& counts) {
    std::vector<uint8_t> order(256);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](uint8_t a, uint8_t b) { return counts[a] > counts[b]; });
    const uint64_t total = std::accumulate(counts.begin(), counts.end(), uint64_t{0});

    uint64_t bestCost = total * SymbolBits;
    int bestSize = 0;
    uint64_t covered = 0;
    for (int n = 1; n <= MaxFollowers && counts[order[static_cast<std::size_t>(n - 1)]] > 0; ++n) {
        covered += counts[order[static_cast<std::size_t>(n - 1)]];
        const uint64_t cost = static_cast<uint64_t>(n) * SymbolBits + covered * (1 + IndexBits(n)) +
                              (total - covered) * (1 + SymbolBits);
        if (cost < bestCost) {
            bestCost = cost;
            bestSize = n;
        }
    }
    return {order.begin(), order.begin() + bestSize};
}

}  // namespace

Bytes Reduce(const Bytes& data, int factor) {
    if (factor < 1 || factor > 4) throw std::invalid_argument("reduce factor " + std::to_string(factor));
    const Bytes symbols = reduce::EscapeSymbols(data, factor);

    // The context of a symbol is the symbol before it; the first has 0.
    std::vector<Counts> counts(256, Counts{});
    uint8_t previous = 0;
    for (uint8_t s : symbols) {
        ++counts[previous][s];
        previous = s;
    }

    std::vector<std::vector<uint8_t>> sets(256);
    // Place of each symbol in each set, or -1.
    std::vector<std::array<int, 256>> places(256);
    for (int c = 0; c < 256; ++c) {
        sets[c] = ChooseFollowers(counts[c]);
        places[c].fill(-1);
        for (std::size_t k = 0; k < sets[c].size(); ++k) places[c][sets[c][k]] = static_cast<int>(k);
    }

    BitWriter bits;
    for (int c = 255; c >= 0; --c) {
        bits.Put(static_cast<uint32_t>(sets[c].size()), CountBits);
        for (uint8_t f : sets[c]) bits.Put(f, SymbolBits);
    }
    previous = 0;
    for (uint8_t s : symbols) {
        const std::size_t size = sets[previous].size();
        const int place = places[previous][s];
        if (size == 0) {
            bits.Put(s, SymbolBits);
        } else if (place >= 0) {
            bits.Put(0, 1);
            bits.Put(static_cast<uint32_t>(place), IndexBits(static_cast<int>(size)));
        } else {
            bits.Put(1, 1);
            bits.Put(s, SymbolBits);
        }
        previous = s;
    }
    return bits.Finish();
}

}  // namespace writers
