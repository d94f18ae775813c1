// The two buffers of a component's run, obtained once per run.
#pragma once

#include "unzip/walk/job.h"

namespace tqzip {

// Obtains the job's input and output buffers. When memory runs out, the one
// English message of the extractor is shown in an error box with an Abort
// button, bypassing the reporter, nothing stays obtained and the result is
// false.
bool AllocBuffers(TUnzipJob& job);
void FreeBuffers(TUnzipJob& job);

}  // namespace tqzip
