/*
 * Runs the tqunzip program through the shell and returns its exit status and both output streams,
 * with helpers that tests use to inspect folders, programs and text. A run passes its streams
 * through files in the current folder, which are deleted afterwards, so two runs must not share a
 * folder at the same time.
 */
#include "tests/tools/cli_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/support/test_support.h"

namespace cli_testing {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// Single quotes keep all but the quote itself literal, so that one is closed, escaped and
// reopened: it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
    std::string out = "'";
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string TextOf(const std::string& path) {
    const testing_support::Bytes bytes = ReadFile(path);
    fs::remove(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

CliResult RunTqunzip(const CliRun& Run) {
    // The streams live beside the current folder's contents only for the
    // run, under names no test uses.
    WriteFile(".cli-in", Run.Input);
    // LC_ALL overrides the other locale variables; emptying those keeps the caller's settings out.
    std::string command = "env LC_ALL=" + Quoted(Run.Locale) + " LC_MESSAGES= LANG= " + Quoted(TQUNZIP_PATH);
    for (const std::string& word : Run.Arguments) command += " " + Quoted(word);
    command += " <.cli-in >.cli-out 2>.cli-err";
    const int raw = std::system(command.c_str());
    fs::remove(".cli-in");
    // Exit statuses run from 0 to 255, so -1 can only mean that the shell did not exit normally.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TextOf(".cli-out"), TextOf(".cli-err")};
}

CliResult RunTqunzip(const std::vector<std::string>& Arguments) { return RunTqunzip(CliRun{Arguments}); }

std::set<std::string> TreeOf(const std::string& Root) {
    std::set<std::string> tree;
    if (!fs::exists(Root)) return tree;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(Root)) {
        // A link is listed by its own name and never followed.
        std::string relative = e.path().lexically_relative(Root).string();
        // is_directory follows links, so a link to a folder needs the second check to go without
        // the slash.
        if (e.is_directory() && !e.is_symlink()) relative += '/';
        tree.insert(relative);
    }
    return tree;
}

bool HasProgram(const std::string& Name) {
    return std::system(("command -v " + Name + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<std::string> LinesOf(const std::string& Text) {
    std::vector<std::string> lines;
    std::istringstream in(Text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace cli_testing
