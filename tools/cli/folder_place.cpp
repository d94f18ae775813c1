/*
 * Puts extracted entries on disk below one destination. For a file, Open checks, clears the way
 * and creates it; the data then goes through Target, and Close finishes it, unless TakeOutput has
 * handed the open file over to be written elsewhere. A link's target is gathered in memory between
 * Open and Close, and the link is made only in Close. path_ and attributes_ describe the entry
 * opened last and steer Target, Close, Discard and TakeOutput, so these belong after a successful
 * Open. Folder entries are made at once but queued in folders_ until FinishFolders.
 */
#include "tools/cli/folder_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "unzip/messages/io_messages.h"

namespace tqzip {

namespace {

// The last part of Relative, and the folder above it.
std::string NameOf(const std::string& relative) { return relative.substr(relative.rfind('/') + 1); }

// For "a/b/c.txt" this gives "a/b" and NameOf gives "c.txt"; without a slash it gives the empty
// string, which OpenBelow takes as the destination itself.
std::string FolderOf(const std::string& relative) {
    const std::size_t slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

// Counts separators, so "a" has depth 0 and "a/b/c" depth 2; a trailing slash would count too,
// which is why MakeFolder strips it.
std::ptrdiff_t DepthOf(const std::string& relative) { return std::count(relative.begin(), relative.end(), '/'); }

bool ReportErrno(int error, const std::string& path, const TReporter& report) {
    return ReportResultCode(platform::ResultCodeOf(error, path), report);
}

// A file taken from the place open, written and closed on a worker's thread.
class TTakenFile final : public TTakenOutput {
public:
    TTakenFile(platform::File File, std::string Path, const TEntryAttributes& Attributes)
        : file_(std::move(File)), path_(std::move(Path)), attributes_(Attributes) {}
    TOutputTarget& Target() override { return target_; }
    void Close(const TReporter& Report) override { CloseOutputFile(file_, attributes_, Report); }
    bool Discard() override { return RemoveOutputFile(file_, path_); }

private:
    platform::File file_;
    std::string path_;
    TEntryAttributes attributes_;
    // Built from this object's own file_, so it must stay declared after it.
    TFileTarget target_{file_};
};

// The modification time an entry's attributes give, or -1 for none.
int64_t TimeOf(const TEntryAttributes& attributes) {
    // The Unix time wins over the DOS one when both are there; callers test for -1 before setting
    // a time.
    if (attributes.UnixTime) return *attributes.UnixTime;
    const std::optional<std::time_t> dos = platform::TimeOfDos(attributes.DosDateTime);
    return dos ? static_cast<int64_t>(*dos) : -1;
}

}  // namespace

// Missing folders are made here. On failure the message is already reported, so callers only test
// IsOpen and leave.
TOpenFolder TFolderPlace::OpenParent(const std::string& Relative, const TReporter& Report) const {
    TFolderOpening opening = OpenBelow(destDir_, FolderOf(Relative), true);
    if (opening.LinkOnPath) Report({TMessageId::LinkOnPath, Relative});
    else if (!opening.Folder.IsOpen()) ReportErrno(opening.Error, destDir_ + FolderOf(Relative), Report);
    return std::move(opening.Folder);
}

bool TFolderPlace::MakeRoom(int Folder, const std::string& Name, const TReporter& Report) const {
    struct stat st;
    // Without following links, even a dangling link counts as something there. A failed lookup is
    // taken as a free name; if the cause is another error, creating the entry will meet it.
    if (::fstatat(Folder, Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return true;
    // A folder of that name is never removed for a file.
    if (S_ISDIR(st.st_mode)) {
        Report({TMessageId::AccessDenied});
        return false;
    }
    // The question gets path_, not Name, so path_ must already be that of the current entry when
    // this is called.
    if (ask_(path_) == TExistingFile::Keep) return false;
    // Removing first replaces a link itself rather than writing where it points.
    return ::unlinkat(Folder, Name.c_str(), 0) == 0 || ReportErrno(errno, path_, Report);
}

bool TFolderPlace::Wanted(const std::string& Path) const {
    if (!wanted_) return true;
    struct stat st;
    const bool exists = ::lstat(Path.c_str(), &st) == 0;
    // For a link at Path this is the link's own time, not that of the file it points to.
    return wanted_(exists ? std::optional<std::time_t>(st.st_mtime) : std::nullopt);
}

bool TFolderPlace::Open(const std::string& Path, const TEntryAttributes& Attributes, const TReporter& Report) {
    // Asked before anything else, so that an entry passed over leaves no new folders behind.
    if (!Wanted(Path)) return false;
    path_ = Path;
    attributes_ = Attributes;
    if (Attributes.Kind == TEntryKind::Link) {
        // Decoded into memory first: the target decides whether the link is made.
        linkTarget_.Clear();
        return true;
    }
    // Path must begin with destDir_: with "out/", the path "out/a/b.txt" becomes "a/b.txt".
    const std::string relative = Path.substr(destDir_.size());
    const TOpenFolder folder = OpenParent(relative, Report);
    if (!folder.IsOpen() || !MakeRoom(folder.Descriptor(), NameOf(relative), Report)) return false;
    // Created relative to the open folder rather than by looking Path up again, so a folder
    // swapped for a link in the meantime is not followed.
    file_.CreateNewAt(folder.Descriptor(), NameOf(relative), Path);
    return CheckIO(Report);
}

bool TFolderPlace::OpensInOrder(const std::string& Path) const {
    // A question that cannot talk needs no order, so the disk is not even looked at.
    if (talks_ && !talks_()) return false;
    struct stat st;
    return ::lstat(Path.c_str(), &st) == 0;
}

std::unique_ptr<TTakenOutput> TFolderPlace::TakeOutput() {
    // The link's text sits in linkTarget_, which the next link entry clears, so it cannot be
    // handed over.
    if (attributes_.Kind == TEntryKind::Link) return nullptr;
    // The file is moved out and the path and attributes are copied, so the next Open can overwrite
    // the members while this output is still being written.
    return std::make_unique<TTakenFile>(std::move(file_), path_, attributes_);
}

TOutputTarget& TFolderPlace::Target() {
    if (attributes_.Kind == TEntryKind::Link) return linkTarget_;
    return fileTarget_;
}

void TFolderPlace::Close(const TReporter& Report) {
    if (attributes_.Kind == TEntryKind::Link) MakeLink(Report);
    else CloseOutputFile(file_, attributes_, Report);
}

bool TFolderPlace::Discard() {
    // A link has nothing on disk before Close, so there is nothing to remove and the answer is
    // false.
    return attributes_.Kind != TEntryKind::Link && file_.IsOpen() && RemoveOutputFile(file_, path_);
}

void TFolderPlace::MakeLink(const TReporter& Report) {
    const std::string relative = path_.substr(destDir_.size());
    const std::string& target = linkTarget_.Text();
    if (linkTarget_.TooLong()) {
        ReportErrno(ENAMETOOLONG, path_, Report);
        return;
    }
    // Judged before OpenParent, so a refused link makes no folders and replaces no existing file.
    if (!LinkStaysInside(relative, target)) {
        Report({TMessageId::LinkLeavesDestination, relative, target});
        return;
    }
    const TOpenFolder folder = OpenParent(relative, Report);
    const std::string name = NameOf(relative);
    if (!folder.IsOpen() || !MakeRoom(folder.Descriptor(), name, Report)) return;
    if (::symlinkat(target.c_str(), folder.Descriptor(), name.c_str()) != 0) {
        ReportErrno(errno, path_, Report);
        return;
    }
    // A link has no mode of its own on this system; its time it keeps.
    const int64_t time = TimeOf(attributes_);
    if (time == -1) return;
    const timespec times[2] = {{static_cast<time_t>(time), 0}, {static_cast<time_t>(time), 0}};
    ::utimensat(folder.Descriptor(), name.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

void TFolderPlace::MakeFolder(const std::string& Path, const TEntryAttributes& Attributes, const TReporter& Report) {
    struct stat st;
    // The check is asked only when nothing is at Path; an existing folder goes on, so that its
    // mode and time can still be queued.
    if (wanted_ && ::lstat(Path.c_str(), &st) != 0 && !wanted_(std::nullopt)) return;
    const std::string name = Path.substr(destDir_.size());
    std::string relative = name;
    while (!relative.empty() && relative.back() == '/') relative.pop_back();
    const TFolderOpening opening = OpenBelow(destDir_, relative, true);
    if (opening.LinkOnPath) {
        Report({TMessageId::LinkOnPath, name});
        return;
    }
    if (!opening.Folder.IsOpen()) {
        ReportErrno(opening.Error, Path, Report);
        return;
    }
    // Only entries with a mode are queued; FinishFolders relies on this when it dereferences Mode.
    if (Attributes.Mode) folders_.push_back({relative, Attributes});
}

void TFolderPlace::FinishFolders() {
    // "a/b" comes before "a", since a mode set on "a" first could bar the way to "a/b". The sort
    // is stable, so when a folder is listed twice the later entry's mode is applied last.
    std::stable_sort(folders_.begin(), folders_.end(), [](const TFolderEntry& a, const TFolderEntry& b) {
        return DepthOf(a.Relative) > DepthOf(b.Relative);
    });
    // A time or a mode a folder cannot take is ignored, as for files; a
    // folder that is gone or has become a link since is left alone.
    for (const TFolderEntry& f : folders_) {
        // Make is false here, so a folder removed during the run is not made again.
        const TFolderOpening opening = OpenBelow(destDir_, f.Relative, false);
        if (!opening.Folder.IsOpen()) continue;
        const int fd = opening.Folder.Descriptor();
        const int64_t time = TimeOf(f.Attributes);
        if (time != -1) {
            const timespec times[2] = {{static_cast<time_t>(time), 0}, {static_cast<time_t>(time), 0}};
            ::futimens(fd, times);
        }
        ::fchmod(fd, static_cast<mode_t>(*f.Attributes.Mode));
    }
    // Emptied so that a second call does not apply the same entries again.
    folders_.clear();
}

// MakeFolders' outcome is read through IOResult directly afterwards and kept in code, since both
// the test and the message need it.
bool MakeDestination(const std::string& Folder, const TReporter& Report) {
    platform::MakeFolders(Folder);
    const uint16_t code = platform::IOResult();
    if (code == 0) return true;
    Report({TMessageId::DestinationNotCreated, Folder, {}, code});
    return false;
}

}  // namespace tqzip
