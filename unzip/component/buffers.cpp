/*
 * Obtains and releases a job's input and output buffers as a pair, so that a failed call leaves
 * neither behind. Running out of memory ends in an error box and a false result, not in an
 * exception for the caller.
 */
#include "platform/dialog.h"
#include "platform/error.h"
#include "unzip/component/buffers.h"

namespace tqzip {

namespace {

void ShowNoMemory() {
    platform::MessageDlg(NoMemoryForBuffersText, platform::DialogKind::Error, platform::DialogButton::Abort, 0);
}
}  // namespace

bool AllocBuffers(TUnzipJob& job) {
    // The old buffers go first, so old and new ones never take up memory together.
    job.Input.InBuffer.reset();
    job.Output.OutBuffer.reset();
    try {
        job.Input.InBuffer = platform::AllocArray<uint8_t>(InBufferSize);
    } catch (const platform::EOutOfMemory&) {
        ShowNoMemory();
        return false;
    }
    try {
        job.Output.OutBuffer = platform::AllocArray<uint8_t>(OutBufferSize);
    } catch (const platform::EOutOfMemory&) {
        ShowNoMemory();
        job.Input.InBuffer.reset();
        return false;
    }
    return true;
}

void FreeBuffers(TUnzipJob& job) {
    job.Input.InBuffer.reset();
    job.Output.OutBuffer.reset();
}

}  // namespace tqzip
