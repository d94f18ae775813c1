#include "unzip/walk/extraction_run.h"

#include "unzip/walk/job.h"

namespace tqzip {

namespace {

// Runs Walk over a job set up from Request. The job owns the buffers and
// the archive file: leaving this scope releases them, also when an
// exception passes through.
template <class Walk>
void RunJob(const TExtractRequest& Request, Walk walk) {
    TUnzipJob job;
    job.ArchiveName = Request.ArchiveName;
    job.DestDir = Request.DestDir;
    job.Options = Request.Options;
    job.Selector = Request.Selector;
    job.Naming = Request.Naming;
    job.Report = Request.Report;
    job.Progress = Request.Progress;
    // Unlike the component, exhaustion throws: the caller ends the run.
    job.Input.InBuffer = platform::AllocArray<uint8_t>(InBufferSize);
    job.Output.OutBuffer = platform::AllocArray<uint8_t>(OutBufferSize);
    job.ArchiveFile.emplace(Request.ArchivePath);
    job.Input.Data = &*job.ArchiveFile;
    if (Request.Place) job.Place = Request.Place;
    walk(job);
}

}  // namespace

void RunExtraction(const TExtractRequest& Request) { RunJob(Request, WalkArchive); }

void RunListing(const TExtractRequest& Request) { RunJob(Request, ListArchive); }

}  // namespace tqzip
