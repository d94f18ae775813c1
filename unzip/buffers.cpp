/*
 * Obtains and releases the job's input and output buffers as a pair. A failed allocation shows a
 * dialog and returns false with neither buffer held.
 */
#include "dialog.h"
#include "error.h"
#include "extraction.h"

namespace {
constexpr const char* NoMemoryMessage = "Not enough memory to allocate LZW data structures!";

void ShowNoMemory() {
    platform::MessageDlg(NoMemoryMessage, platform::DialogKind::Error, platform::DialogButton::Abort, 0);
}
}  // namespace

bool AllocBuffers(TUnzipJob& job) {
    // Releasing both first means a repeated call does not hold old and new buffers together.
    job.InBuffer.reset();
    job.OutBuffer.reset();
    try {
        job.InBuffer = platform::AllocArray<uint8_t>(InBufferSize);
    } catch (const platform::EOutOfMemory&) {
        ShowNoMemory();
        return false;
    }
    try {
        job.OutBuffer = platform::AllocArray<uint8_t>(OutBufferSize);
    } catch (const platform::EOutOfMemory&) {
        ShowNoMemory();
        job.InBuffer.reset();
        return false;
    }
    return true;
}

void FreeBuffers(TUnzipJob& job) {
    job.InBuffer.reset();
    job.OutBuffer.reset();
}
