// Heap blocks that report exhaustion as EOutOfMemory. Every table and buffer of
// the extractor comes from here, so tests can make any one request fail.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

// Obtains a block of Bytes bytes, or throws EOutOfMemory.
void* GetMem(std::size_t bytes);
void FreeMem(void* block) noexcept;

struct MemDeleter {
    void operator()(void* block) const noexcept { FreeMem(block); }
};

// An owned array of trivially copyable elements, zero-filled.
template <class T>
using HeapArray = std::unique_ptr<T[], MemDeleter>;

template <class T>
HeapArray<T> AllocArray(std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "heap arrays hold plain data");
    return HeapArray<T>(static_cast<T*>(GetMem(count * sizeof(T))));
}

// Test seam: while an object of this class lives, the Nth request of GetMem on
// this thread (1 = the next one) throws EOutOfMemory; the others succeed.
class AllocationFailure {
public:
    explicit AllocationFailure(int nth);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;

private:
    int saved_;
};

}  // namespace platform
