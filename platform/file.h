// Files with the two failure styles the extractor expects: opening,
// creating, closing, positioning and setting the time leave a result code
// (read by IOResult, which resets it); reading, writing and asking the
// position throw EInOutError.
//
// Result codes: 0 success; 2 file not found; 3 path not found (a missing
// folder, a drive prefix, a name too long); 4 too many open files; 5 access
// denied (also a folder where a file is wanted, a read-only file system);
// 6 invalid handle; 101 disk full (no space, quota, file too large); 103 file
// not open; any other system error N is reported as 1000 + N.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace platform {

namespace io {
constexpr uint16_t FileNotFound = 2;
constexpr uint16_t PathNotFound = 3;
constexpr uint16_t TooManyOpenFiles = 4;
constexpr uint16_t AccessDenied = 5;
constexpr uint16_t InvalidHandle = 6;
constexpr uint16_t DiskFull = 101;
constexpr uint16_t FileNotOpen = 103;
constexpr uint16_t OtherBase = 1000;
}  // namespace io

// The result code of the last operation that leaves one; reading it resets it to 0.
uint16_t IOResult();

class File {
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    // The open file moves with its descriptor; the one moved from is closed.
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    // Opens an existing file for reading; others may read and write it meanwhile.
    void OpenRead(const std::string& path);
    // Creates the file anew (truncating an existing one) for reading and writing.
    void Create(const std::string& path);
    // Creates the file Name (one part, no "/") in the open folder Folder,
    // for writing, exactly as named: no name is looked up regardless of
    // case. Anything of that name already there, a link included, fails
    // the call. Shown is the path that result codes and the record of
    // created files name it by.
    void CreateNewAt(int folder, const std::string& name, const std::string& shown);
    void Close();
    void Seek(int64_t position);
    // Sets the last-modification time from a DOS date-time (date in the high
    // 16 bits, time in the low), taken as local time. A date-time with a field
    // out of range (no such day, month, hour, minute or second) sets nothing
    // and leaves the code 1000 + EINVAL.
    void SetDosDateTime(uint32_t dosDateTime);
    // Sets the last-modification time to Seconds since 1970 UTC.
    void SetUnixTime(int64_t seconds);
    // Sets the permission bits (a Unix mode's low 12 bits).
    void SetMode(uint32_t mode);

    // Reads up to Count bytes; returns how many were read (0 at the end).
    int32_t Read(void* destination, int32_t count);
    // Writes all Count bytes; a short write fails as a full disk.
    void Write(const void* source, int32_t count);
    int64_t Position();
    // The file's size in bytes. Throws on failure.
    int64_t Size();

    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string path_;
};

// The moment a DOS date-time (date in the high 16 bits) names, taken as
// local time; nothing when a field is out of range (see SetDosDateTime).
std::optional<std::time_t> TimeOfDos(uint32_t dosDateTime);

// Deletes a file; false when it does not exist or cannot be deleted.
bool DeleteFile(const std::string& path);

// True when Path names an existing file (not a folder).
bool FileExists(const std::string& path);

// Creates the folder at the system path as given, and every missing folder
// above it. A folder that exists already counts as made. Leaves a result code.
void MakeFolders(const std::string& systemPath);

// Removes the file or link at the system path as given (never what a link
// points to). Leaves a result code.
void RemoveFile(const std::string& systemPath);

// The result code of the system error Error met on Path, by the table above.
uint16_t ResultCodeOf(int error, const std::string& path);

}  // namespace platform
