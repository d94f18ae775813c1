/*
 * Turns CR LF into LF in text entries on their way to an inner place's target. Opening an entry
 * hands the target the central record's verdict, or none, and then the first non-empty write
 * decides for the whole entry. A CR may end one buffer and its LF start the next, so Close must
 * finish the target before it closes the inner place.
 */
#include "tools/cli/text_lines.h"

namespace tqunzip {

namespace {

constexpr uint8_t Cr = 0x0D;
constexpr uint8_t Lf = 0x0A;

}  // namespace

bool LooksLikeText(const uint8_t* Bytes, int32_t Count) {
    for (int32_t k = 0; k < Count; ++k) {
        const uint8_t c = Bytes[k];
        if (c >= 0x20) continue;
        if (c != '\t' && c != Lf && c != '\f' && c != Cr && c != 0x1A && c != 0x1B) return false;
    }
    return true;
}

std::optional<bool> TextByAttributes(const tqzip::TCentralRecord* Central) {
    if (Central == nullptr) return std::nullopt;
    return (Central->InternalAttributes & 1) != 0;
}

void TTextTarget::Start(tqzip::TOutputTarget& Inner, std::optional<bool> Text) {
    inner_ = &Inner;
    text_ = Text;
    heldCr_ = false;
}

void TTextTarget::Write(const uint8_t* bytes, int32_t count) {
    if (count <= 0) return;
    if (!text_) text_ = LooksLikeText(bytes, count);
    if (!*text_) {
        inner_->Write(bytes, count);
        return;
    }
    converted_.clear();
    for (int32_t k = 0; k < count; ++k) {
        // A CR is passed on once the byte after it shows it is not a CR LF.
        if (heldCr_ && bytes[k] != Lf) converted_.push_back(Cr);
        // CR CR LF comes out as CR LF: the second CR releases the first and is itself dropped at
        // the LF.
        heldCr_ = bytes[k] == Cr;
        if (!heldCr_) converted_.push_back(bytes[k]);
    }
    // Empty when the buffer was a single CR, now held.
    if (!converted_.empty()) inner_->Write(converted_.data(), static_cast<int32_t>(converted_.size()));
}

void TTextTarget::Finish() {
    if (heldCr_) inner_->Write(&Cr, 1);
    heldCr_ = false;
}

bool TTextPlace::Open(const std::string& Path, const tqzip::TEntryAttributes& Attributes,
                      const tqzip::TReporter& Report) {
    if (!inner_.Open(Path, Attributes, Report)) return false;
    target_.Start(inner_.Target(), textByAttributes_);
    return true;
}

void TTextPlace::Close(const tqzip::TReporter& Report) {
    target_.Finish();
    inner_.Close(Report);
}

}  // namespace tqunzip
