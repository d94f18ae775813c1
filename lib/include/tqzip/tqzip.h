/* SPDX-License-Identifier: MIT */
/* libtqzip: reading the entries of ZIP archives of the PKZIP 1.x era
 * (stored, shrunk, reduced, imploded) and of the methods later tools added
 * to them (deflate, bzip2, LZMA, Zstandard, xz), from C99 and C++.
 *
 * Two levels:
 *   - the archive level opens an archive (a file, or bytes in memory),
 *     lists its entries and reads any entry's bytes;
 *   - the decoder level decodes one entry's compressed data that the host
 *     found itself, supplied through a read callback.
 *
 * Reading pulls: every read gives up to the capacity asked for, in pieces
 * of any size, 0 at the end of the entry and a negative error code on
 * failure. An entry's CRC-32 is checked when its end is reached: the last
 * read of a damaged entry gives TQZ_ERR_CRC instead of 0.
 *
 * Threads: the library keeps no global state. Handles are independent:
 * two threads may each use their own handles at the same time. One handle
 * is not to be used by two threads at once. An entry handle may be read
 * while other entries of its archive are open.
 *
 * Memory per handle, bounded whatever the archive holds:
 *   - an archive handle: its index (about 100 bytes and the name per entry);
 *   - an open entry or decoder: 16 KiB of input and output buffers, 64 KiB
 *     of gathered output, a 128 KiB stack for its decoder (mapped, touched
 *     only as far as used), the decoder's tables and window (at most
 *     about 260 KiB for the PKZIP 1.x methods, the library's state for
 *     deflate, bzip2 and zstd, and for LZMA and xz the dictionary the
 *     stream names, refused with TQZ_ERR_NO_MEMORY above 1 GiB).
 * No entry is ever decoded whole into memory. Sizes are 64-bit; sizes past
 * 2^63 are refused (TQZ_ERR_TOO_LARGE), and an entry of unknown size gives
 * at most 2 GiB.
 *
 * No call writes to the standard streams, ends the process or lets a C++
 * exception out. A NULL handle gives TQZ_ERR_ARGUMENT. */
#ifndef TQZIP_TQZIP_H
#define TQZIP_TQZIP_H

#include <stddef.h>
#include <stdint.h>

#if defined(TQZIP_BUILDING) && defined(__GNUC__)
#define TQZIP_API __attribute__((visibility("default")))
#else
#define TQZIP_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define TQZIP_VERSION_MAJOR 1
#define TQZIP_VERSION_MINOR 0
#define TQZIP_VERSION_PATCH 0

/* Error codes: TQZ_OK, or a negative value. */
enum tqz_error {
    TQZ_OK = 0,
    TQZ_ERR_ARGUMENT = -1,        /* a NULL handle or pointer, an index out of range, a bad parameter */
    TQZ_ERR_NO_MEMORY = -2,       /* memory for the handle or the decoder's tables cannot be had */
    TQZ_ERR_IO = -3,              /* the archive file cannot be opened, read or moved in */
    TQZ_ERR_NOT_ZIP = -4,         /* neither a central directory nor a local header at the start */
    TQZ_ERR_BAD_HEADER = -5,      /* no local header where the central directory puts the entry */
    TQZ_ERR_UNKNOWN_METHOD = -6,  /* a compression method this library does not decode */
    TQZ_ERR_ENCRYPTED = -7,       /* the entry's data are encrypted */
    TQZ_ERR_TOO_LARGE = -8,       /* sizes past 2^63, or past 2 GiB for an entry of unknown size */
    TQZ_ERR_TRUNCATED = -9,       /* the entry's data, or the archive, end before the entry does */
    TQZ_ERR_BAD_TREE = -10,       /* an imploded entry's tree description makes no tree */
    TQZ_ERR_BAD_CODE = -11,       /* a code the decoder cannot take: shrunk or imploded data damaged */
    TQZ_ERR_DAMAGED = -12,        /* the data of a deflated, bzip2, LZMA, zstd or xz entry are damaged */
    TQZ_ERR_CRC = -13,            /* the output's CRC-32 differs from the stored one */
    TQZ_ERR_DESCRIPTOR = -14,     /* the data descriptor after the data disagrees with them */
    TQZ_ERR_OVERLAP = -15,        /* the entry's data overlap another entry's (an overlap bomb) */
    TQZ_ERR_UNDELIMITED = -16,    /* the sizes follow the data and nothing else tells where they end */
    TQZ_ERR_CALLBACK = -17        /* the read callback reported a failure */
};

