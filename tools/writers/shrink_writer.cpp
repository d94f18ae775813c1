#include <stdexcept>

#include "legacy_methods.h"

namespace writers {

Bytes Shrink(const Bytes&) { throw std::logic_error("compressor not built yet"); }

}  // namespace writers
