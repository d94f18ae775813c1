/*
 * Translates the result codes of file operations into messages, either from a code passed in or
 * from the platform's pending one.
 */
#include "unzip/messages/io_messages.h"

#include "platform/file.h"

namespace tqzip {

bool CheckIO(const TReporter& Report) { return ReportResultCode(platform::IOResult(), Report); }

bool ReportResultCode(uint16_t code, const TReporter& Report) {
    switch (code) {
        case 0: return true;
        case platform::io::FileNotFound: Report({TMessageId::FileNotFound}); break;
        case platform::io::PathNotFound: Report({TMessageId::PathNotFound}); break;
        case platform::io::AccessDenied: Report({TMessageId::AccessDenied}); break;
        case platform::io::DiskFull: Report({TMessageId::DiskFull}); break;
        // Codes without a kind of their own keep their value in Number, so the text can show it.
        default: Report({TMessageId::IoError, {}, {}, code}); break;
    }
    return false;
}

}  // namespace tqzip
