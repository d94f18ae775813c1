// Throughput of unshrinking: one shrunk entry of 1 MB, extracted from an
// archive in a temporary folder. The bytes counted are the entry's
// uncompressed bytes, so the figure includes reading the archive, the CRC
// and writing the output file. Text makes long strings and few clears;
// random bytes make one- and two-byte strings and a partial clear about
// every 9 KB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "legacy_methods.h"
#include "tqZip.h"

namespace {

writers::Bytes WordText(std::size_t size) {
    static const char* const Words[] = {"in",    "the",    "beginning", "was",  "word",  "and",  "with",
                                        "god",   "same",   "all",       "things", "made", "by",   "him",
                                        "light", "shineth", "darkness", "not",  "men",   "life"};
    std::mt19937 random(9);
    std::string text;
    while (text.size() < size) {
        text += Words[random() % 20];
        text += random() % 12 == 0 ? ".\r\n" : " ";
    }
    text.resize(size);
    return {text.begin(), text.end()};
}

writers::Bytes RandomBytes(std::size_t size) {
    std::mt19937 random(10);
    writers::Bytes bytes(size);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

class ShrinkScratchFolder {
public:
    ShrinkScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelk-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~ShrinkScratchFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ShrinkScratchFolder(const ShrinkScratchFolder&) = delete;
    ShrinkScratchFolder& operator=(const ShrinkScratchFolder&) = delete;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

void BM_Unshrink(benchmark::State& state, writers::Bytes (*make)(std::size_t)) {
    const writers::Bytes data = make(1 << 20);
    ShrinkScratchFolder folder;
    const writers::Bytes archive = writers::BuildZip({writers::CompressedEntry("S.BIN", data, 1)});
    std::ofstream("S.ZIP", std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));

    TUnZip unzip(nullptr);
    unzip.SetArcName("S.ZIP");
    bool clean = true;
    unzip.OnError = [&](TObject*, const std::string&) { clean = false; };
    for (auto _ : state) benchmark::DoNotOptimize(unzip.Extract());
    if (!clean) state.SkipWithError("the extraction reported a message");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

BENCHMARK_CAPTURE(BM_Unshrink, Text, WordText)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Unshrink, Random, RandomBytes)->Unit(benchmark::kMillisecond);

}  // namespace
