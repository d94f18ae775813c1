#include "bench_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "tqZip.h"

namespace bench {

namespace {

// A fresh folder, current while it lives, so the extracted files neither
// meet earlier ones nor stay behind.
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

}  // namespace

void MeasureExtraction(benchmark::State& state, const std::string& archive_name, const writers::ZipEntry& entry) {
    ScratchFolder folder;
    const writers::Bytes archive = writers::BuildZip({entry});
    std::ofstream(archive_name, std::ios::binary)
        .write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));

    TUnZip unzip(nullptr);
    unzip.SetArcName(archive_name);
    bool clean = true;
    unzip.OnError = [&](TObject*, const std::string&) { clean = false; };
    for (auto _ : state) benchmark::DoNotOptimize(unzip.Extract());
    if (!clean) state.SkipWithError("the extraction reported a message");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(entry.UncompressedSize));
}

}  // namespace bench
