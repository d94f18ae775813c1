/*
 * Implements the shared test helpers: scoped changes to the process, file access, fixture lookup,
 * and runs of the extractor. The scoped classes save the current folder, file size limit or dialog
 * function when made and put it back when destroyed, so nested ones must end in reverse order. An
 * entry can be decoded in memory by two routes that are compared, or written as an archive and
 * extracted by the component; both ways return an EntryRun.
 */
#include "tests/support/test_support.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

#include "unzip/decode/in_memory_decode.h"

namespace testing_support {

using platform::TObject;
using tqzip::TUnZip;

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelk-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The old folder becomes current again before the temporary one is removed. The error_code
    // forms are used because an exception leaving a destructor would end the program.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const Bytes& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const std::string& text) { WriteFile(path, BytesOf(text)); }

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file throws, so it cannot be mistaken for an empty one.
    if (!in) throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::vector<std::string> FixtureArchives(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(FixturePath(folder))) {
        std::string extension = e.path().extension().string();
        // tolower is undefined for negative values, which a plain char can hold, hence the step
        // through unsigned char.
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension == ".zip") names.push_back(e.path().filename().string());
    }
    // Directory iteration has no defined order; sorting keeps the list the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

writers::ZipEntry WithBadCrc(writers::ZipEntry e) {
    // XOR with a nonzero constant changes any value, so the result never equals the CRC passed in.
    e.Crc32 ^= 0x1234;
    return e;
}

writers::ZipEntry OfMethod(const std::string& name, uint16_t method) {
    writers::ZipEntry e = writers::StoredEntry(name, BytesOf("data"));
    e.Method = method;
    return e;
}

std::string TestNameOfFile(const std::string& file) {
    // Without a dot rfind gives npos and the whole name is kept. Only the last extension goes:
    // a-b.c.zip becomes a_b_c. Names that differ only in punctuation become equal, which matters
    // where test names must be unique.
    std::string name = file.substr(0, file.rfind('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

std::string FixturePath(const std::string& relative) { return std::string(ZELK_FIXTURES_DIR) + "/" + relative; }

OutputFileLimit::OutputFileLimit(unsigned long bytes) {
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    savedSoft_ = saved.rlim_cur;
    savedHard_ = saved.rlim_max;
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignoring it first makes
    // the write fail with an error instead.
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. An unprivileged process cannot raise a hard limit again, so
    // the destructor could not restore it. The limit covers all files the process writes, the
    // test's own included.
    const rlimit limit{bytes, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

OutputFileLimit::~OutputFileLimit() {
    const rlimit saved{savedSoft_, savedHard_};
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previousHandler_);
}

DialogRecorder::DialogRecorder() {
    // The installed function holds this recorder's address, so the recorder must stay in place;
    // the destructor swaps the function out before Calls is destroyed.
    previous_ = platform::SetDialogFunction(
        [this](const std::string& text, platform::DialogKind kind, platform::DialogButton button, int) {
            Calls.push_back({text, kind, button});
        });
}

DialogRecorder::~DialogRecorder() { platform::SetDialogFunction(previous_); }

ExtractResult ExtractWith(const std::string& archive, const std::string& destination, const std::string& files) {
    ExtractResult result{false, {}};
    TUnZip unzip(nullptr);
    unzip.SetArcName(archive);
    unzip.SetExtrPath(destination);
    unzip.SetFiles(files);
    unzip.OnError = [&](TObject*, const std::string& message) { result.Messages.push_back(message); };
    result.Completed = unzip.Extract();
    return result;
}

}  // namespace testing_support

namespace testing_support {

namespace {

// Size and CRC are taken as given and not computed from the data, so a test can build an entry
// whose header is untrue.
writers::Bytes EntryArchive(uint16_t method, uint16_t flags, const Bytes& data, uint32_t uncompressedSize,
                            uint32_t crc32) {
    writers::ZipEntry e;
    e.Name = "E.BIN";
    e.Method = method;
    e.Flags = flags;
    e.Crc32 = crc32;
    e.UncompressedSize = uncompressedSize;
    e.Data = data;
    return writers::BuildZip({e});
}

}  // namespace

EntryRun RunEntry(uint16_t method, uint16_t flags, const Bytes& data, uint32_t uncompressedSize, uint32_t crc32) {
    tqzip::TLocalHeader header{};
    header.Flags = flags;
    header.Method = method;
    header.Crc32 = crc32;
    header.CompressedSize = static_cast<int32_t>(data.size());
    // The header field is signed: a claimed size of 0xFFFFFFFF reaches the decoder as -1.
    header.UncompressedSize = static_cast<int32_t>(uncompressedSize);
    const tqzip::TDecodedEntry plain = tqzip::DecodeEntryBytes(header, data.data(), data.size(), true);
    const tqzip::TDecodedEntry bulk = tqzip::DecodeEntryBytes(header, data.data(), data.size(), false);
    // Completed is simply set to true here; Messages and Output tell how the decoding went.
    // Progress comes from the run with events and is not compared with the other.
    EntryRun run{true, {}, plain.Output, plain.Progress};
    for (const tqzip::TMessage& m : plain.Messages) run.Messages.push_back(tqzip::CzechText(m));
    // The bulk road must give what the plain road gives, byte for byte.
    std::vector<std::string> bulkMessages;
    for (const tqzip::TMessage& m : bulk.Messages) bulkMessages.push_back(tqzip::CzechText(m));
    // EXPECT is used because ASSERT needs a function returning void. All four comparisons are
    // therefore reported, and the caller still gets the run.
    EXPECT_EQ(bulk.Output, plain.Output) << "the two roads give different output";
    EXPECT_EQ(bulkMessages, run.Messages) << "the two roads give different messages";
    EXPECT_EQ(bulk.Consumed, plain.Consumed) << "the two roads consume different amounts";
    EXPECT_EQ(bulk.End, plain.End) << "the two roads end differently";
    return run;
}

EntryRun ExtractEntryArchive(uint16_t method, uint16_t flags, const Bytes& data, uint32_t uncompressedSize,
                             uint32_t crc32) {
    WriteFile("E.ZIP", EntryArchive(method, flags, data, uncompressedSize, crc32));
    // An E.BIN left by an earlier call would otherwise be read back as this run's output. Removing
    // a file that is not there is no error.
    std::filesystem::remove("E.BIN");

    EntryRun run{false, {}, {}, {}};
    TUnZip unzip(nullptr);
    unzip.SetArcName("E.ZIP");
    unzip.OnError = [&](TObject*, const std::string& message) { run.Messages.push_back(message); };
    unzip.OnProgress = [&](TObject*, int16_t percent) { run.Progress.push_back(percent); };
    run.Completed = unzip.Extract();
    // An extracted file of zero length and no file at all both leave Output empty; Exists tells
    // them apart afterwards.
    if (Exists("E.BIN")) run.Output = ReadFile("E.BIN");
    return run;
}

EntryRun RunEntryOf(uint16_t method, uint16_t flags, const Bytes& data, const Bytes& original) {
    return RunEntry(method, flags, data, static_cast<uint32_t>(original.size()), writers::Crc32Of(original));
}

}  // namespace testing_support
