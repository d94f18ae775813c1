/*
 * Carries a signal into the event loop through a pipe: the handler writes a byte, the notifier
 * sees the read end become readable, and its slot drains the pipe and runs the callback outside
 * signal context.
 */
#include "platform/gui/termination.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform::gui {

namespace {

// The write end of the pipe of the living TerminationRequests; only one lives at a time.
volatile sig_atomic_t requestPipe = -1;

void OnSignal(int) {
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(requestPipe, &byte, 1);
    errno = saved;
}

}  // namespace

TerminationRequests::TerminationRequests(std::function<void()> onRequest) {
    // Non-blocking, so a full pipe cannot stall the handler and the draining loop ends once the
    // pipe is empty.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
    requestPipe = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this, onRequest = std::move(onRequest)] {
                         char drained[16];
                         while (::read(pipe_[0], drained, sizeof drained) > 0) {
                         }
                         onRequest();
                     });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &previousInterrupt_);
    ::sigaction(SIGTERM, &action, &previousTerminate_);
}

TerminationRequests::~TerminationRequests() {
    ::sigaction(SIGINT, &previousInterrupt_, nullptr);
    ::sigaction(SIGTERM, &previousTerminate_, nullptr);
    // The previous handlers are back by now, and the notifier must go before its descriptor is
    // closed.
    requestPipe = -1;
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

}  // namespace platform::gui
