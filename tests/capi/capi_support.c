/* Gathers bytes from files and shell commands into growing buffers, lists archives in a folder and
   counts failed checks. Files and command output go through one read loop, and the caller frees
   the buffer that comes back. A failed check prints its place and message and lets the test go on;
   the static counter it raises decides the exit status, so checks_status belongs after the last
   check. Setup trouble, such as a file that cannot be opened, ends the process at once instead. */
#define _POSIX_C_SOURCE 200809L
#include "capi_support.h"

#include <dirent.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures = 0;

void bytes_append(bytes *b, const void *data, size_t size) {
    if (b->size + size > b->capacity) {
        /* Doubles from 4096 until the data fits: a first append of 10000 bytes goes through 8192
           to 16384. */
        size_t capacity = b->capacity ? b->capacity : 4096;
        while (capacity < b->size + size) capacity *= 2;
        unsigned char *grown = realloc(b->data, capacity);
        if (grown == NULL) abort();
        b->data = grown;
        b->capacity = capacity;
    }
    /* An empty append to a fresh buffer leaves data NULL, which memcpy must not be given. */
    if (size > 0) memcpy(b->data + b->size, data, size);
    b->size += size;
}

void bytes_free(bytes *b) {
    free(b->data);
    b->data = NULL;
    b->size = b->capacity = 0;
}

int bytes_equal(const bytes *a, const bytes *b) {
    return a->size == b->size && (a->size == 0 || memcmp(a->data, b->data, a->size) == 0);
}

static bytes read_stream(FILE *in) {
    bytes b = {0};
    unsigned char chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, in)) > 0) bytes_append(&b, chunk, got);
    return b;
}

bytes read_whole_file(const char *path) {
    FILE *in = fopen(path, "rb");
    if (in == NULL) {
        fprintf(stderr, "cannot read %s\n", path);
        exit(1);
    }
    bytes b = read_stream(in);
    fclose(in);
    return b;
}

bytes command_output(const char *command) {
    FILE *in = popen(command, "r");
    if (in == NULL) {
        fprintf(stderr, "cannot run %s\n", command);
        exit(1);
    }
    bytes b = read_stream(in);
    pclose(in);
    return b;
}

static int ends_with(const char *name, const char *end) {
    size_t n = strlen(name), e = strlen(end);
    return n >= e && strcmp(name + n - e, end) == 0;
}

static int compare_names(const void *a, const void *b) {
    /* qsort passes pointers to the array's elements, which are themselves char pointers, hence the
       extra dereference. */
    return strcmp(*(char *const *)a, *(char *const *)b);
}

char **zip_files_in(const char *folder, size_t *count) {
    DIR *dir = opendir(folder);
    if (dir == NULL) {
        fprintf(stderr, "cannot list %s\n", folder);
        exit(1);
    }
    char **names = NULL;
    *count = 0;
    struct dirent *item;
    while ((item = readdir(dir)) != NULL) {
        if (!ends_with(item->d_name, ".zip") && !ends_with(item->d_name, ".ZIP")) continue;
        char **grown = realloc(names, (*count + 1) * sizeof *names);
        if (grown == NULL) abort();
        names = grown;
        names[(*count)++] = strdup(item->d_name);
    }
    closedir(dir);
    /* readdir promises no order, so sorting keeps runs comparable. */
    if (*count > 0) qsort(names, *count, sizeof *names, compare_names);
    return names;
}

void free_names(char **names, size_t count) {
    for (size_t i = 0; i < count; ++i) free(names[i]);
    free(names);
}

size_t next_piece(uint32_t *state, size_t limit) {
    *state = *state * 1103515245u + 12345u;
    /* The lowest bits of such a generator repeat after short periods, so bits 8 and up are used.
       The remainder is 0 to limit - 1, so limit must not be 0. */
    return 1 + (size_t)((*state >> 8) % limit);
}

void check_that(int condition, const char *file, int line, const char *format, ...) {
    if (condition) return;
    ++failures;
    fprintf(stderr, "%s:%d: ", file, line);
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
    fputc('\n', stderr);
}

int checks_status(void) { return failures == 0 ? 0 : 1; }
