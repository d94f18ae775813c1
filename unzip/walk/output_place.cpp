#include "unzip/walk/output_place.h"

#include "unzip/messages/io_messages.h"

namespace tqzip {

namespace {

// A tested entry's output, decoded on another thread: nothing to close or remove.
class TTakenDiscard final : public TTakenOutput {
public:
    TOutputTarget& Target() override { return target_; }
    void Close(const TReporter&) override {}
    bool Discard() override { return false; }

private:
    TDiscardTarget target_;
};

}  // namespace

std::unique_ptr<TTakenOutput> TDiscardPlace::TakeOutput() { return std::make_unique<TTakenDiscard>(); }

bool TFilePlace::Open(const std::string& Path, const TEntryAttributes& Attributes, const TReporter& Report) {
    attributes_ = Attributes;
    path_ = Path;
    file_.Create(Path);
    return CheckIO(Report);
}

void TFilePlace::Close(const TReporter& Report) { CloseOutputFile(file_, attributes_, Report); }

void CloseOutputFile(platform::File& File, const TEntryAttributes& Attributes, const TReporter& Report) {
    // A time or a mode the file cannot take is ignored: the file keeps what
    // the system gave it.
    if (Attributes.UnixTime) File.SetUnixTime(*Attributes.UnixTime);
    else File.SetDosDateTime(Attributes.DosDateTime);
    platform::IOResult();
    if (Attributes.Mode && Attributes.Kind == TEntryKind::File) {
        File.SetMode(*Attributes.Mode);
        platform::IOResult();
    }
    File.Close();
    CheckIO(Report);
}

bool RemoveOutputFile(platform::File& File, const std::string& Path) {
    if (File.IsOpen()) File.Close();
    platform::IOResult();
    platform::RemoveFile(Path);
    return platform::IOResult() == 0;
}

}  // namespace tqzip
