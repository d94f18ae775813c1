#include "tools/cli/interruption.h"

#include <signal.h>

namespace tqunzip {

namespace {

// Lock-free, so that setting it is safe in a signal handler.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void NoteInterruption(int) { interrupted.store(true); }

}  // namespace

const std::atomic<bool>& CatchInterruptions() {
    struct sigaction action {};
    action.sa_handler = NoteInterruption;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART, a question waiting for its answer is given up;
    // the handler goes after its first signal, so the second ends the
    // process.
    action.sa_flags = SA_RESETHAND;
    for (const int kind : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(kind, &action, nullptr);
    return interrupted;
}

}  // namespace tqunzip
