// tqunzip's exit statuses, which keep unzip's meanings, and the status each
// reported message gives.
#pragma once

#include "unzip/messages/messages.h"

namespace tqunzip {

namespace status {
constexpr int Ok = 0;
constexpr int Warning = 1;          // entries skipped: a file kept, a name refused, a file not made
constexpr int Damaged = 2;          // a damaged archive, a CRC error, a failure that ended the run
constexpr int Bomb = 12;            // entries whose data overlap: an overlap bomb
constexpr int NotFound = 9;         // the archive was not found
constexpr int BadOptions = 10;
constexpr int NothingMatched = 11;  // member patterns were given and no entry matched
constexpr int DiskFull = 50;
constexpr int Aborted = 80;         // ended by Ctrl+C, SIGTERM or SIGHUP
constexpr int Unsupported = 81;     // an entry of a method without a decoder
}  // namespace status

// The status that a message of this kind gives the run.
int StatusOf(tqzip::TMessageId Id);

// Of two statuses, the one to give: the earlier in the order NotFound,
// BadOptions, Aborted, DiskFull, Bomb, Damaged, Unsupported, NothingMatched, Warning, Ok.
// The two that end a run before the walk cannot meet the others.
int WorseStatus(int A, int B);

// Of two archives' statuses, the one a run over several archives gives:
// the greater number, as unzip gives.
int WorseArchiveStatus(int A, int B);

}  // namespace tqunzip
