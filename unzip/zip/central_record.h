// The central directory: the index at the end of an archive, one record per
// entry, and the end record that says where that index is. Tools from the
// PKZIP 2 era on read an archive through it; the local walk does not.
#pragma once

#include <cstdint>
#include <string>

namespace tqzip {

// Hosts of "version made by" (its high byte): the system that wrote the
// entry, and so how its name and external attributes are to be read.
namespace host {
constexpr uint8_t MsDos = 0;
constexpr uint8_t Amiga = 1;
constexpr uint8_t OpenVms = 2;
constexpr uint8_t Unix = 3;
constexpr uint8_t VmCms = 4;
constexpr uint8_t AtariSt = 5;
constexpr uint8_t Os2Hpfs = 6;
constexpr uint8_t Macintosh = 7;
constexpr uint8_t ZSystem = 8;
constexpr uint8_t Cpm = 9;
constexpr uint8_t WindowsNtfs = 10;
constexpr uint8_t Mvs = 11;
constexpr uint8_t Vse = 12;
constexpr uint8_t AcornRisc = 13;
constexpr uint8_t Vfat = 14;
constexpr uint8_t AlternateMvs = 15;
constexpr uint8_t BeOs = 16;
constexpr uint8_t Tandem = 17;
constexpr uint8_t Os400 = 18;
constexpr uint8_t OsX = 19;
}  // namespace host

// One entry's central record, with the values of a ZIP64 extra field taken
// in for those that read as all ones.
struct TCentralRecord {
    uint16_t VersionMadeBy = 0;     // low byte: the writer's version; high byte: its host
    uint16_t VersionNeeded = 0;
    uint16_t Flags = 0;
    uint16_t Method = 0;
    uint16_t ModTime = 0;           // DOS time
    uint16_t ModDate = 0;           // DOS date
    uint32_t Crc32 = 0;
    uint64_t CompressedSize = 0;
    uint64_t UncompressedSize = 0;
    uint32_t DiskStart = 0;
    uint16_t InternalAttributes = 0;  // bit 0: the entry is text
    uint32_t ExternalAttributes = 0;  // DOS attributes in the low byte; on Unix hosts the mode in the high 16 bits
    uint64_t LocalHeaderOffset = 0;   // as stored, before any shift of the whole archive
    std::string Name;                 // as stored, whole
    std::string ExtraField;           // as stored, whole
    std::string Comment;              // as stored, whole

    uint8_t Host() const { return static_cast<uint8_t>(VersionMadeBy >> 8); }
};

// Hosts whose names are in the PC's code page and whose external attributes
// are DOS attributes: MS-DOS, OS/2, Windows NTFS and VFAT.
inline bool IsDosLikeHost(uint8_t Host) {
    return Host == host::MsDos || Host == host::Os2Hpfs || Host == host::WindowsNtfs || Host == host::Vfat;
}

}  // namespace tqzip
