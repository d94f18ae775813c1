// Termination requests (SIGINT, SIGTERM) turned into a call in the GUI thread.
#pragma once

#include <QSocketNotifier>
#include <csignal>
#include <functional>
#include <memory>

namespace platform::gui {

// While it lives, SIGINT and SIGTERM do not end the program at once: the
// signal handler only writes a byte into a pipe, and the event loop calls
// OnRequest when it reads it. The previous handlers come back afterwards.
class TerminationRequests {
public:
    explicit TerminationRequests(std::function<void()> onRequest);
    ~TerminationRequests();
    TerminationRequests(const TerminationRequests&) = delete;
    TerminationRequests& operator=(const TerminationRequests&) = delete;

private:
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

}  // namespace platform::gui
