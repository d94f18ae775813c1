/* Lists a ZIP archive's entries and writes the bytes of one of them to the
 * standard output:
 *
 *     list_and_print ARCHIVE          lists the entries
 *     list_and_print ARCHIVE INDEX    lists them, then prints entry INDEX
 *
 * The listing goes to the standard error when an entry is printed, so that
 * the standard output holds the entry's bytes alone. */
#include <stdio.h>
#include <stdlib.h>

#include <tqzip/tqzip.h>

static int list_entries(const tqz_archive *archive, FILE *out) {
    int64_t count = tqz_entry_count(archive);
    for (int64_t i = 0; i < count; ++i) {
        tqz_info info;
        int status = tqz_entry_info(archive, i, &info);
        if (status != TQZ_OK) return status;
        fprintf(out, "%3lld %10llu %10llu %3u %08x %s\n", (long long)i, (unsigned long long)info.uncompressed_size,
                (unsigned long long)info.compressed_size, (unsigned)info.method, (unsigned)info.crc32, info.name);
    }
    return TQZ_OK;
}

static int print_entry(tqz_archive *archive, int64_t index) {
    int status = TQZ_OK;
    tqz_entry *entry = tqz_entry_open(archive, index, &status);
    if (entry == NULL) return status;
    unsigned char buffer[65536];
    int64_t got;
    while ((got = tqz_read(entry, buffer, sizeof buffer)) > 0) fwrite(buffer, 1, (size_t)got, stdout);
    tqz_entry_close(entry);
    return (int)got;
}

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: %s ARCHIVE [INDEX]\n", argv[0]);
        return 2;
    }
    int status = TQZ_OK;
    tqz_archive *archive = tqz_open_file(argv[1], &status);
    if (archive == NULL) {
        fprintf(stderr, "%s: %s\n", argv[1], tqz_strerror(status));
        return 1;
    }
    status = list_entries(archive, argc == 3 ? stderr : stdout);
    if (status == TQZ_OK && argc == 3) status = print_entry(archive, strtoll(argv[2], NULL, 10));
    if (status != TQZ_OK) fprintf(stderr, "%s: %s\n", argv[1], tqz_strerror(status));
    tqz_close(archive);
    return status == TQZ_OK ? 0 : 1;
}
