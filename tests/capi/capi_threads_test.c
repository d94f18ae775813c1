/* Two threads, each with its own archive handle, read every entry at the
 * same time and get what one thread alone gets.
 *
 *     capi_threads_test ARCHIVE_A ARCHIVE_B */
#define _POSIX_C_SOURCE 200809L
#include <pthread.h>
#include <stdio.h>

#include <tqzip/tqzip.h>

#include "capi_support.h"

/* The main thread sets path and rounds before a run starts and looks at output and status only
   after the join, so the fields need no lock. */
typedef struct {
    const char *path;
    int rounds;
    bytes output;  /* every entry's bytes, one after another, each round */
    int status;    /* the first failure */
} reading;

/* Also called directly, without a thread, for the run alone. The archive is opened here so that no
   handle is shared, and the results stay in the reading passed in. */
static void *read_archive(void *context) {
    reading *r = context;
    tqz_archive *archive = tqz_open_file(r->path, &r->status);
    if (archive == NULL) return NULL;
    unsigned char buffer[4096];
    for (int round = 0; round < r->rounds; ++round) {
        /* A status other than TQZ_OK ends this round and keeps later rounds from reading anything. */
        for (int64_t i = 0; i < tqz_entry_count(archive) && r->status == TQZ_OK; ++i) {
            tqz_entry *entry = tqz_entry_open(archive, i, &r->status);
            if (entry == NULL) break;
            int64_t got;
            while ((got = tqz_read(entry, buffer, sizeof buffer)) > 0) bytes_append(&r->output, buffer, (size_t)got);
            /* A negative count is itself the error code; zero is the plain end of the entry. */
            if (got < 0) r->status = (int)got;
            tqz_entry_close(entry);
        }
    }
    tqz_close(archive);
    return NULL;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s ARCHIVE_A ARCHIVE_B\n", argv[0]);
        return 2;
    }
    reading alone[2] = {{argv[1], 1, {0}, TQZ_OK}, {argv[2], 1, {0}, TQZ_OK}};
    /* Three rounds give the threads longer to overlap; the output must then be three copies of the
       run alone. */
    reading together[2] = {{argv[1], 3, {0}, TQZ_OK}, {argv[2], 3, {0}, TQZ_OK}};
    for (int k = 0; k < 2; ++k) read_archive(&alone[k]);
    pthread_t threads[2];
    for (int k = 0; k < 2; ++k) CHECK(pthread_create(&threads[k], NULL, read_archive, &together[k]) == 0, "no thread");
    for (int k = 0; k < 2; ++k) pthread_join(threads[k], NULL);
    for (int k = 0; k < 2; ++k) {
        CHECK(alone[k].status == TQZ_OK && together[k].status == TQZ_OK, "%s: %s / %s", argv[k + 1],
              tqz_strerror(alone[k].status), tqz_strerror(together[k].status));
        CHECK(alone[k].output.size > 0 && together[k].output.size == 3 * alone[k].output.size, "%s: %zu bytes, not 3 x %zu",
              argv[k + 1], together[k].output.size, alone[k].output.size);
        /* A failed CHECK does not stop the test, so the size is tested again here to keep the
           slices inside the output. */
        for (int round = 0; round < 3 && together[k].output.size == 3 * alone[k].output.size; ++round) {
            /* Borrows a slice of the joined output, so it must not be freed. With 500 bytes alone,
               round 2 starts at byte 1000. */
            bytes part = {together[k].output.data + round * alone[k].output.size, alone[k].output.size, 0};
            CHECK(bytes_equal(&part, &alone[k].output), "%s: round %d differs", argv[k + 1], round);
        }
        bytes_free(&alone[k].output);
        bytes_free(&together[k].output);
    }
    return checks_status();
}
