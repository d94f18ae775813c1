/*
 * Turns an entry's stored name into its output path, the names its messages use and, where needed,
 * a refusal. A refusal is returned as data beside a filled-in path, so the caller must look at it
 * before using the path.
 */
#include "unzip/walk/naming.h"

#include "unzip/walk/entry_names.h"

namespace tqzip {

TEntryOutput TStoredNaming::OutputOf(const TStoredName& Stored, const std::string&, const std::string& ArchiveName,
                                     const std::string& DestDir) const {
    TEntryOutput out;
    // Joined with no separator added: "out/" and "a.txt" give "out/a.txt", but "out" would give
    // "outa.txt".
    out.Path = DestDir + Stored.Name;
    out.Names = {ArchiveName, Stored.Name, out.Path};
    if (EscapesDestination(Stored.Name)) out.Refusal = TMessage{TMessageId::BadName};
    return out;
}

std::string TConvertedNaming::ShownName(const TStoredName& Stored) const {
    return Stored.Central ? ConvertedName(*Stored.Central) : ConvertedName(Stored.Name, Stored.Flags);
}

TEntryOutput TConvertedNaming::OutputOf(const TStoredName& Stored, const std::string& Shown,
                                        const std::string& ArchiveName, const std::string& DestDir) const {
    TEntryOutput out;
    out.Path = DestDir + Shown;
    out.Names = {ArchiveName, Shown, Shown};
    out.Folder = IsFolderName(Shown);
    // Tests the converted name, where "..\x" has already become "../x". A name failing both tests
    // is reported as UnsafeName.
    if (EscapesDestination(Shown)) out.Refusal = TMessage{TMessageId::UnsafeName, Shown};
    else if (UnusableName(Shown, Stored.CutShort)) out.Refusal = TMessage{TMessageId::UnusableName, Shown};
    return out;
}

}  // namespace tqzip
