// The contract of a road: what an item grammar may ask of its bit source and
// of its output. Each decoder writes its grammar once against these
// concepts, and runs it on the plain road (plain_road.h) and on the bulk
// road (bulk_road.h), which both keep them.
#pragma once

#include <concepts>
#include <cstdint>

namespace tqzip {

// A source of bits. Read(N) gives the next N bits (1 to 16), first bit read
// least significant, or -1 once the entry's data have run out. Bulk says
// which road it is: the bulk road hands back every item it cannot take
// whole, the plain road takes every item and reports what must be.
template <class B>
concept ItemBits = requires(B bits, uint8_t n) {
    { B::Bulk } -> std::convertible_to<bool>;
    { bits.Read(n) } -> std::same_as<int32_t>;
};

// An output of bytes. Fits(Count) says whether Count bytes fit before the
// road must stop (always on the plain road); Put appends a byte.
template <class O>
concept ItemOutput = requires(O out, const O& held, uint8_t b, uint32_t n) {
    { held.Fits(n) } -> std::same_as<bool>;
    out.Put(b);
};

// An output that keeps a sliding window: PutWindow appends a byte and keeps
// it, Copy(Back, Length) appends Length bytes taken Back bytes behind the
// next one.
template <class O>
concept WindowOutput = ItemOutput<O> && requires(O out, uint8_t b, uint32_t n) {
    out.PutWindow(b);
    out.Copy(n, n);
};

}  // namespace tqzip
