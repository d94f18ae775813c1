#include "unzip/walk/naming.h"

#include "unzip/walk/entry_names.h"

namespace tqzip {

TEntryOutput TStoredNaming::OutputOf(const TStoredName& Stored, const std::string&, const std::string& ArchiveName,
                                     const std::string& DestDir) const {
    TEntryOutput out;
    out.Path = DestDir + Stored.Name;
    out.Names = {ArchiveName, Stored.Name, out.Path};
    if (EscapesDestination(Stored.Name)) out.Refusal = TMessage{TMessageId::BadName};
    return out;
}

std::string TConvertedNaming::ShownName(const TStoredName& Stored) const {
    return Stored.Central ? ConvertedName(*Stored.Central) : ConvertedName(Stored.Name, Stored.Flags);
}

namespace {

// The last part of a converted name: what follows its last "/", nothing
// for a folder.
std::string LastPart(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

TEntryOutput TConvertedNaming::OutputOf(const TStoredName& Stored, const std::string& Shown,
                                        const std::string& ArchiveName, const std::string& DestDir) const {
    TEntryOutput out;
    std::string output = folders_ == TOutputFolders::Kept ? Shown : LastPart(Shown);
    if (case_ == TNameCase::LowercaseFromDos && (!Stored.Central || Stored.Central->Host() == host::MsDos))
        for (char& c : output)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out.Path = DestDir + output;
    out.Names = {ArchiveName, Shown, Shown};
    out.Folder = IsFolderName(Shown);
    if (out.Folder && folders_ == TOutputFolders::Junked) return out;
    if (EscapesDestination(output)) out.Refusal = TMessage{TMessageId::UnsafeName, Shown};
    else if (UnusableName(output, Stored.CutShort)) out.Refusal = TMessage{TMessageId::UnusableName, Shown};
    return out;
}

}  // namespace tqzip
