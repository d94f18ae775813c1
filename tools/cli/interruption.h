// Ctrl+C (SIGINT), SIGTERM and SIGHUP end a run cleanly rather than the
// process at once: the handler only sets a flag, which the walk and its
// workers look at between buffers (TExtractOptions::Cancel). A second
// signal of the same kind, while the run is ending, takes the system's
// default action and ends the process.
#pragma once

#include <atomic>

namespace tqunzip {

// Installs the handlers; gives the flag that they set.
const std::atomic<bool>& CatchInterruptions();

}  // namespace tqunzip
