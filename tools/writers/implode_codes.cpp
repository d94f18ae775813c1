#include "tools/writers/implode_codes.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace writers {

namespace {

// An item of package-merge: a symbol, or a package of two earlier items.
struct Item {
    uint64_t Weight;
    int Symbol;  // -1 for a package
    int Left;
    int Right;
};

// Weights that keep the order of the counts and give the symbols that never
// occur a weight below any that does, so they take the longest codes.
uint64_t WeightOf(uint64_t count, std::size_t symbols) { return count * (symbols + 1) + 1; }

void CountLeaves(const std::vector<Item>& items, int index, std::vector<uint8_t>& lengths) {
    const Item& item = items[static_cast<std::size_t>(index)];
    if (item.Symbol >= 0) {
        ++lengths[static_cast<std::size_t>(item.Symbol)];
        return;
    }
    CountLeaves(items, item.Left, lengths);
    CountLeaves(items, item.Right, lengths);
}

uint16_t Reversed(uint16_t code, int length) {
    uint16_t out = 0;
    for (int k = 0; k < length; ++k) out = static_cast<uint16_t>(out << 1 | ((code >> k) & 1));
    return out;
}

}  // namespace

std::vector<uint8_t> LimitedCodeLengths(const std::vector<uint64_t>& counts, int maxLength) {
    const std::size_t n = counts.size();
    if (n < 2 || n > (std::size_t{1} << maxLength)) throw std::invalid_argument("no code of that many symbols");
    std::vector<Item> items;
    std::vector<int> leaves(n);
    std::iota(leaves.begin(), leaves.end(), 0);
    std::stable_sort(leaves.begin(), leaves.end(), [&](int a, int b) {
        return counts[static_cast<std::size_t>(a)] < counts[static_cast<std::size_t>(b)];
    });
    for (int& leaf : leaves) {
        items.push_back({WeightOf(counts[static_cast<std::size_t>(leaf)], n), leaf, -1, -1});
        leaf = static_cast<int>(items.size()) - 1;
    }
    auto lighter = [&](int a, int b) {
        return items[static_cast<std::size_t>(a)].Weight < items[static_cast<std::size_t>(b)].Weight;
    };

    // Each round pairs the cheapest items into packages one level deeper and
    // merges them with the leaves again; the final 2n - 2 cheapest items
    // give each symbol its code length by how often it appears in them.
    std::vector<int> list = leaves;
    for (int level = 1; level < maxLength; ++level) {
        std::vector<int> packages;
        for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
            const Item& a = items[static_cast<std::size_t>(list[i])];
            const Item& b = items[static_cast<std::size_t>(list[i + 1])];
            items.push_back({a.Weight + b.Weight, -1, list[i], list[i + 1]});
            packages.push_back(static_cast<int>(items.size()) - 1);
        }
        std::vector<int> merged;
        std::merge(leaves.begin(), leaves.end(), packages.begin(), packages.end(), std::back_inserter(merged),
                   lighter);
        list = std::move(merged);
    }
    std::vector<uint8_t> lengths(n, 0);
    for (std::size_t i = 0; i < 2 * n - 2; ++i) CountLeaves(items, list[i], lengths);
    return lengths;
}

std::vector<ImplodeCode> ImplodeCodes(const std::vector<uint8_t>& lengths) {
    std::vector<int> order(lengths.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return lengths[static_cast<std::size_t>(a)] < lengths[static_cast<std::size_t>(b)];
    });
    std::vector<ImplodeCode> codes(lengths.size());
    uint16_t code = 0;
    uint16_t increment = 0;
    int lastLength = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const int length = lengths[static_cast<std::size_t>(*it)];
        code = static_cast<uint16_t>(code + increment);
        if (length != lastLength) {
            lastLength = length;
            increment = static_cast<uint16_t>(1u << (16 - length));
        }
        codes[static_cast<std::size_t>(*it)] = {Reversed(static_cast<uint16_t>(code >> (16 - length)), length),
                                                static_cast<uint8_t>(length)};
    }
    return codes;
}

Bytes TreeDescription(const std::vector<uint8_t>& lengths) {
    Bytes description{0};  // the count of runs, set at the end
    for (std::size_t i = 0; i < lengths.size();) {
        std::size_t run = 1;
        while (run < 16 && i + run < lengths.size() && lengths[i + run] == lengths[i]) ++run;
        description.push_back(static_cast<uint8_t>((run - 1) << 4 | (lengths[i] - 1)));
        i += run;
    }
    description[0] = static_cast<uint8_t>(description.size() - 2);
    return description;
}

}  // namespace writers
