#include "shown_text.h"

#include "charset.h"
#include "cyrillic_fold.h"

namespace reader {

ShownText::ShownText(const platform::gui::TMemo& memo) : memo_(memo) {
    connect(&memo.Editor(), &QPlainTextEdit::textChanged, this, [this] { ++revision_; });
}

const std::string& ShownText::Bytes() {
    Refresh();
    return bytes_;
}

const std::string& ShownText::Folded() {
    Refresh();
    return folded_;
}

const BookLayout& ShownText::Layout() {
    Refresh();
    return *layout_;
}

void ShownText::Refresh() {
    if (worked_ == revision_) return;
    bytes_ = platform::gui::EncodeText(memo_.Editor().toPlainText(), memo_.Font().Charset);
    folded_ = FoldedText(bytes_);
    layout_.emplace(bytes_);
    worked_ = revision_;
}

}  // namespace reader
