/* What the C tests of libtqzip share: bytes in a growing buffer, files and
 * folders, a command's output, a seeded generator of piece sizes, and a
 * check that counts failures. */
#ifndef CAPI_SUPPORT_H
#define CAPI_SUPPORT_H

#include <stddef.h>
#include <stdint.h>

typedef struct {
    unsigned char *data;
    size_t size;
    size_t capacity;
} bytes;

void bytes_append(bytes *b, const void *data, size_t size);
void bytes_free(bytes *b);
int bytes_equal(const bytes *a, const bytes *b);

/* The whole file at path; exits the test when it cannot be read. */
bytes read_whole_file(const char *path);
/* What the shell command writes to its standard output. */
bytes command_output(const char *command);

/* The names of the files in folder whose names end in .zip or .ZIP, sorted;
 * *count is set to how many. Free with free_names. */
char **zip_files_in(const char *folder, size_t *count);
void free_names(char **names, size_t count);

/* A small deterministic generator: the next value in [1, limit]. */
size_t next_piece(uint32_t *state, size_t limit);

/* Counts a failure and says where, when condition is false. */
#define CHECK(condition, ...) check_that((condition), __FILE__, __LINE__, __VA_ARGS__)
void check_that(int condition, const char *file, int line, const char *format, ...);
/* The test's exit status: 0 when no check failed. */
int checks_status(void);

#endif
