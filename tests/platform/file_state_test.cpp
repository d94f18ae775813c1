/*
 * Checks, in a temporary folder, which file creations a recorder notes and when a file's state
 * counts as changed. A recorder adds names to the caller's vector for as long as it is in scope,
 * so the inner blocks in these tests decide what is recorded.
 */
#include "platform/file_state.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// A failed ASSERT_EQ returns only from this helper; the calling test goes on.
void CreateWith(const std::string& path, const std::string& text) {
    platform::File file;
    file.Create(path);
    ASSERT_EQ(platform::IOResult(), 0);
    file.Write(text.data(), static_cast<int32_t>(text.size()));
}

TEST(FileCreationRecorder, RecordsFilesMadeAnewOrEmptiedButNotOnesOpenedForReading) {
    TempDir dir;
    WriteFile("old.txt", "before");
    std::vector<std::string> created;
    {
        platform::FileCreationRecorder recorder(created);
        CreateWith("new.txt", "x");
        // This file already exists, so Create empties it rather than making it anew.
        CreateWith("old.txt", "y");
        platform::File reader;
        reader.OpenRead("new.txt");
    }
    // The recorder's scope has ended, so this name must not appear.
    CreateWith("after.txt", "z");
    EXPECT_EQ(created, (std::vector<std::string>{"new.txt", "old.txt"}));
}

TEST(FileCreationRecorder, TheInnermostRecorderRecords) {
    TempDir dir;
    std::vector<std::string> outer, inner;
    platform::FileCreationRecorder outerRecorder(outer);
    {
        platform::FileCreationRecorder innerRecorder(inner);
        CreateWith("a.txt", "a");
    }
    CreateWith("b.txt", "b");
    EXPECT_EQ(inner, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(outer, std::vector<std::string>{"b.txt"});
}

TEST(FileState, ChangesWhenTheFileIsReplaced) {
    TempDir dir;
    EXPECT_FALSE(platform::StateOf("a.txt"));
    WriteFile("a.txt", "first");
    // Dating the first file an hour back keeps its time apart from that of the replacement, which
    // has the same name and text.
    std::filesystem::last_write_time("a.txt", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const std::optional<platform::FileState> original = platform::StateOf("a.txt");
    ASSERT_TRUE(original);
    EXPECT_EQ(platform::StateOf("A.TXT"), original);  // found regardless of letter case

    std::filesystem::remove("a.txt");
    WriteFile("a.txt", "first");
    EXPECT_NE(platform::StateOf("a.txt"), original);
}

}  // namespace
