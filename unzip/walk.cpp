#include "extraction.h"
#include "path.h"

void WalkArchive(TUnzipJob& job) {
    OpenArchive(job);
    while (ReadLocalHeader(job)) {
        bool selected = false;
        const std::string entry = platform::ExpandFileName(job.EntryName);
        for (int i = 1; i <= job.FileSpecCount && !selected; ++i)
            selected = MatchFileName(platform::ExpandFileName(job.FileSpecs[static_cast<std::size_t>(i)]), entry);
        if (selected) ExtractEntry(job);
        else SkipCompressed(job, job.Header.CompressedSize);
    }
    CloseArchive(job);
}
