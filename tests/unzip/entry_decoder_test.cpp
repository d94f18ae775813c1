// The entry decoder on bytes in memory, outside any walk.
#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

using namespace testing_support;

// The decoder keeps what it needs of its settings: an entry it refuses
// still says why after the settings it was made with are gone.
TEST(EntryDecoder, AMethodWithoutDecoderIsRefusedInMemory) {
    const EntryRun run = RunEntry(7, 0, Bytes{1, 2, 3}, 3, 0);
    EXPECT_EQ(run.Messages,
              std::vector<std::string>{"Neznámá svinovací metoda užitá na [A.ZIP]: E.BIN. Překračuji ..."});
    EXPECT_TRUE(run.Output.empty());
}

}  // namespace
