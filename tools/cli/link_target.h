// A symbolic link's entry: its data are the link's target, which is kept in
// memory until the link is made, and must not lead outside the destination.
#pragma once

#include <string>

#include "unzip/decode/output_target.h"

namespace tqzip {

// The longest target kept: the longest path the system takes, less its
// terminating zero.
constexpr std::size_t MaxLinkTarget = 4095;

// Keeps what a link entry decodes to, up to MaxLinkTarget bytes; what
// passes that is dropped and the target marked too long.
class TLinkTarget final : public TOutputTarget {
public:
    void Write(const uint8_t* bytes, int32_t count) override;
    void Clear();
    const std::string& Text() const { return text_; }
    bool TooLong() const { return tooLong_; }

private:
    std::string text_;
    bool tooLong_ = false;
};

// True when a link at LinkName (a path below the destination, "/" between
// parts) with Target leads to a place inside the destination, resolved by
// its text against the link's folder: Target is relative, and its ".."
// parts never climb above the destination. Since a name on the way may be
// a link itself, after which ".." would climb from wherever that leads,
// ".." is taken only before the first name. A target that holds a zero
// byte, which no link can hold, counts as leading outside.
bool LinkStaysInside(const std::string& LinkName, const std::string& Target);

}  // namespace tqzip
