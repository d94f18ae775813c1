/*
 * Wraps a Unix file descriptor in an object and turns system errors into the result codes of
 * file.h through CodeOfErrno. The calls that leave a code write lastResult, which belongs to the
 * thread and not to a File, so IOResult must be asked before the next such call overwrites it.
 * Read, Write, Position and Size throw instead and leave lastResult as it was. OpenRead, Create,
 * DeleteFile and FileExists send their path through SystemPath first, while CreateNewAt,
 * MakeFolders and RemoveFile use the name as given.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/error.h"
#include "platform/file_state.h"
#include "platform/path.h"

namespace platform {

namespace {

thread_local uint16_t lastResult = 0;

// Tells whether the folder part of the path exists. A name without a slash lies in the current
// folder, and for "/x" the part before the slash would be empty, so the root is asked about
// instead.
bool FolderExists(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return true;
    struct stat st;
    return ::stat(slash == 0 ? "/" : path.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

uint16_t CodeOfErrno(int error, const std::string& path) {
    switch (error) {
        // The system reports ENOENT for a missing file and for a missing folder alike: "/a/b.txt"
        // gives 2 when /a exists and 3 when it does not.
        case ENOENT: return FolderExists(path) ? io::FileNotFound : io::PathNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return io::PathNotFound;
        case EMFILE:
        case ENFILE: return io::TooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY: return io::AccessDenied;
        case EBADF: return io::InvalidHandle;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return io::DiskFull;
        default: return static_cast<uint16_t>(io::OtherBase + error);
    }
}

// The local time that a DOS date-time names, or nothing when a field is out
// of range (a month 0 or 13, a 30th of February, a minute 60, ...): mktime
// would carry such a field into the next one and set a shifted date.
std::optional<std::tm> LocalTimeOfDos(uint32_t dosDateTime) {
    // The fields are packed from the low bit up: 0x58CF7A5D holds 29 double seconds, minute 18,
    // hour 15, day 15, month 6 and year 44, which is 2024-06-15 15:18:58.
    const int twoSeconds = static_cast<int>(dosDateTime & 0x1F);
    const int minute = static_cast<int>((dosDateTime >> 5) & 0x3F);
    const int hour = static_cast<int>((dosDateTime >> 11) & 0x1F);
    const int day = static_cast<int>((dosDateTime >> 16) & 0x1F);
    const int month = static_cast<int>((dosDateTime >> 21) & 0x0F);
    const int year = static_cast<int>((dosDateTime >> 25) & 0x7F) + 1980;
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    static constexpr int daysIn[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Seconds are stored halved, so 29 stands for 58, and 30 or 31 would already pass the minute.
    // The month is checked before it indexes daysIn.
    if (month < 1 || month > 12 || twoSeconds > 29 || minute > 59 || hour > 23) return std::nullopt;
    if (day < 1 || day > daysIn[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    std::tm local{};
    local.tm_sec = twoSeconds * 2;
    local.tm_min = minute;
    local.tm_hour = hour;
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    return local;
}

[[noreturn]] void Fail(uint16_t code, const std::string& what) {
    throw EInOutError(code, what + ": I/O error " + std::to_string(code));
}

}  // namespace

uint16_t IOResult() {
    uint16_t code = lastResult;
    lastResult = 0;
    return code;
}

// Closes without touching lastResult, so a code still waiting for IOResult survives the end of a
// File.
File::~File() {
    if (fd_ >= 0) ::close(fd_);
}

File::File(File&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

void File::OpenRead(const std::string& path) {
    Close();
    // Close leaves 103 when nothing was open, so the code is cleared after it and not before.
    lastResult = 0;
    std::optional<std::string> mapped = SystemPath(path);
    if (!mapped) {
        lastResult = io::PathNotFound;
        return;
    }
    int fd = ::open(mapped->c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // Opening a folder for reading succeeds on Unix, so it is refused here. errno is set after the
    // close, which may change it, and the branch below then reports code 5.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fd = -1;
        errno = EISDIR;
    }
    if (fd < 0) {
        lastResult = CodeOfErrno(errno, *mapped);
        return;
    }
    fd_ = fd;
    path_ = *mapped;
}

void File::Create(const std::string& path) {
    Close();
    lastResult = 0;
    std::optional<std::string> mapped = SystemPath(path);
    if (!mapped) {
        lastResult = io::PathNotFound;
        return;
    }
    // The umask takes its bits away from 0666. An existing file keeps its permissions and loses
    // its contents.
    int fd = ::open(mapped->c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        lastResult = CodeOfErrno(errno, *mapped);
        return;
    }
    NoteCreatedFile(*mapped);
    fd_ = fd;
    path_ = *mapped;
}

void File::CreateNewAt(int folder, const std::string& name, const std::string& shown) {
    Close();
    lastResult = 0;
    // The file is open for writing only, so a later Read on it throws.
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        // CodeOfErrno looks for the folder part of the shown path, not of the open folder, when it
        // chooses between codes 2 and 3.
        lastResult = CodeOfErrno(errno, shown);
        return;
    }
    NoteCreatedFile(shown);
    fd_ = fd;
    path_ = shown;
}

void File::Close() {
    if (fd_ < 0) {
        lastResult = io::FileNotOpen;
        return;
    }
    int result = ::close(fd_);
    // The descriptor is forgotten even when close fails: Linux has released it by then, and a
    // second close could hit a file opened since under the same number.
    fd_ = -1;
    lastResult = result == 0 ? 0 : CodeOfErrno(errno, path_);
}

void File::Seek(int64_t position) {
    if (fd_ < 0) {
        lastResult = io::FileNotOpen;
        return;
    }
    // A negative position is refused with 1000 + EINVAL. One beyond the end is accepted, and the
    // file grows only when something is written there.
    if (position < 0) {
        lastResult = CodeOfErrno(EINVAL, path_);
        return;
    }
    lastResult = ::lseek(fd_, position, SEEK_SET) < 0 ? CodeOfErrno(errno, path_) : 0;
}

std::optional<std::time_t> TimeOfDos(uint32_t dosDateTime) {
    std::optional<std::tm> local = LocalTimeOfDos(dosDateTime);
    const std::time_t when = local ? std::mktime(&*local) : static_cast<std::time_t>(-1);
    // mktime returns -1 for failure. The same value also names the last second before 1970, but
    // DOS years start at 1980, so the two cannot be confused.
    if (when == static_cast<std::time_t>(-1)) return std::nullopt;
    return when;
}

void File::SetDosDateTime(uint32_t dosDateTime) {
    if (fd_ < 0) {
        lastResult = io::FileNotOpen;
        return;
    }
    const std::optional<std::time_t> when = TimeOfDos(dosDateTime);
    if (!when) {
        lastResult = CodeOfErrno(EINVAL, path_);
        return;
    }
    SetUnixTime(*when);
}

// Sets the access time along with the modification time. A later Write would move the modification
// time to the present, so this belongs after the last one.
void File::SetUnixTime(int64_t seconds) {
    if (fd_ < 0) {
        lastResult = io::FileNotOpen;
        return;
    }
    const timespec times[2] = {{static_cast<std::time_t>(seconds), 0}, {static_cast<std::time_t>(seconds), 0}};
    lastResult = ::futimens(fd_, times) == 0 ? 0 : CodeOfErrno(errno, path_);
}

void File::SetMode(uint32_t mode) {
    if (fd_ < 0) {
        lastResult = io::FileNotOpen;
        return;
    }
    // The mask drops the file type bits of a full Unix mode: 0100644 becomes 0644. Unlike at
    // creation, the umask has no effect here.
    lastResult = ::fchmod(fd_, static_cast<mode_t>(mode & 07777)) == 0 ? 0 : CodeOfErrno(errno, path_);
}

// Keeps reading until Count bytes are in or the file ends, so a result below Count means the end
// was reached. A signal that interrupts the call only repeats it.
int32_t File::Read(void* destination, int32_t count) {
    if (fd_ < 0) Fail(io::FileNotOpen, "read");
    int32_t total = 0;
    auto* out = static_cast<char*>(destination);
    while (total < count) {
        ssize_t got = ::read(fd_, out + total, static_cast<size_t>(count - total));
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(CodeOfErrno(errno, path_), "read " + path_);
        }
        if (got == 0) break;
        total += static_cast<int32_t>(got);
    }
    return total;
}

void File::Write(const void* source, int32_t count) {
    if (fd_ < 0) Fail(io::FileNotOpen, "write");
    int32_t total = 0;
    const auto* in = static_cast<const char*>(source);
    // After a partial write the rest is tried again, so the system gets to name the real cause.
    // Bytes written before a failure stay in the file.
    while (total < count) {
        ssize_t put = ::write(fd_, in + total, static_cast<size_t>(count - total));
        if (put < 0) {
            if (errno == EINTR) continue;
            Fail(CodeOfErrno(errno, path_), "write " + path_);
        }
        if (put == 0) Fail(io::DiskFull, "write " + path_);
        total += static_cast<int32_t>(put);
    }
}

int64_t File::Position() {
    if (fd_ < 0) Fail(io::FileNotOpen, "position");
    // Moving by 0 from the current place changes nothing and returns the offset.
    off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (position < 0) Fail(CodeOfErrno(errno, path_), "position " + path_);
    return position;
}

int64_t File::Size() {
    if (fd_ < 0) Fail(io::FileNotOpen, "size");
    struct stat state {};
    if (::fstat(fd_, &state) != 0) Fail(CodeOfErrno(errno, path_), "size " + path_);
    return state.st_size;
}

// Leaves no result code, so lastResult keeps its value.
bool DeleteFile(const std::string& path) {
    std::optional<std::string> mapped = SystemPath(path);
    return mapped && ::unlink(mapped->c_str()) == 0;
}

void MakeFolders(const std::string& systemPath) {
    lastResult = 0;
    // Each folder from the top down; one that exists is passed over, and the
    // first that cannot be made ends the work with its code.
    for (std::size_t end = systemPath.find('/', 1);; end = systemPath.find('/', end + 1)) {
        // The search starts at index 1 to step over a leading slash: "/a/b" makes "/a" and then
        // "/a/b". An empty path makes nothing and leaves code 0.
        const std::string folder = systemPath.substr(0, end);
        if (!folder.empty() && ::mkdir(folder.c_str(), 0777) != 0) {
            // errno is saved because the stat below may overwrite it.
            const int error = errno;
            struct stat st;
            // stat follows links, so a link to a folder counts as a folder.
            const bool isFolder = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            if (error != EEXIST || !isFolder) {
                // A file where a folder is wanted fails as a path that cannot be followed.
                lastResult = CodeOfErrno(error == EEXIST ? ENOTDIR : error, folder);
                return;
            }
        }
        if (end == std::string::npos) return;
    }
}

void RemoveFile(const std::string& systemPath) {
    lastResult = ::unlink(systemPath.c_str()) == 0 ? 0 : CodeOfErrno(errno, systemPath);
}

uint16_t ResultCodeOf(int error, const std::string& path) { return CodeOfErrno(error, path); }

bool FileExists(const std::string& path) {
    std::optional<std::string> mapped = SystemPath(path);
    struct stat st;
    // Links are followed, and devices and pipes count as absent.
    return mapped && ::stat(mapped->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace platform
