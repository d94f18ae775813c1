/*
 * Works out an entry's kind, permission bits and times from its two records. EntryAttributes fills
 * in the kind by name and the DOS date-time first, and stops there unless attributes are to be
 * restored. Otherwise KindAndModeOf may turn a file into a link and gives the mode, and
 * ExtendedModTime looks for a Unix time in the local extra field, then in the central one.
 */
#include "unzip/walk/entry_attributes.h"

#include "unzip/zip/little_endian.h"

namespace tqzip {

namespace {

constexpr uint16_t ExtendedTimestampId = 0x5455;  // "UT"
constexpr uint8_t ModTimePresent = 0x01;

// Unix file types and permission bits of the high 16 bits.
constexpr uint32_t TypeBits = 0170000;
constexpr uint32_t LinkType = 0120000;
constexpr uint32_t PermissionBits = 0777;  // set-user-ID, set-group-ID and sticky left out
constexpr uint32_t WriteBits = 0222;

// DOS attribute bit.
constexpr uint32_t DosReadOnly = 0x01;

// Hosts beyond those central_record.h names, by their use in the external
// attributes: 12 and 18 also stand for QDOS and THEOS, and 30 is AtheOS.
constexpr uint8_t AtheOs = 30;

bool KeepsUnixMode(uint8_t system) {
    switch (system) {
        case host::OpenVms:
        case host::Unix:
        case host::AtariSt:
        case host::Vse:
        case host::AcornRisc:
        case host::BeOs:
        case host::Tandem:
        case host::Os400:
        case AtheOs: return true;
        default: return false;
    }
}

}  // namespace

TKindAndMode KindAndModeOf(const TCentralRecord* Central, bool Folder, uint32_t Umask) {
    const uint32_t external = Central ? Central->ExternalAttributes : 0;
    const uint32_t unixMode = external >> 16;
    if (Central && KeepsUnixMode(Central->Host()) && unixMode != 0) {
        // High bits of 0120777 have the type 0120000, so the entry is a link with mode 0777; a
        // folder's name overrules that type.
        const bool link = !Folder && (unixMode & TypeBits) == LinkType;
        const TEntryKind kind = Folder ? TEntryKind::Folder : link ? TEntryKind::Link : TEntryKind::File;
        return {kind, unixMode & PermissionBits};
    }
    // Also reached when a Unix host left the high bits zero. A read-only file gets 0666 without
    // 0222, that is 0444, and a folder 0555, before Umask takes its bits away.
    uint32_t mode = Folder ? 0777 : 0666;
    if (external & DosReadOnly) mode &= ~WriteBits;
    return {Folder ? TEntryKind::Folder : TEntryKind::File, mode & ~Umask};
}

std::optional<int64_t> ExtendedModTime(const std::string& Extra) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(Extra.data());
    std::size_t at = 0;
    while (at + 4 <= Extra.size()) {
        const uint16_t id = LittleEndian16(bytes + at);
        const std::size_t size = LittleEndian16(bytes + at + 2);
        const std::size_t data = at + 4;
        if (id == ExtendedTimestampId) {
            // Five bytes are the flags and the time; any further bytes are ignored. The first
            // field with this id decides, even when it holds no time.
            if (size < 5 || data + 5 > Extra.size() || !(bytes[data] & ModTimePresent)) return std::nullopt;
            return static_cast<int64_t>(LittleEndian32(bytes + data + 1));
        }
        // A size that runs past the end takes the position beyond Extra, and the loop's condition
        // then ends the search.
        at = data + size;
    }
    return std::nullopt;
}

TEntryAttributes EntryAttributes(const TLocalRecord& Local, const TCentralRecord* Central, bool Folder,
                                 const TExtractOptions& Options) {
    TEntryAttributes a;
    a.Kind = Folder ? TEntryKind::Folder : TEntryKind::File;
    a.DosDateTime = static_cast<uint32_t>(Local.Header.ModDate) << 16 | Local.Header.ModTime;
    if (!Options.RestoreAttributes) return a;
    const TKindAndMode kindAndMode = KindAndModeOf(Central, Folder, Options.Umask);
    a.Kind = kindAndMode.Kind;
    a.Mode = kindAndMode.Mode;
    a.UnixTime = ExtendedModTime(Local.ExtraField);
    if (!a.UnixTime && Central) a.UnixTime = ExtendedModTime(Central->ExtraField);
    return a;
}

}  // namespace tqzip
