/* The archive level over the legacy fixtures and the damaged suite: every
 * entry gives the bytes that tqunzip -p gives, the same whether read in
 * pieces of 1, 7 or 4096 bytes or whole, from a file or from memory, or by
 * turns with another handle of it; every damaged entry ends with its error
 * code; and every legacy entry's facts are those of the fixtures' manifest.
 *
 *     capi_fixtures_test TQUNZIP FIXTURES */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <tqzip/tqzip.h>

#include "capi_support.h"

/* The whole entry read in pieces of at most piece bytes; the status it
 * ended with (the open's failure, or the last read's). */
static int read_entry(tqz_archive *archive, int64_t index, size_t piece, bytes *out) {
    int status = TQZ_OK;
    tqz_entry *entry = tqz_entry_open(archive, index, &status);
    if (entry == NULL) return status;
    unsigned char *buffer = malloc(piece);
    int64_t got;
    while ((got = tqz_read(entry, buffer, piece)) > 0) {
        CHECK((size_t)got <= piece, "a read gave %lld bytes for %zu", (long long)got, piece);
        bytes_append(out, buffer, (size_t)got);
    }
    /* An ended entry stays ended. */
    CHECK(tqz_read(entry, buffer, piece) == got, "a read after the end gave something else");
    free(buffer);
    tqz_entry_close(entry);
    return (int)got;
}

/* Two handles of one entry read by turns give the same bytes as one read
 * alone, and a third closed after its first byte disturbs neither. */
static void check_interleaved(tqz_archive *archive, int64_t index, const bytes *alone, int alone_status) {
    tqz_entry *entries[3];
    int status = TQZ_OK;
    for (int k = 0; k < 3; ++k) entries[k] = tqz_entry_open(archive, index, &status);
    if (entries[0] == NULL) return;
    unsigned char buffer[100];
    CHECK(tqz_read(entries[2], buffer, 1) != 0 || alone->size == 0, "a third reading gives nothing");
    tqz_entry_close(entries[2]);
    bytes got[2] = {{0}, {0}};
    int64_t last[2] = {1, 1};
    while (last[0] > 0 || last[1] > 0) {
        for (int k = 0; k < 2; ++k) {
            if (last[k] <= 0) continue;
            last[k] = tqz_read(entries[k], buffer, sizeof buffer);
            if (last[k] > 0) bytes_append(&got[k], buffer, (size_t)last[k]);
        }
    }
    for (int k = 0; k < 2; ++k) {
        CHECK(last[k] == alone_status && bytes_equal(&got[k], alone), "entry %lld read by turns differs",
              (long long)index);
        bytes_free(&got[k]);
        tqz_entry_close(entries[k]);
    }
}

/* Whether tqunzip extracts the entry when named on its command line: a
 * name it takes as itself (no wildcard, nothing the shell quoting below
 * would change) and writes (it refuses names that leave the destination
 * or that were cut short). */
static int extracted_by_name(const char *name) {
    return strpbrk(name, "*?[]\\'") == NULL && strstr(name, "..") == NULL && name[0] != '/' && name[0] != '\0' &&
           strchr(name, ':') == NULL && strlen(name) < 255;
}

/* The entry's bytes are those of tqunzip -p, up to the entry's size: a
 * decoder's last match may carry tqunzip past it, the API never. */
static void check_as_piped(const char *tqunzip, const char *path, const tqz_info *info, const bytes *got) {
    char command[8192];
    snprintf(command, sizeof command, "'%s' -p '%s' '%s' 2>/dev/null", tqunzip, path, info->name);
    bytes piped = command_output(command);
    const int capped = got->size == info->uncompressed_size && piped.size > got->size;
    const int same = capped ? memcmp(piped.data, got->data, got->size) == 0 : bytes_equal(&piped, got);
    CHECK(same, "%s: %s gives %zu bytes, tqunzip -p %zu", path, info->name, got->size, piped.size);
    bytes_free(&piped);
}

/* How each entry of a damaged archive ends, in the archive's order (see
 * tests/fixtures/damaged/README.md for what each holds). Entries that
 * tqunzip refuses by name only (long_name, unsafe_names) read well here:
 * the API gives bytes, and what a name may become is the host's affair. */
typedef struct {
    const char *archive;
    int codes[8];
    size_t count;
} damaged_case;

