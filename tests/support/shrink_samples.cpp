/*
 * Builds byte sequences of a requested size for compression tests. Each function seeds its own
 * generator, so calls do not affect one another and a repeated call gives the same bytes. Those
 * that append whole pieces run until the size is reached or passed, then cut the last piece to
 * fit; size 0 gives an empty result.
 */
#include "tests/support/shrink_samples.h"

#include <array>
#include <random>
#include <string>

namespace testing_support {

writers::Bytes SampleText(std::size_t size) {
    static const std::array<std::string, 24> words = {
        "and",  "the",    "of",    "to",     "in",      "that",  "he",   "was",
        "for",  "unto",   "with",  "them",   "shall",   "said",  "they", "which",
        "word", "people", "house", "answer", "brethren", "light", "city", "kingdom"};
    // The standard fixes the sequence mt19937 gives for a seed. Taking remainders avoids the
    // standard distributions, whose results differ between libraries.
    std::mt19937 random(1);
    writers::Bytes out;
    while (out.size() < size) {
        const std::string& word = words[random() % words.size()];
        out.insert(out.end(), word.begin(), word.end());
        out.push_back(random() % 11 == 0 ? '\n' : ' ');
    }
    out.resize(size);
    return out;
}

writers::Bytes SampleBinary(std::size_t size) {
    std::mt19937 random(2);
    writers::Bytes out;
    for (uint32_t record = 0; out.size() < size; ++record) {
        // Lowest byte first: record 258 gives 02 01 00 00. With the flag, three zeros and a
        // two-byte value a record takes 10 bytes, so similar fields recur at that distance.
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(record >> (8 * k)));
        out.push_back(static_cast<uint8_t>(random() % 4));
        out.insert(out.end(), 3, 0);
        const uint32_t value = random() % 1000;
        out.push_back(static_cast<uint8_t>(value));
        // Two bytes hold any value below 1000: 999 gives E7 03.
        out.push_back(static_cast<uint8_t>(value >> 8));
    }
    out.resize(size);
    return out;
}

writers::Bytes SampleRandom(std::size_t size) {
    std::mt19937 random(3);
    writers::Bytes out(size);
    for (uint8_t& b : out) b = static_cast<uint8_t>(random());
    return out;
}

writers::Bytes SampleRuns(std::size_t size) {
    std::mt19937 random(4);
    writers::Bytes out;
    while (out.size() < size) out.insert(out.end(), 1 + random() % 400, static_cast<uint8_t>(random()));
    out.resize(size);
    return out;
}

writers::Bytes SampleRepeats(std::size_t size) {
    std::mt19937 random(1);
    writers::Bytes out;
    while (out.size() < size) {
        writers::Bytes pattern(1 + random() % 4);
        for (uint8_t& b : pattern) b = static_cast<uint8_t>('a' + random() % 26);
        const std::size_t length = 1 + random() % 200;
        // The length need not be a multiple of the pattern: abc over 7 bytes gives abcabca.
        for (std::size_t k = 0; k < length; ++k) out.push_back(pattern[k % pattern.size()]);
    }
    out.resize(size);
    return out;
}

}  // namespace testing_support
