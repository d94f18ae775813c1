// An archive held in memory walked as the component walks a file, with no
// file read: for tests and fuzzing, and for callers that hold an archive
// already.
#pragma once

#include <cstddef>
#include <cstdint>

#include "unzip/messages/messages.h"
#include "unzip/walk/extract_options.h"
#include "unzip/walk/output_place.h"

namespace tqzip {

// Walks an archive held in memory as an extraction of "*.*" walks it (the
// archive named "A.ZIP" in messages), with each selected entry's output
// going to Place.
void WalkArchiveBytes(const uint8_t* Data, std::size_t Size, TOutputPlace& Place, const TReporter& Report,
                      const TExtractOptions& Options = {});

}  // namespace tqzip