static const damaged_case damaged_cases[] = {
    {"bad_signature.zip", {TQZ_OK, TQZ_OK}, 2},
    {"cut_imploded0.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"cut_imploded2.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"cut_imploded4.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"cut_imploded6.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"cut_in_header.zip", {TQZ_OK, TQZ_ERR_TRUNCATED}, 2},
    {"cut_reduced2.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"cut_reduced3.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"cut_reduced4.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"cut_reduced5.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"cut_sets_reduced2.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"cut_shrunk.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"cut_stored.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"cut_trees_imploded0.zip", {TQZ_ERR_BAD_TREE}, 1},
    {"cut_trees_imploded2.zip", {TQZ_ERR_BAD_TREE}, 1},
    {"cut_trees_imploded4.zip", {TQZ_ERR_BAD_TREE}, 1},
    {"cut_trees_imploded6.zip", {TQZ_ERR_BAD_TREE}, 1},
    {"flip_imploded0.zip", {TQZ_ERR_CRC}, 1},
    {"flip_imploded2.zip", {TQZ_ERR_CRC}, 1},
    {"flip_imploded4.zip", {TQZ_ERR_CRC}, 1},
    {"flip_imploded6.zip", {TQZ_ERR_CRC}, 1},
    {"flip_reduced2.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"flip_reduced3.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"flip_reduced4.zip", {TQZ_ERR_TRUNCATED}, 1},
    {"flip_reduced5.zip", {TQZ_ERR_CRC}, 1},
    {"flip_shrunk.zip", {TQZ_ERR_CRC}, 1},
    {"flip_stored.zip", {TQZ_ERR_CRC}, 1},
    {"imploded_overlong_descriptions.zip", {TQZ_ERR_BAD_TREE}, 1},
    {"long_extra_field.zip", {TQZ_ERR_TRUNCATED, TQZ_OK}, 2},
    {"long_name.zip", {TQZ_OK}, 1},
    {"negative_sizes.zip", {TQZ_ERR_CRC, TQZ_ERR_TRUNCATED, TQZ_ERR_TRUNCATED, TQZ_OK, TQZ_OK}, 5},
    {"only_end_record.zip", {0}, 0},
    {"reduced_oversized_follower_set.zip", {TQZ_ERR_CRC}, 1},
    {"shrunk_past_13_bits.zip", {TQZ_ERR_BAD_CODE}, 1},
    {"unknown_methods.zip", {TQZ_ERR_UNKNOWN_METHOD, TQZ_ERR_TRUNCATED, TQZ_OK}, 3},
    {"unsafe_names.zip", {TQZ_OK, TQZ_OK, TQZ_OK, TQZ_OK, TQZ_OK, TQZ_OK, TQZ_OK}, 7},
};

static const damaged_case *damaged_case_of(const char *archive) {
    for (size_t i = 0; i < sizeof damaged_cases / sizeof damaged_cases[0]; ++i)
        if (strcmp(damaged_cases[i].archive, archive) == 0) return &damaged_cases[i];
    return NULL;
}

/* Checks one archive; all_ok: every entry must end well. */
static void check_archive(const char *tqunzip, const char *folder, const char *name, int all_ok) {
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", folder, name);
    bytes file = read_whole_file(path);
    int status = TQZ_OK;
    tqz_archive *archive = tqz_open_file(path, &status);
    tqz_archive *in_memory = tqz_open_memory(file.data, file.size, &status);
    CHECK(archive != NULL && in_memory != NULL, "%s: opening gave %s", name, tqz_strerror(status));
    if (archive == NULL || in_memory == NULL) return;
    const int64_t count = tqz_entry_count(archive);
    CHECK(count == tqz_entry_count(in_memory), "%s: the two openings count differently", name);
    const damaged_case *expected = all_ok ? NULL : damaged_case_of(name);
    CHECK(all_ok || (expected != NULL && expected->count == (size_t)count),
          "%s: %lld entries, not as the table of damaged archives says", name, (long long)count);

    for (int64_t i = 0; i < count; ++i) {
        tqz_info info;
        CHECK(tqz_entry_info(archive, i, &info) == TQZ_OK, "%s: no facts of entry %lld", name, (long long)i);
        const size_t pieces[] = {1, 7, 4096, (size_t)info.uncompressed_size + 1};
        bytes first = {0};
        const int first_status = read_entry(archive, i, pieces[3], &first);
        for (size_t p = 0; p < 3; ++p) {
            bytes split = {0};
            const int split_status = read_entry(archive, i, pieces[p], &split);
            CHECK(split_status == first_status && bytes_equal(&split, &first),
                  "%s: entry %lld read in pieces of %zu differs from reading it whole", name, (long long)i, pieces[p]);
            bytes_free(&split);
        }
        check_interleaved(in_memory, i, &first, first_status);
        bytes from_memory = {0};
        const int memory_status = read_entry(in_memory, i, 4096, &from_memory);
        CHECK(memory_status == first_status && bytes_equal(&from_memory, &first),
              "%s: entry %lld differs when the archive is in memory", name, (long long)i);
        const int wanted = all_ok ? TQZ_OK : expected != NULL && (size_t)i < expected->count ? expected->codes[i] : 1;
        CHECK(first_status == wanted, "%s: entry %lld (%s) ended with %d (%s), not %d", name, (long long)i, info.name,
              first_status, tqz_strerror(first_status), wanted);
        if (extracted_by_name(info.name)) check_as_piped(tqunzip, path, &info, &first);
        bytes_free(&from_memory);
        bytes_free(&first);
    }
    tqz_close(in_memory);
    tqz_close(archive);
    bytes_free(&file);
}

/* Every entry's facts against the legacy fixtures' manifest, which lists
 * each entry's name (read as code page 437), method, central flags, sizes
 * and CRC-32; and the manifest names every entry. */
static void check_manifest(const char *legacy) {
    char path[4096];
    snprintf(path, sizeof path, "%s/manifest.tsv", legacy);
    FILE *manifest = fopen(path, "r");
    CHECK(manifest != NULL, "no manifest in %s", legacy);
    if (manifest == NULL) return;
    char line[4096];
    size_t rows = 0;
    int64_t listed = 0;
    char previous[256] = "";
    while (fgets(line, sizeof line, manifest) != NULL) {
        char archive_name[256], name[1024];
        long long index;
        unsigned method, flags, crc32;
        unsigned long long compressed, uncompressed;
        if (sscanf(line, "%255[^\t]\t%lld\t%1023[^\t]\t%u\t%*[^\t]\t%x\t%*[^\t]\t%llu\t%llu\t%x", archive_name,
                   &index, name, &method, &flags, &compressed, &uncompressed, &crc32) != 8)
            continue;
        ++rows;
        snprintf(path, sizeof path, "%s/%s", legacy, archive_name);
        int status = TQZ_OK;
        tqz_archive *archive = tqz_open_file(path, &status);
        tqz_info info;
        CHECK(archive != NULL && tqz_entry_info(archive, index, &info) == TQZ_OK, "%s: no entry %lld", archive_name,
              index);
        if (archive == NULL) continue;
        if (strcmp(previous, archive_name) != 0) listed += tqz_entry_count(archive);
        snprintf(previous, sizeof previous, "%s", archive_name);
        CHECK(strcmp(info.name, name) == 0 && info.method == method && info.flags == flags &&
                  info.compressed_size == compressed && info.uncompressed_size == uncompressed && info.crc32 == crc32,
              "%s: entry %lld is %s, method %u, flags %#x, sizes %llu/%llu, CRC %08x", archive_name, index, info.name,
              info.method, info.flags, (unsigned long long)info.compressed_size,
              (unsigned long long)info.uncompressed_size, info.crc32);
        CHECK(info.kind == TQZ_KIND_FILE && info.mode != 0 && info.unix_time > 0, "%s: entry %lld is no dated file",
              archive_name, index);
        tqz_close(archive);
    }
    fclose(manifest);
    CHECK(rows > 0 && (int64_t)rows == listed, "the manifest has %zu rows, the archives %lld entries", rows,
          (long long)listed);
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s TQUNZIP FIXTURES\n", argv[0]);
        return 2;
    }
    char legacy[2048];
    snprintf(legacy, sizeof legacy, "%s/legacy", argv[2]);
    check_manifest(legacy);
    const char *sets[] = {"legacy", "damaged"};
    for (int s = 0; s < 2; ++s) {
        char folder[2048];
        snprintf(folder, sizeof folder, "%s/%s", argv[2], sets[s]);
        size_t count = 0;
        char **names = zip_files_in(folder, &count);
        CHECK(count > 0, "no archives in %s", folder);
        for (size_t i = 0; i < count; ++i) check_archive(argv[1], folder, names[i], s == 0);
        free_names(names, count);
    }
    return checks_status();
}
