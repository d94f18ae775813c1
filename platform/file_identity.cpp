/*
 * Identifies files by device and inode, and adds the files noted while a recorder lives to that
 * recorder's set. Each recorder restores the one before it, so recorders must end in the reverse
 * order of their creation.
 */
#include "file_identity.h"

#include <sys/stat.h>

#include "path.h"

namespace platform {

namespace {

thread_local FileIdentities* recording = nullptr;

FileIdentity IdentityOf(const struct stat& st) {
    return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    std::optional<std::string> mapped = SystemPath(path);
    struct stat st;
    if (!mapped || ::stat(mapped->c_str(), &st) != 0) return std::nullopt;
    return IdentityOf(st);
}

FileCreationRecorder::FileCreationRecorder(FileIdentities& into) : previous_(recording) { recording = &into; }

FileCreationRecorder::~FileCreationRecorder() { recording = previous_; }

void NoteCreatedFile(int fd) {
    struct stat st;
    // Without a recorder on this thread nothing is asked or stored.
    if (recording != nullptr && ::fstat(fd, &st) == 0) recording->insert(IdentityOf(st));
}

}  // namespace platform
