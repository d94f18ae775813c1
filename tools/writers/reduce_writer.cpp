#include <stdexcept>

#include "legacy_methods.h"

namespace writers {

Bytes Reduce(const Bytes&, int) { throw std::logic_error("compressor not built yet"); }

}  // namespace writers