/* The uncompressed or compressed size given to tqz_decoder_new when it is
 * not known: the stream's own end ends the entry (later methods only). */
#define TQZ_SIZE_UNKNOWN UINT64_MAX

/* Compression methods. */
#define TQZ_METHOD_STORED 0
#define TQZ_METHOD_SHRUNK 1
#define TQZ_METHOD_REDUCED1 2 /* to 5: compression factors 1 to 4 */
#define TQZ_METHOD_REDUCED4 5
#define TQZ_METHOD_IMPLODED 6
#define TQZ_METHOD_DEFLATED 8
#define TQZ_METHOD_BZIP2 12
#define TQZ_METHOD_LZMA 14
#define TQZ_METHOD_ZSTD 93
#define TQZ_METHOD_XZ 95

/* General-purpose flag bits that shape an entry's data. */
#define TQZ_FLAG_ENCRYPTED 0x0001u
#define TQZ_FLAG_IMPLODE_8K_WINDOW 0x0002u /* imploded: 8192-byte window (else 4096) */
#define TQZ_FLAG_IMPLODE_3_TREES 0x0004u   /* imploded: literals coded through a third tree */
#define TQZ_FLAG_LZMA_END_MARKER 0x0002u   /* LZMA: the stream ends with an end marker */
#define TQZ_FLAG_SIZES_AFTER_DATA 0x0008u
#define TQZ_FLAG_UTF8_NAME 0x0800u

typedef struct tqz_archive tqz_archive;
typedef struct tqz_entry tqz_entry;
typedef struct tqz_decoder tqz_decoder;
typedef struct tqz_info tqz_info;

/* What an entry is. */
enum tqz_kind {
    TQZ_KIND_FILE = 0,
    TQZ_KIND_FOLDER = 1, /* its name ends in "/"; it has no data */
    TQZ_KIND_LINK = 2    /* a symbolic link: its data are the link's target */
};

/* One entry's facts, as the central directory gives them (or the local
 * header, in an archive without one). */
struct tqz_info {
    const char *name;           /* UTF-8 with "/" between folders; valid while the archive is open */
    uint32_t method;            /* TQZ_METHOD_... or any other number */
    uint32_t flags;             /* general-purpose flag bits */
    uint64_t compressed_size;   /* bytes */
    uint64_t uncompressed_size; /* bytes */
    uint32_t crc32;
    uint32_t dos_time;          /* DOS date in the high 16 bits, time in the low 16, local time */
    int64_t unix_time;          /* seconds since 1970 UTC: the extended timestamp when the entry has
                                   one, else dos_time taken as local time; 0 when dos_time is invalid */
    uint32_t mode;              /* permission bits (0777 at most): the stored Unix mode, or for
                                   entries of DOS-like systems 0666 (0777 for a folder) without the
                                   write bits when read-only */
    int kind;                   /* enum tqz_kind */
};

/* Reads the archive's index (its central directory, or the local headers
 * when it has no usable one). NULL on failure, with the code in *error
 * when error is not NULL; *error is TQZ_OK on success. */
TQZIP_API tqz_archive *tqz_open_file(const char *path, int *error);
/* The same for an archive held in memory. The bytes are not copied: they
 * must stay as they are until the archive and all its entries are closed. */
TQZIP_API tqz_archive *tqz_open_memory(const void *data, size_t size, int *error);
/* Closes the archive. Its entries must be closed first. NULL is ignored. */
TQZIP_API void tqz_close(tqz_archive *archive);

