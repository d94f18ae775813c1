#include "unzip/zip/archive_data.h"

#include <algorithm>
#include <cstring>

namespace tqzip {

int32_t TArchiveBytes::Read(uint8_t* destination, int32_t count) {
    const std::size_t left = position_ < size_ ? size_ - position_ : 0;
    const std::size_t got = std::min(left, static_cast<std::size_t>(std::max(count, 0)));
    if (got > 0) std::memcpy(destination, data_ + position_, got);
    position_ += got;
    return static_cast<int32_t>(got);
}

// A position past the end is kept, as a file keeps it: reads there give nothing.
void TArchiveBytes::Seek(int64_t position) { position_ = static_cast<std::size_t>(std::max<int64_t>(position, 0)); }

}  // namespace tqzip
