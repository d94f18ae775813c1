// Which file a name stands for, and a record of the files this program
// creates: the reader deletes at its end exactly the book files that its
// start-up extraction wrote, and leaves alone any other file of such a name.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace platform {

// A file on this system, whatever name it is reached by: its device and
// inode. A file deleted and another made later may receive the same pair.
struct FileIdentity {
    uint64_t Device;
    uint64_t Inode;
    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file that Path names (found as File finds it), if any.
std::optional<FileIdentity> IdentityOf(const std::string& path);

using FileIdentities = std::set<FileIdentity>;

// While it lives, every file that File::Create opens on this thread (made
// anew or an existing one emptied) is added to Into. Recorders nest: the
// innermost one records.
class FileCreationRecorder {
public:
    explicit FileCreationRecorder(FileIdentities& into);
    ~FileCreationRecorder();
    FileCreationRecorder(const FileCreationRecorder&) = delete;
    FileCreationRecorder& operator=(const FileCreationRecorder&) = delete;

private:
    FileIdentities* previous_;
};

// Called by File::Create with the descriptor it opened.
void NoteCreatedFile(int fd);

}  // namespace platform
