/*
 * Moves the job's bit and output state into local structures for a fast decoding loop, and back
 * afterwards. Each End call must come before the ordinary routines use the job again, since the
 * job's positions stand still meanwhile.
 */
#include "bulk_decoding.h"

#include "bit_reader.h"
#include "extraction.h"

bool StartBulkBits(const TUnzipJob& job, TBitAccumulator& A) {
    if (job.LoadFirstByte || job.BitCount == 0 || job.EndOfArchive || job.Component->OnProgress) return false;
    const int32_t buffered = job.InCount - job.InPos + 1;
    const int32_t takeable = job.CompressedLeft < buffered ? job.CompressedLeft : buffered;
    if (takeable <= 0) return false;
    const uint8_t* start = job.InBuffer.get() + job.InPos - 1;
    A = {job.BitBuffer, job.BitCount, start, start, start + takeable};
    return true;
}

void EndBulkBits(TUnzipJob& job, const TBitAccumulator& A) {
    // Keeps 1 to 8 bits and hands whole unread bytes back: 17 held bits leave 1 and step back two
    // bytes, 16 leave 8 and step back one.
    const int bitCount = ((A.Held - 1) & 7) + 1;
    const uint8_t* const next = A.Next - (A.Held - bitCount) / 8;
    job.BitCount = static_cast<uint8_t>(bitCount);
    job.BitBuffer = static_cast<uint8_t>(A.Bits & ((1u << bitCount) - 1));
    if (next != A.Start) LastInputByte = next[-1];
    job.InPos = static_cast<uint16_t>(job.InPos + (next - A.Start));
    job.CompressedLeft -= static_cast<int32_t>(next - A.Start);
}

TBulkOutput StartBulkOutput(TUnzipJob& job) {
    uint8_t* out = job.OutBuffer.get() + job.OutPos - 1;
    return {job.Window.get(), job.WindowSize - 1u, job.WindowPos, out, out, job.OutBuffer.get() + OutBufferSize};
}

uint8_t* BulkOutputLimit(const TUnzipJob& job, const TBulkOutput& O) {
    // With the declared size already reached, the limit equals the current position, leaving no
    // room.
    if (job.BytesOut < 0 || job.BytesOut >= job.Header.UncompressedSize) return O.Out;
    const uint32_t wanted = static_cast<uint32_t>(job.Header.UncompressedSize - job.BytesOut);
    return wanted < BulkRoom(O) ? O.Out + wanted : O.End;
}

void EndBulkOutput(TUnzipJob& job, const TBulkOutput& O) {
    job.WindowPos = static_cast<uint16_t>(O.WindowPos);
    CountOutputRun(job, static_cast<uint16_t>(O.Out - O.Start));
}
