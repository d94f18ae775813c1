// What the extraction benchmarks share, so that their figures are taken the
// same way and stay comparable with each other.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "zip_container.h"

namespace bench {

// Writes an archive holding Entry alone as ArchiveName in a fresh temporary
// folder and extracts it once per iteration of State. The bytes counted are
// the entry's uncompressed bytes. Any message from the extraction fails the
// run, as a figure for a broken extraction would compare with nothing.
void MeasureExtraction(benchmark::State& state, const std::string& archive_name, const writers::ZipEntry& entry);

}  // namespace bench
