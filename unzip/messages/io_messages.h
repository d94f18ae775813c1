// The platform's result code of a file operation turned into a message.
#pragma once

#include <cstdint>

#include "unzip/messages/messages.h"

namespace tqzip {

// Reports the platform's result code of the last file operation as a
// message; true when it was 0. Reading the code resets it.
bool CheckIO(const TReporter& Report);
// Reports a platform result code (platform/file.h) as a message; true when
// it is 0.
bool ReportResultCode(uint16_t Code, const TReporter& Report);

}  // namespace tqzip
