// Throughput of exploding: one imploded entry of about 1 MB for each
// combination of flags (window, literal tree), extracted from an archive in
// a temporary folder. The bytes counted are the entry's uncompressed bytes,
// so the figure includes reading the archive, the CRC and writing the
// output file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "legacy_methods.h"
#include "tqZip.h"

namespace {

// Sentences of words from a fixed generator, with a table of numbers now
// and then, so that literals, short and long matches all occur.
writers::Bytes Sample(std::size_t size) {
    static const char* const Words[] = {"and",   "he",     "said",   "unto",  "them",   "go",     "ye",
                                        "into",  "all",    "world",  "preach", "gospel", "every", "creature",
                                        "light", "shined", "in",     "dark",  "comprehended", "not"};
    uint32_t state = 5;
    std::string text;
    while (text.size() < size) {
        state = state * 1664525u + 1013904223u;
        if ((state >> 24) % 97 == 0) {
            for (int k = 0; k < 20; ++k) text += std::to_string((state >> (k % 16)) % 1000) + "\t";
            text += "\r\n";
        }
        text += Words[(state >> 8) % 20];
        text += (state >> 20) % 13 == 0 ? ".\r\n" : " ";
    }
    text.resize(size);
    return {text.begin(), text.end()};
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelk-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

void BM_Explode(benchmark::State& state) {
    const auto flags = static_cast<uint16_t>(state.range(0));
    const writers::Bytes text = Sample(1 << 20);
    ScratchFolder folder;
    const writers::Bytes archive = writers::BuildZip({writers::CompressedEntry("B.TXT", text, 6, flags)});
    std::ofstream("B.ZIP", std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));

    TUnZip unzip(nullptr);
    unzip.SetArcName("B.ZIP");
    bool clean = true;
    unzip.OnError = [&](TObject*, const std::string&) { clean = false; };
    for (auto _ : state) benchmark::DoNotOptimize(unzip.Extract());
    if (!clean) state.SkipWithError("the extraction reported a message");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_Explode)->Arg(0)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
