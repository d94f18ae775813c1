/* The index of an archive without a central directory, read from its local
 * records as later tools write them to a pipe, the sizes in a data
 * descriptor after the data: a deflated entry's end is found by its own
 * stream and its facts are those it ended at; the descriptor's CRC checks
 * the output and a descriptor that disagrees ends the entry with
 * TQZ_ERR_DESCRIPTOR; the index ends at an entry whose end nothing tells,
 * which opens as TQZ_ERR_UNDELIMITED.
 *
 *     capi_local_index_test */
#include <stdio.h>
#include <string.h>

#include <tqzip/tqzip.h>

#include "capi_support.h"

static uint32_t crc32_of(const char *text) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char *p = (const unsigned char *)text; *p != '\0'; ++p) {
        crc ^= *p;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

static void put(bytes *b, uint32_t value, int width) {
    for (int k = 0; k < width; ++k) {
        const unsigned char byte = (unsigned char)(value >> (8 * k));
        bytes_append(b, &byte, 1);
    }
}

/* A local record with the header's CRC and sizes as given, then Data. */
static void put_record(bytes *b, const char *name, int method, unsigned flags, uint32_t crc, uint32_t compressed,
                       uint32_t size, const bytes *data) {
    put(b, 0x04034B50u, 4);
    put(b, 20, 2);
    put(b, flags, 2);
    put(b, (uint32_t)method, 2);
    put(b, 0, 4); /* time and date */
    put(b, crc, 4);
    put(b, compressed, 4);
    put(b, size, 4);
    put(b, (uint32_t)strlen(name), 2);
    put(b, 0, 2);
    bytes_append(b, name, strlen(name));
    bytes_append(b, data->data, data->size);
}

/* A deflate stream of one stored block holding Text. */
static bytes deflated(const char *text) {
    bytes d = {0};
    const uint32_t n = (uint32_t)strlen(text);
    put(&d, 0x01, 1); /* the last block, stored */
    put(&d, n, 2);
    put(&d, ~n & 0xFFFFu, 2);
    bytes_append(&d, text, n);
    return d;
}

static bytes plain(const char *text) {
    bytes d = {0};
    bytes_append(&d, text, strlen(text));
    return d;
}

/* A piped deflated entry: sizes 0 in the header, then the descriptor with
 * its signature, whose uncompressed size is off by Skew. */
static void put_piped_deflated(bytes *b, const char *name, const char *text, uint32_t skew) {
    bytes d = deflated(text);
    put_record(b, name, TQZ_METHOD_DEFLATED, 0x08, 0, 0, 0, &d);
    put(b, 0x08074B50u, 4);
    put(b, crc32_of(text), 4);
    put(b, (uint32_t)d.size, 4);
    put(b, (uint32_t)strlen(text) + skew, 4);
    bytes_free(&d);
}

typedef struct {
    const char *name;
    uint64_t compressed;
    uint64_t size;
    const char *text; /* what it reads as; NULL: it does not open */
    int status;       /* the open's failure, or how its reading ends */
} expected_entry;

static void check_index(const char *what, const bytes *archive_bytes, const expected_entry *expected, size_t count) {
    int status = TQZ_OK;
    tqz_archive *archive = tqz_open_memory(archive_bytes->data, archive_bytes->size, &status);
    CHECK(archive != NULL, "%s: opening gave %s", what, tqz_strerror(status));
    if (archive == NULL) return;
    CHECK(tqz_entry_count(archive) == (int64_t)count, "%s: %lld entries, not %zu", what,
          (long long)tqz_entry_count(archive), count);
    for (size_t i = 0; i < count && (int64_t)i < tqz_entry_count(archive); ++i) {
        const expected_entry *e = &expected[i];
        tqz_info info;
        CHECK(tqz_entry_info(archive, (int64_t)i, &info) == TQZ_OK, "%s: no facts of entry %zu", what, i);
        CHECK(strcmp(info.name, e->name) == 0, "%s: entry %zu is named %s", what, i, info.name);
        if (e->text != NULL) {
            CHECK(info.compressed_size == e->compressed && info.uncompressed_size == e->size,
                  "%s: %s has sizes %llu and %llu", what, e->name, (unsigned long long)info.compressed_size,
                  (unsigned long long)info.uncompressed_size);
            CHECK(info.crc32 == crc32_of(e->text), "%s: %s has the CRC %08x", what, e->name, (unsigned)info.crc32);
        }
        tqz_entry *entry = tqz_entry_open(archive, (int64_t)i, &status);
        if (entry == NULL) {
            CHECK(e->text == NULL && status == e->status, "%s: %s opens with %s", what, e->name, tqz_strerror(status));
            continue;
        }
        CHECK(e->text != NULL, "%s: %s opens", what, e->name);
        char buffer[64];
        bytes got = {0};
        int64_t n;
        while ((n = tqz_read(entry, buffer, sizeof buffer)) > 0) bytes_append(&got, buffer, (size_t)n);
        bytes wanted = plain(e->text != NULL ? e->text : "");
        CHECK(bytes_equal(&got, &wanted) && n == e->status, "%s: %s reads %zu bytes and ends with %s", what, e->name,
              got.size, tqz_strerror((int)n));
        bytes_free(&got);
        bytes_free(&wanted);
        tqz_entry_close(entry);
    }
    tqz_close(archive);
}

int main(void) {
    bytes archive = {0};
    put_piped_deflated(&archive, "hello.txt", "hello", 0);
    put_piped_deflated(&archive, "skewed.txt", "world", 1);
    bytes data = plain("data");
    put_record(&archive, "sized.txt", TQZ_METHOD_STORED, 0x08, crc32_of("data"), 4, 4, &data);
    put(&archive, crc32_of("data"), 4); /* a descriptor without its signature */
    put(&archive, 4, 4);
    put(&archive, 4, 4);
    put_record(&archive, "piped.txt", TQZ_METHOD_STORED, 0x08, 0, 0, 0, &data);
    put_record(&archive, "after.txt", TQZ_METHOD_STORED, 0, crc32_of("data"), 4, 4, &data);
    const expected_entry entries[] = {
        {"hello.txt", 10, 5, "hello", TQZ_OK},
        {"skewed.txt", 10, 5, "world", TQZ_ERR_DESCRIPTOR},
        {"sized.txt", 4, 4, "data", TQZ_OK},
        {"piped.txt", 0, 0, NULL, TQZ_ERR_UNDELIMITED},
    };
    check_index("piped records", &archive, entries, sizeof entries / sizeof entries[0]);

    /* A stream whose first block is of the reserved type: its end cannot be
     * found, and nothing after it is. */
    bytes damaged = {0};
    bytes reserved = deflated("lost");
    reserved.data[0] = 0x07;
    put_record(&damaged, "damaged.txt", TQZ_METHOD_DEFLATED, 0x08, 0, 0, 0, &reserved);
    put_record(&damaged, "after.txt", TQZ_METHOD_STORED, 0, crc32_of("data"), 4, 4, &data);
    const expected_entry damaged_entries[] = {{"damaged.txt", 0, 0, NULL, TQZ_ERR_UNDELIMITED}};
    check_index("a damaged stream", &damaged, damaged_entries, 1);

    bytes_free(&reserved);
    bytes_free(&damaged);
    bytes_free(&data);
    bytes_free(&archive);
    return checks_status();
}
