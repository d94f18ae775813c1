// Sample data for round trips through the shrink writer: kinds of input
// that drive LZW differently, each made from a fixed seed.
#pragma once

#include <cstddef>

#include "tools/writers/zip_container.h"

namespace testing_support {

// Words drawn from a small vocabulary with spaces and line breaks: long
// repeated strings, deep chains.
writers::Bytes SampleText(std::size_t size);
// Records of little-endian counters, flags and padding, as in a binary
// file: short repeats at regular distances.
writers::Bytes SampleBinary(std::size_t size);
// Uniform random bytes: almost every code is a new leaf, so the table fills
// fast and partial clears come often.
writers::Bytes SampleRandom(std::size_t size);
// Runs of one byte, 1 to 400 long: strings that contain themselves.
writers::Bytes SampleRuns(std::size_t size);
// Patterns of 1 to 4 letters, each repeated over 1 to 200 bytes: strings
// that continue with their own first bytes. With clears after the code in
// hand, a code read now and then has a chain through the code about to be
// added (from 60000 bytes on).
writers::Bytes SampleRepeats(std::size_t size);

}  // namespace testing_support
