// Sample data for the implode writer's tests: deterministic text, binary
// and random bytes, and two shapes that call for the longest matches and
// for matches at the far end of the window.
#pragma once

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace implode_samples {

using testing_support::Bytes;

// A small linear congruential generator, so the samples never change.
class Generator {
public:
    explicit Generator(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 1103515245u + 12345u;
        return state_ >> 8;
    }

private:
    uint32_t state_;
};

inline Bytes Text(std::size_t size) {
    static const std::vector<std::string> words{"the",   "word",  "was",   "with",  "God",   "and",  "in",
                                                "light", "world", "which", "there", "man",   "sent", "came",
                                                "bear",  "all",   "made",  "life",  "dark",  "not",  "of"};
    Generator g(7);
    std::string text;
    while (text.size() < size) {
        text += words[g.Next() % words.size()];
        text += g.Next() % 11 == 0 ? ".\r\n" : " ";
    }
    text.resize(size);
    return Bytes(text.begin(), text.end());
}

// Records of counters, small numbers and a repeating header, as in a
// program's data.
inline Bytes Binary(std::size_t size) {
    Generator g(11);
    Bytes data;
    for (uint32_t record = 0; data.size() < size; ++record) {
        for (uint8_t b : {uint8_t{0x4D}, uint8_t{0x5A}, uint8_t{0x90}, uint8_t{0}}) data.push_back(b);
        for (int k = 0; k < 4; ++k) data.push_back(static_cast<uint8_t>(record >> (8 * k)));
        for (int k = 0; k < 8; ++k) data.push_back(static_cast<uint8_t>(g.Next() % 16));
    }
    data.resize(size);
    return data;
}

inline Bytes Random(std::size_t size, uint32_t seed = 3) {
    Generator g(seed);
    Bytes data(size);
    for (uint8_t& b : data) b = static_cast<uint8_t>(g.Next());
    return data;
}

// Long runs of one byte: matches of the longest length.
inline Bytes Runs(std::size_t size) {
    Bytes data;
    for (uint8_t value = 0; data.size() < size; value = static_cast<uint8_t>(value + 85))
        data.insert(data.end(), 1000 + value * 7, value);
    data.resize(size);
    return data;
}

// A random block of WindowSize bytes twice: the second copy can only be
// found the whole window back.
inline Bytes RepeatedAtWindowSize(std::size_t windowSize) {
    const Bytes block = Random(windowSize, 5);
    Bytes data = block;
    data.insert(data.end(), block.begin(), block.end());
    return data;
}

}  // namespace implode_samples
