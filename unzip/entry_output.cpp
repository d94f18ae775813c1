/*
 * Settles the path, message names and refusal for the job's current entry; a refused entry still
 * has its path and names filled in.
 */
#include "entry_output.h"

#include "entry_names.h"

namespace tqzip {

TEntryOutput EntryOutputOf(const TUnzipJob& job) {
    TEntryOutput out;
    if (!job.Options.ConvertNames) {
        out.Path = OutputPath(job);
        out.Names = {job.ArchiveName, job.EntryName, out.Path};
        if (EscapesDestination(job.EntryName)) out.Refusal = TMessage{TMessageId::BadName};
        return out;
    }
    const std::string& name = job.ShownName;
    out.Path = job.DestDir + name;
    out.Names = {job.ArchiveName, name, name};
    out.Folder = IsFolderName(name);
    // The escape test comes first, so a name that fails both is reported as UnsafeName, not
    // UnusableName.
    if (EscapesDestination(name)) out.Refusal = TMessage{TMessageId::UnsafeName, name};
    else if (UnusableName(name, job.Header.NameLength > MaxNameLength)) out.Refusal = TMessage{TMessageId::UnusableName, name};
    return out;
}

}  // namespace tqzip
