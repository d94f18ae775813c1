/*
 * Converts between file names with drives and backslashes and the paths of a POSIX system.
 * SystemPath looks for an existing file, ignoring letter case where the exact spelling is absent;
 * ExpandFileName only rewrites text, apart from asking for the current folder.
 */
#include "platform/path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "text/tqStr.h"

namespace platform {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// lstat does not follow links, so a dangling link counts as existing.
bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string> SplitParts(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (IsSeparator(c)) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The name in Folder that equals Name but for letter case, if any.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) return std::nullopt;
    const std::string wanted = UpperCaseText(name);
    while (const dirent* entry = ::readdir(dir.get())) {
        if (UpperCaseText(entry->d_name) == wanted) return std::string(entry->d_name);
    }
    return std::nullopt;
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        // getcwd can also fail for reasons that a larger buffer does not cure, so the doubling has
        // a limit.
        if (buffer.size() > (1u << 20)) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace

bool HasDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::optional<std::string> SystemPath(const std::string& path) {
    if (HasDrive(path)) return std::nullopt;
    std::string exact;
    for (char c : path) exact += IsSeparator(c) ? '/' : c;
    // An exact match wins over one that ignores case. Returning the empty path here also keeps
    // path[0] and path.back() below valid.
    if (exact.empty() || Exists(exact)) return exact;

    const bool absolute = IsSeparator(path[0]);
    std::string resolved = absolute ? "/" : "";
    const std::vector<std::string> parts = SplitParts(path);
    bool found = true;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        std::string name = parts[k];
        // After the first part without a match the rest is kept as given: if only the folder
        // "data" exists, "\DATA\New.txt" becomes "/data/New.txt".
        if (found && name != "." && name != ".." && !Exists(resolved + name)) {
            std::optional<std::string> match = FindIgnoringCase(resolved, name);
            if (match) name = *match;
            else found = false;
        }
        resolved += name;
        if (k + 1 < parts.size() || IsSeparator(path.back())) resolved += '/';
    }
    return resolved;
}

std::string ExpandFileName(const std::string& name) {
    std::string prefix;
    std::string rest = name;
    if (HasDrive(name)) {
        prefix = name.substr(0, 2);
        // A path after a drive is taken from the root: "C:a\.\b" becomes "C:\a\b".
        rest = name.substr(2);
    } else if (rest.empty() || !IsSeparator(rest[0])) {
        rest = CurrentFolder() + "/" + rest;
    }
    std::vector<std::string> resolved;
    for (const std::string& part : SplitParts(rest)) {
        if (part == ".") continue;
        if (part == "..") {
            // At the root ".." has nothing to remove, so "C:\..\a" gives "C:\a".
            if (!resolved.empty()) resolved.pop_back();
            continue;
        }
        resolved.push_back(part);
    }
    std::string result = prefix;
    for (const std::string& part : resolved) result += "\\" + part;
    // A bare root needs its backslash, and a trailing separator survives.
    if (resolved.empty() || (!rest.empty() && IsSeparator(rest.back()))) result += "\\";
    return result;
}

}  // namespace platform
