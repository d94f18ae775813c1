#include "extraction.h"

// Not decoded yet: the entry takes the unknown-method path.
void Unreduce(TUnzipJob& job) {
    ReportError(job, "Neznámá svinovací metoda užitá na [" + job.ArchiveName + "]: " + job.EntryName + ". Překračuji ...");
    GiveUpEntry(job);
}
