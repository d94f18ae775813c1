// -a: text entries written with LF line ends. An entry is text when its
// central record's internal attributes say so (bit 0); without a central
// record, when the first buffer of its output looks like text. In a text
// entry every CR LF becomes LF; a lone CR and every other byte stay as
// they are. The conversion sits between the output buffer and the place's
// target, so the CRC is still checked on the bytes as stored.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "unzip/walk/extract_options.h"
#include "unzip/walk/output_place.h"
#include "unzip/zip/central_record.h"

namespace tqunzip {

// True when Bytes hold no control character but tab, LF, FF, CR, Ctrl-Z
// (an end of file mark) and ESC (printer codes): what a text file holds.
// Bytes from 0x80 up are letters of some code page.
bool LooksLikeText(const uint8_t* Bytes, int32_t Count);

// Whether an entry is text by its central record: nothing when there is
// none, and its content decides.
std::optional<bool> TextByAttributes(const tqzip::TCentralRecord* Central);

// Passes the bytes of one entry after another to an inner target, each
// text entry with its CR LF pairs made LF.
class TTextTarget final : public tqzip::TOutputTarget {
public:
    // Starts an entry that goes to Inner; Text, when known, says whether it
    // is text, and otherwise the first write decides.
    void Start(tqzip::TOutputTarget& Inner, std::optional<bool> Text);
    void Write(const uint8_t* bytes, int32_t count) override;
    // Ends the entry: a CR that the last write held back is written.
    void Finish();

private:
    tqzip::TOutputTarget* inner_ = nullptr;
    std::optional<bool> text_;
    bool heldCr_ = false;  // the last byte written was a CR, not passed on yet
    std::vector<uint8_t> converted_;
};

// A place whose entries are written through a TTextTarget; the rest is the
// inner place's. Told of each entry before it is opened (the options'
// EntryRead handler), for its central record. Its outputs stay with it:
// entries written through it are decoded in order.
class TTextPlace final : public tqzip::TOutputPlace {
public:
    explicit TTextPlace(tqzip::TOutputPlace& Inner) : inner_(Inner) {}
    void EntryStarted(const tqzip::TWalkedEntry& Entry) { textByAttributes_ = TextByAttributes(Entry.Central); }

    bool Open(const std::string& Path, const tqzip::TEntryAttributes& Attributes, const tqzip::TReporter& Report) override;
    tqzip::TOutputTarget& Target() override { return target_; }
    void Close(const tqzip::TReporter& Report) override;
    void MakeFolder(const std::string& Path, const tqzip::TEntryAttributes& Attributes,
                    const tqzip::TReporter& Report) override {
        inner_.MakeFolder(Path, Attributes, Report);
    }
    bool OpensInOrder(const std::string& Path) const override { return inner_.OpensInOrder(Path); }
    bool Discard() override { return inner_.Discard(); }

private:
    tqzip::TOutputPlace& inner_;
    std::optional<bool> textByAttributes_;
    TTextTarget target_;
};

}  // namespace tqunzip
