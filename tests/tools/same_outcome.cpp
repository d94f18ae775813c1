#include "tests/tools/same_outcome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace cli_testing {

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Snapshot(const std::string& root) {
    std::map<std::string, std::string> shot;
    for (const std::string& path : TreeOf(root)) {
        const std::string full = root + "/" + path;
        struct stat st;
        if (::lstat(full.c_str(), &st) != 0) continue;
        std::string held;
        if (S_ISREG(st.st_mode)) {
            const testing_support::Bytes bytes = testing_support::ReadFile(full);
            held.assign(bytes.begin(), bytes.end());
        } else if (S_ISLNK(st.st_mode)) {
            held = fs::read_symlink(full).string();
        }
        // The bytes by their count and a hash: a failure stays readable. A
        // folder that no entry names gets the time it is made, which differs
        // from run to run; folder entries' times are set after the walk.
        const std::string time = S_ISDIR(st.st_mode) ? "-" : std::to_string(st.st_mtime);
        shot[path] = std::to_string(st.st_mode) + " " + time + " " + std::to_string(held.size()) + " " +
                     std::to_string(std::hash<std::string>()(held));
    }
    return shot;
}

}  // namespace

Outcome RunInBox(const std::string& Box, const std::string& Archive, const std::vector<std::string>& Arguments,
                 const std::function<void()>& Before) {
    fs::create_directory(Box);
    fs::copy_file(Archive, Box + "/" + fs::path(Archive).filename().string());
    fs::current_path(Box);
    if (Before) Before();
    Outcome o{RunTqunzip(Arguments), Snapshot("out")};
    fs::current_path("..");
    return o;
}

void ForgetTime(Outcome& Run, const std::string& Path) {
    std::string& held = Run.Tree.at(Path);
    const std::size_t time = held.find(' ') + 1;
    held.erase(time, held.find(' ', time) - time);
}

void ExpectSameOutcome(const Outcome& One, const Outcome& Many) {
    EXPECT_EQ(Many.Result.Status, One.Result.Status);
    EXPECT_EQ(Many.Result.Out, One.Result.Out);
    EXPECT_EQ(Many.Result.Err, One.Result.Err);
    // Path by path, so that a failure names what differs.
    for (const auto& [path, held] : One.Tree) {
        const auto other = Many.Tree.find(path);
        EXPECT_TRUE(other != Many.Tree.end() && other->second == held)
            << path << ": " << held << " on one thread, " << (other == Many.Tree.end() ? "missing" : other->second);
    }
    for (const auto& [path, held] : Many.Tree) EXPECT_EQ(One.Tree.count(path), 1u) << path << " only on several threads";
}

}  // namespace cli_testing