/* The number of entries, or TQZ_ERR_ARGUMENT. */
TQZIP_API int64_t tqz_entry_count(const tqz_archive *archive);
/* Fills *info with entry index's facts. TQZ_OK, or TQZ_ERR_ARGUMENT. */
TQZIP_API int tqz_entry_info(const tqz_archive *archive, int64_t index, tqz_info *info);

/* Opens entry index for reading. NULL on failure, with the code in *error:
 * TQZ_ERR_ARGUMENT, TQZ_ERR_IO, TQZ_ERR_BAD_HEADER, TQZ_ERR_OVERLAP,
 * TQZ_ERR_UNKNOWN_METHOD, TQZ_ERR_ENCRYPTED, TQZ_ERR_TOO_LARGE,
 * TQZ_ERR_UNDELIMITED, TQZ_ERR_NO_MEMORY. A folder opens and gives no bytes. */
TQZIP_API tqz_entry *tqz_entry_open(tqz_archive *archive, int64_t index, int *error);
/* Gives up to capacity bytes of the entry's output: how many, 0 at its end
 * (its CRC-32 checked), or a negative error code. Once the end or an error
 * is given, every later read gives the same. A capacity of 0 gives
 * TQZ_ERR_ARGUMENT. */
TQZIP_API int64_t tqz_read(tqz_entry *entry, void *buffer, size_t capacity);
/* Closes the entry, also before its end. NULL is ignored. */
TQZIP_API void tqz_entry_close(tqz_entry *entry);

/* The host's compressed data: fills buffer with up to capacity bytes and
 * returns how many, 0 at the end, or a negative value on failure (which
 * ends decoding with TQZ_ERR_CALLBACK; the callback is not called again).
 * It is called only from within tqz_decoder_read, on the caller's thread,
 * and never asks for bytes past the compressed size. */
typedef int64_t (*tqz_read_fn)(void *context, void *buffer, size_t capacity);

/* A decoder of one entry's data. flags are the entry's general-purpose
 * bits (the imploded window and trees, the LZMA end marker, encryption).
 * compressed_size and uncompressed_size may be TQZ_SIZE_UNKNOWN for the
 * later methods, whose streams end themselves. NULL on failure, with the
 * code in *error: TQZ_ERR_ARGUMENT, TQZ_ERR_UNKNOWN_METHOD,
 * TQZ_ERR_ENCRYPTED, TQZ_ERR_TOO_LARGE, TQZ_ERR_NO_MEMORY. */
TQZIP_API tqz_decoder *tqz_decoder_new(int method, unsigned flags, uint64_t compressed_size,
                                       uint64_t uncompressed_size, tqz_read_fn read, void *context, int *error);
/* Asks for the output to be checked against crc32 at its end (without it,
 * checking is the caller's). Before the first read only: TQZ_OK, or
 * TQZ_ERR_ARGUMENT. */
TQZIP_API int tqz_decoder_set_crc(tqz_decoder *decoder, uint32_t crc32);
/* As tqz_read: up to capacity bytes, 0 at the end, or a negative code
 * (TQZ_ERR_TRUNCATED, TQZ_ERR_BAD_TREE, TQZ_ERR_BAD_CODE, TQZ_ERR_DAMAGED,
 * TQZ_ERR_TOO_LARGE, TQZ_ERR_NO_MEMORY, TQZ_ERR_CALLBACK, TQZ_ERR_CRC). The
 * output never exceeds uncompressed_size. */
TQZIP_API int64_t tqz_decoder_read(tqz_decoder *decoder, void *buffer, size_t capacity);
/* Frees the decoder, also before its end. NULL is ignored. */
TQZIP_API void tqz_decoder_free(tqz_decoder *decoder);

/* The English words for an error code; never NULL. */
TQZIP_API const char *tqz_strerror(int error);
/* The library's version: "1.0.0". */
TQZIP_API const char *tqz_version(void);

#ifdef __cplusplus
}
#endif

#endif /* TQZIP_TQZIP_H */
