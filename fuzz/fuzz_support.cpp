#include "fuzz_support.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialog.h"
#include "tqZip.h"
#include "zip_container.h"

namespace fuzzing {

namespace {

void WriteBytes(const std::string& path, const uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void RunExtract(const std::string& archive) {
    TUnZip unzip(nullptr);
    unzip.SetArcName(archive);
    std::size_t messages = 0;
    unzip.OnError = [&](TObject*, const std::string&) { ++messages; };
    unzip.Extract();
}

// The longest output file allowed. A decoder may leave compressed bytes
// unread (it stops at its own end test, or after a damaged chain), and the
// walk takes them as the next header without looking for a signature; such
// a header may announce a stored entry of up to 2 GB, written out in full.
// Here a write past the limit fails instead (the signal is ignored, so the
// write reports an error) and ends the run as a full disk would, so an
// input costs a moment rather than minutes and gigabytes. Unshrinking
// ignores the uncompressed size and may grow by a byte per code, so a few
// kilobytes of input can decode to megabytes; valid seeds stay far below.
constexpr rlim_t MaxOutputFile = 1024 * 1024;

void LimitOutputFiles() {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{MaxOutputFile, MaxOutputFile};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::abort();
}

// A private folder, made the current folder on first use (after the fuzzing
// engine has installed its own signal handlers) and removed with everything
// in it when the process ends. Output files are limited from then on.
class ScratchFolder {
public:
    ScratchFolder() {
        LimitOutputFiles();
        std::string pattern = (std::filesystem::temp_directory_path() / "zelk-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        std::filesystem::current_path(path_);
        platform::SetDialogFunction([](const std::string&, platform::DialogKind, platform::DialogButton, int) {});
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    std::string path_;
};

}  // namespace

void EnterScratchFolder() { static ScratchFolder folder; }

void ExtractOneEntry(const uint8_t* data, std::size_t size, uint16_t method, uint16_t flags) {
    EnterScratchFolder();
    if (size < 2) return;
    writers::ZipEntry e;
    e.Name = "E.BIN";
    e.Method = method;
    e.Flags = flags;
    e.UncompressedSize = static_cast<uint32_t>(data[0] | data[1] << 8);
    e.Data.assign(data + 2, data + size);
    const writers::Bytes archive = writers::BuildZip({e});
    WriteBytes("E.ZIP", archive.data(), archive.size());
    RunExtract("E.ZIP");
}

void ExtractArchive(const uint8_t* data, std::size_t size) {
    EnterScratchFolder();
    WriteBytes("F.ZIP", data, size);
    RunExtract("F.ZIP");
}

}  // namespace fuzzing
