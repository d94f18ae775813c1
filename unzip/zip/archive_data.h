// Where the archive's bytes come from: a file on disk, or bytes in memory
// (tests, fuzzing, callers that hold the archive already).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file.h"

namespace tqzip {

class TArchiveData {
public:
    virtual ~TArchiveData() = default;
    // Makes the data readable from its start; the outcome is left in the
    // platform's result code (platform::IOResult), as opening a file leaves it.
    virtual void Open() = 0;
    virtual void Close() = 0;
    // Reads up to Count bytes; returns how many were read (0 at the end).
    // Throws on failure.
    virtual int32_t Read(uint8_t* destination, int32_t count) = 0;
    // The position of the next byte Read gives. Throws on failure.
    virtual int64_t Position() = 0;
    // Moves to Position; a failure is left in the result code.
    virtual void Seek(int64_t position) = 0;
    // The number of bytes the data hold. Throws on failure.
    virtual int64_t Size() = 0;
};

// The archive file Name, opened for reading; others may read and write it
// meanwhile.
class TArchiveFile final : public TArchiveData {
public:
    explicit TArchiveFile(std::string name) : name_(std::move(name)) {}
    void Open() override { file_.OpenRead(name_); }
    void Close() override { file_.Close(); }
    int32_t Read(uint8_t* destination, int32_t count) override { return file_.Read(destination, count); }
    int64_t Position() override { return file_.Position(); }
    void Seek(int64_t position) override { file_.Seek(position); }
    int64_t Size() override { return file_.Size(); }
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    platform::File file_;
};

// Bytes in memory that outlive the reading.
class TArchiveBytes final : public TArchiveData {
public:
    TArchiveBytes(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    void Open() override { position_ = 0; }
    void Close() override {}
    int32_t Read(uint8_t* destination, int32_t count) override;
    int64_t Position() override { return static_cast<int64_t>(position_); }
    void Seek(int64_t position) override;
    int64_t Size() override { return static_cast<int64_t>(size_); }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace tqzip
