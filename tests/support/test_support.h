// Helpers shared by the tests: a temporary folder that is the current
// folder while it lives, whole-file reads and writes, and a recorder of the
// extractor's messages.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "tools/writers/zip_container.h"
#include "unzip/component/tqZip.h"

namespace testing_support {

using writers::Bytes;

// A fresh folder, made the current folder until destruction; removed then.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

void WriteFile(const std::string& path, const Bytes& data);
void WriteFile(const std::string& path, const std::string& text);
Bytes ReadFile(const std::string& path);
bool Exists(const std::string& path);
Bytes BytesOf(const std::string& text);

// E with a stored CRC-32 that its data do not have.
writers::ZipEntry WithBadCrc(writers::ZipEntry e);
// A stored entry of the bytes "data" that claims to be of Method.
writers::ZipEntry OfMethod(const std::string& name, uint16_t method);
// The archives of a fixture folder (names ending in .zip in any case),
// sorted by name.
std::vector<std::string> FixtureArchives(const std::string& folder);
// A test name made of a fixture's file name: its extension dropped, every
// character but letters and digits made "_".
std::string TestNameOfFile(const std::string& file);
// Where the project's binary fixtures live.
std::string FixturePath(const std::string& relative);

// While this lives, a write that would make a file longer than Bytes fails,
// as a full disk would, and ends the extraction: a fault that lets damaged
// sizes write gigabytes then fails a test quickly instead of filling the disk.
class OutputFileLimit {
public:
    explicit OutputFileLimit(unsigned long bytes);
    ~OutputFileLimit();
    OutputFileLimit(const OutputFileLimit&) = delete;
    OutputFileLimit& operator=(const OutputFileLimit&) = delete;

private:
    unsigned long savedSoft_ = 0;
    unsigned long savedHard_ = 0;
    void (*previousHandler_)(int) = nullptr;
};

// Records the dialogs shown while it lives.
class DialogRecorder {
public:
    struct Call {
        std::string Text;
        platform::DialogKind Kind;
        platform::DialogButton Button;
    };
    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;
    std::vector<Call> Calls;

private:
    platform::DialogFunction previous_;
};

// Runs Extract on an archive with an OnError handler that records the messages.
struct ExtractResult {
    bool Completed;
    std::vector<std::string> Messages;
};
ExtractResult ExtractWith(const std::string& archive, const std::string& destination = "",
                          const std::string& files = "");

}  // namespace testing_support

namespace testing_support {

struct EntryRun {
    bool Completed;
    std::vector<std::string> Messages;
    Bytes Output;              // the entry's output (empty when no file was made)
    std::vector<int16_t> Progress;  // every progress event's value, in order
};
// One entry "E.BIN" with the given header fields and Data as its compressed
// data, decoded in memory as the walk decodes a selected entry: once with a
// progress event per byte (every item on the plain road) and once without
// (the bulk road takes what it can). The two must give the same output,
// messages and bytes consumed; the run with events is returned.
EntryRun RunEntry(uint16_t method, uint16_t flags, const Bytes& data, uint32_t uncompressedSize, uint32_t crc32);
// The same entry as an archive "E.ZIP" written into the current folder and
// extracted there by the component, with an OnProgress handler.
EntryRun ExtractEntryArchive(uint16_t method, uint16_t flags, const Bytes& data, uint32_t uncompressedSize,
                             uint32_t crc32);
// The same for an entry whose header says the truth about Original.
EntryRun RunEntryOf(uint16_t method, uint16_t flags, const Bytes& data, const Bytes& original);

}  // namespace testing_support
