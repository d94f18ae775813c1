/*
 * Turns the messages reported during a run into the number the process exits with. StatusOf gives
 * one message its status, WorseStatus weighs two statuses by a fixed ranking, and
 * WorseArchiveStatus weighs two by their plain numeric value. All three are pure functions without
 * shared state, so the caller keeps the running status and folds each new one into it.
 */
#include "tools/cli/exit_status.h"

#include <algorithm>
#include <array>

namespace tqunzip {

using tqzip::TMessageId;

int StatusOf(TMessageId Id) {
    // The switch has no default, so a compiler's enum warning can point out a message kind that
    // was given no status.
    switch (Id) {
        case TMessageId::DiskFull: return status::DiskFull;
        case TMessageId::Interrupted: return status::Aborted;
        case TMessageId::DamagedHeader:
        case TMessageId::BadName:  // only an over-long name or extra field on the command line
        case TMessageId::CrcMismatch:
        case TMessageId::ShrinkBadSubCode:
        case TMessageId::ShrinkBadCode:
        case TMessageId::ShrinkStackFull:
        case TMessageId::ImplodeBadTree:
        case TMessageId::ImplodeBadCode:
        case TMessageId::DataDamaged:
        case TMessageId::SizeCeiling:
        case TMessageId::DescriptorMismatch:
        case TMessageId::Undelimited:
        case TMessageId::DestinationNotCreated:
        case TMessageId::RunEnded: return status::Damaged;
        case TMessageId::OverlappedEntry: return status::Bomb;
        case TMessageId::UnknownMethod:
        case TMessageId::EntryTooLarge:
        case TMessageId::UnsupportedMethod:
        case TMessageId::Encrypted: return status::Unsupported;
        case TMessageId::FileNotFound:
        case TMessageId::PathNotFound:
        case TMessageId::AccessDenied:
        case TMessageId::IoError:
        case TMessageId::ShrinkNoMemory:
        case TMessageId::ReduceNoMemory:
        case TMessageId::ImplodeNoMemory:
        case TMessageId::DecoderNoMemory:
        case TMessageId::UnsafeName:
        case TMessageId::UnusableName:
        case TMessageId::ExtraBytes:
        case TMessageId::EmptyArchive:
        case TMessageId::NoCentralDirectory:
        case TMessageId::HeaderMismatch:
        case TMessageId::FileKept:
        case TMessageId::LinkOnPath:
        case TMessageId::LinkLeavesDestination:
        case TMessageId::NotMatched: return status::Warning;
        case TMessageId::ArchiveNotFound: return status::NotFound;
        // Never reported on the command line, or without weight: an
        // exclusion that matched nothing excluded nothing.
        case TMessageId::BadCommand:
        case TMessageId::ExcludedNotMatched:
        case TMessageId::TestPassed:
        case TMessageId::TestFailed: return status::Ok;
    }
    // Reached by a value that no case names; it counts as Ok, which outweighs nothing.
    return status::Ok;
}

// The number says nothing about the rank: of 2 and 50, at positions 5 and 3, 50 is returned, but
// of 2 and 81, at positions 5 and 6, it is 2.
int WorseStatus(int A, int B) {
    static constexpr std::array<int, 10> Order = {status::NotFound, status::BadOptions,     status::Aborted,
                                                  status::DiskFull, status::Bomb,           status::Damaged,
                                                  status::Unsupported, status::NothingMatched, status::Warning,
                                                  status::Ok};
    // A status absent from the table gets rank 10, one past Ok, and so loses to each listed one.
    const auto rank = [](int s) { return std::find(Order.begin(), Order.end(), s) - Order.begin(); };
    return rank(A) <= rank(B) ? A : B;
}

// This can differ from WorseStatus: for 2 and 81 it gives 81.
int WorseArchiveStatus(int A, int B) { return std::max(A, B); }

}  // namespace tqunzip
