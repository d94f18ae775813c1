#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using namespace testing_support;

TEST(StoredWalk, ExtractsEveryEntryAndStopsAtTheCentralDirectory) {
    TempDir dir;
    WriteFile("A.ZIP", writers::BuildZip({writers::StoredEntry("one.txt", BytesOf("first")),
                                          writers::StoredEntry("two.txt", BytesOf("second"))}));
    ExtractResult r = ExtractWith("a");
    EXPECT_TRUE(r.Completed);
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(ReadFile("one.txt"), BytesOf("first"));
    EXPECT_EQ(ReadFile("two.txt"), BytesOf("second"));
}

}  // namespace
