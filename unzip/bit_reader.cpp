#include "bit_reader.h"

#include <algorithm>

void ClearWindow(TUnzipJob& job) {
    job.ExpandState = 0;
    std::fill_n(job.Window.get(), job.WindowSize, uint8_t{0});
    job.WindowPos = 0;
}
