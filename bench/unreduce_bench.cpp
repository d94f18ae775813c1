// Throughput of unreducing: one reduced entry of about 1 MB of text for each
// method, extracted from an archive in a temporary folder. The bytes counted
// are the entry's uncompressed bytes, so the figure includes reading the
// archive, the CRC and writing the output file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "legacy_methods.h"
#include "tqZip.h"

namespace {

// Words and sentences from a fixed generator: repeats at every distance.
writers::Bytes Text(std::size_t size) {
    static const char* const Words[] = {"the", "book", "of", "generations", "and", "in", "those", "days",
                                        "came", "word", "spoken", "by", "prophet", "saying", "behold", "unto",
                                        "wilderness", "Jerusalem", "multitude", "commandment"};
    uint32_t state = 1;
    std::string text;
    while (text.size() < size) {
        state = state * 1664525u + 1013904223u;
        text += Words[(state >> 8) % 20];
        text += (state >> 20) % 11 == 0 ? ".\r\n" : " ";
    }
    return {text.begin(), text.end()};
}

// A fresh folder, current while it lives.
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

void BM_Unreduce(benchmark::State& state) {
    const auto method = static_cast<uint16_t>(state.range(0));
    const writers::Bytes text = Text(1 << 20);
    ScratchFolder folder;
    const writers::Bytes archive = writers::BuildZip({writers::CompressedEntry("B.TXT", text, method)});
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

BENCHMARK(BM_Unreduce)->DenseRange(2, 5)->Unit(benchmark::kMillisecond);

}  // namespace
