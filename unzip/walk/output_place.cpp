#include "unzip/walk/output_place.h"

#include "unzip/messages/io_messages.h"

namespace tqzip {

bool TFilePlace::Open(const std::string& Path, const TReporter& Report) {
    file_.Create(Path);
    return CheckIO(Report);
}

void TFilePlace::Close(uint32_t DosDateTime, const TReporter& Report) { CloseOutputFile(file_, DosDateTime, Report); }

void CloseOutputFile(platform::File& File, uint32_t DosDateTime, const TReporter& Report) {
    // A date the file cannot take is ignored: the file keeps the time the
    // system gave it.
    File.SetDosDateTime(DosDateTime);
    platform::IOResult();
    File.Close();
    CheckIO(Report);
}

}  // namespace tqzip
