// Folders below the destination, opened one part of their path at a time
// and never through a symbolic link: what an entry writes stays inside the
// destination even where links lie in it, whether an earlier entry made
// them or they were there before. The destination itself is taken as the
// user names it.
#pragma once

#include <string>

namespace tqzip {

// An open folder, closed when this goes.
class TOpenFolder {
public:
    TOpenFolder() = default;
    explicit TOpenFolder(int Descriptor) : fd_(Descriptor) {}
    ~TOpenFolder();
    TOpenFolder(TOpenFolder&& Other) noexcept : fd_(Other.fd_) { Other.fd_ = -1; }
    TOpenFolder& operator=(TOpenFolder&& Other) noexcept;
    TOpenFolder(const TOpenFolder&) = delete;
    TOpenFolder& operator=(const TOpenFolder&) = delete;

    int Descriptor() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// How opening a folder below the destination ended: the folder open, or a
// link on the way, or the system's error.
struct TFolderOpening {
    TOpenFolder Folder;
    bool LinkOnPath = false;  // a part of the path is a link, which is not followed
    int Error = 0;            // errno of the part that could not be opened or made
};

// Opens the folder at Relative (parts separated by "/"; empty: the
// destination itself) below Destination (a system path, empty or ending in
// "/"; empty: the current folder). Every part is opened without following a
// link; a missing part is made when Make is set.
TFolderOpening OpenBelow(const std::string& Destination, const std::string& Relative, bool Make);

}  // namespace tqzip
