// The archive file that the command names, found as unzip finds it.
#pragma once

#include <optional>
#include <string>

namespace tqunzip {

// Name itself, or else Name with ".zip", or else with ".ZIP" added: the
// first that is a file this program can open for reading. Nothing when
// none is.
std::optional<std::string> FindArchive(const std::string& Name);

}  // namespace tqunzip
