// What the decoder benchmarks share, so that their figures are taken the
// same way and stay comparable with each other.
#pragma once

#include <benchmark/benchmark.h>

#include "tools/writers/zip_container.h"

namespace bench {

// Decodes Entry's compressed data in memory once per iteration of State,
// with no events, so the bulk road takes what it can, and with the later
// methods on, so that a deflated entry decodes too (the methods of PKZIP
// 1.x decode alike either way). The bytes counted are the entry's
// uncompressed bytes. Any message (a wrong CRC included) fails
// the run, as a figure for a broken decoding would compare with nothing.
void MeasureDecoding(benchmark::State& state, const writers::ZipEntry& entry);

// The data of the explode benchmark, also deflated by the yardstick beside
// it: sentences of words from a fixed generator, with a table of numbers now
// and then, so that literals, short and long matches all occur.
writers::Bytes ExplodeSample(std::size_t size);

}  // namespace bench
