#include "platform/memory.h"

#include <cstdlib>

#include "platform/error.h"

namespace platform {

namespace {
// Requests left before the injected failure; 0 means no failure is planned.
thread_local int requestsUntilFailure = 0;
}  // namespace

void* GetMem(std::size_t bytes) {
    if (requestsUntilFailure > 0 && --requestsUntilFailure == 0) throw EOutOfMemory();
    void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (block == nullptr) throw EOutOfMemory();
    return block;
}

void FreeMem(void* block) noexcept { std::free(block); }

AllocationFailure::AllocationFailure(int nth) : saved_(requestsUntilFailure) { requestsUntilFailure = nth; }

AllocationFailure::~AllocationFailure() { requestsUntilFailure = saved_; }

}  // namespace platform
