#include <stdexcept>

#include "legacy_methods.h"

namespace writers {

Bytes Implode(const Bytes&, uint16_t) { throw std::logic_error("compressor not built yet"); }

}  // namespace writers
