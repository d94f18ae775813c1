// How a decoder's work on one entry ended. Every method ends in one of
// these four ways, so that what follows an entry is decided without knowing
// which decoder ran.
#pragma once

namespace tqzip {

enum class TDecodeEnd {
    Completed,     // the method's own end: the declared size reached (reduced, imploded), the
                   // stream's last block (deflated), or all of the entry's data taken (stored, shrunk)
    DataEnded,     // the entry's data, or the archive's, ended before the method's own end
    Damaged,       // the data cannot be decoded further; the decoder has reported why
    LimitReached,  // the output reached the limit that the caller set
};

}  // namespace tqzip
