/*
 * Takes snapshots of files for later comparison and lists the paths of created files in the
 * innermost recorder's vector. The current recorder is kept per thread, and each one restores its
 * predecessor, so they must end in reverse order.
 */
#include "platform/file_state.h"

#include <sys/stat.h>

#include "platform/path.h"

namespace platform {

namespace {

thread_local std::vector<std::string>* recording = nullptr;

}  // namespace

std::optional<FileState> StateOf(const std::string& path) {
    std::optional<std::string> mapped = SystemPath(path);
    struct stat st;
    if (!mapped || ::stat(mapped->c_str(), &st) != 0) return std::nullopt;
    // The seconds are widened before the multiplication: 2 s and 5 ns become 2000000005.
    return FileState{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                     static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     static_cast<int64_t>(st.st_size)};
}

FileCreationRecorder::FileCreationRecorder(std::vector<std::string>& into) : previous_(recording) { recording = &into; }

FileCreationRecorder::~FileCreationRecorder() { recording = previous_; }

void NoteCreatedFile(const std::string& systemPath) {
    if (recording != nullptr) recording->push_back(systemPath);
}

}  // namespace platform
