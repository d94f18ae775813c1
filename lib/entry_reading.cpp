/*
 * Picks the status of a finished reading: the input's failure first, since cut-off data would also
 * spoil the CRC, then a CRC mismatch, then the good end's status.
 */
#include "lib/entry_reading.h"

#include "lib/include/tqzip/tqzip.h"

namespace tqzip_api {

int TEntryReading::EndStatus(uint32_t Crc) const {
    if (setup_.InputFailure) {
        if (const int failure = setup_.InputFailure(); failure != TQZ_OK) return failure;
    }
    if (setup_.Crc && *setup_.Crc != Crc) return TQZ_ERR_CRC;
    return setup_.GoodEndStatus;
}

}  // namespace tqzip_api
