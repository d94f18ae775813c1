// Which files this program created, and whether a file is still as it was
// left: the reader deletes at its end exactly the book files that its
// start-up extraction wrote, and leaves alone any other file of such a name.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A file as the system sees it at one moment. A file replaced by another of
// the same name, or changed, has another state: a new file gets its own
// modification time even where it receives the inode of a deleted one.
struct FileState {
    uint64_t Device;
    uint64_t Inode;
    int64_t ModifiedNanoseconds;  // the last-modification time
    int64_t Size;
    auto operator<=>(const FileState&) const = default;
};

// The state of the file that Path names (found as File finds it), if any.
std::optional<FileState> StateOf(const std::string& path);

// While it lives, the system path of every file that File::Create opens on
// this thread (made anew or an existing one emptied) is added to Into.
// Recorders nest: the innermost one records.
class FileCreationRecorder {
public:
    explicit FileCreationRecorder(std::vector<std::string>& into);
    ~FileCreationRecorder();
    FileCreationRecorder(const FileCreationRecorder&) = delete;
    FileCreationRecorder& operator=(const FileCreationRecorder&) = delete;

private:
    std::vector<std::string>* previous_;
};

// Called by File::Create with the system path it opened.
void NoteCreatedFile(const std::string& systemPath);

}  // namespace platform
