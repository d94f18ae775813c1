// Paths as the extractor writes them (backslash or forward slash between
// folders, a drive as "C:") mapped onto this system, where both separators
// become "/" and a drive names no folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The system path for Path, each existing component found regardless of
// letter case when the exact name does not exist. A missing final
// component is kept as given. Empty when Path starts with a drive (no such
// folder here): the caller reports code 3.
std::optional<std::string> SystemPath(const std::string& path);

// The full path of Name in the extractor's own form: joined to the current
// folder, "." and ".." resolved, backslashes between the parts
// ("/home/u/x" appears as "\home\u\x"). A drive prefix is kept.
std::string ExpandFileName(const std::string& name);

// True when Path starts with a drive letter and a colon.
bool HasDrive(const std::string& path);

}  // namespace platform
