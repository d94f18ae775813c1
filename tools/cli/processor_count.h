// How many processors this process may run on, which --jobs defaults to.
#pragma once

namespace tqunzip {

// The processors of the process's affinity mask (taskset, a container's
// cpuset), which may be fewer than the machine has; at least 1.
unsigned UsableProcessors();

}  // namespace tqunzip
