/*
 * Sets up the request, selector and job that a file extraction would use, but reads from the
 * caller's bytes and writes to the caller's place. The request is filled in directly, so no
 * command is parsed and no disk lookup is made for it.
 */
#include "unzip/component/in_memory_walk.h"

#include "unzip/component/buffers.h"
#include "unzip/component/request.h"

namespace tqzip {

void WalkArchiveBytes(const uint8_t* Data, std::size_t Size, TOutputPlace& Place, const TReporter& Report,
                      const TExtractOptions& Options) {
    TUnzipRequest request;
    request.ArchiveName = "A.ZIP";
    request.FileSpecs[1] = "*.*";
    request.FileSpecCount = 1;
    TFileSpecSelector selector(request);
    const TStoredNaming naming;
    TUnzipJob job;
    job.Options = Options;
    job.ArchiveName = request.ArchiveName;
    job.Selector = &selector;
    job.Naming = &naming;
    job.Report = Report;
    // Without buffers the walk never starts, and Place is not used.
    if (!AllocBuffers(job)) return;
    TArchiveBytes bytes(Data, Size);
    job.Input.Data = &bytes;
    job.Place = &Place;
    WalkArchive(job);
}

}  // namespace tqzip
