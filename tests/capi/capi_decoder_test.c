/* The decoder level over the bare streams of the legacy fixtures: every
 * stream gives its expected bytes however its input is cut into pieces and
 * however its output is asked for; the callback is never asked for bytes
 * past the compressed size, nor called again after it failed; and the
 * decoder's refusals and failures have their codes.
 *
 *     capi_decoder_test RAW_STREAMS_FOLDER */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <tqzip/tqzip.h>

#include "capi_support.h"

/* The host's compressed data, given in pieces of random size. */
typedef struct {
    /* Borrowed, not owned: the bytes must outlive the source. */
    const bytes *data;
    size_t at;
    size_t limit;         /* gives 0 (cut) or fails from here on */
    int fail_at_limit;    /* fail there instead of ending */
    uint32_t seed;        /* 0: give as much as asked */
    size_t max_piece;
    int calls_after_failure;
    int failed;
    int asked_too_much;   /* asked for bytes past the compressed size */
    /* The size that the decoder is told. It is separate from limit, so a test can cut the data
       while the decoder still expects all of it. */
    uint64_t compressed_size;
} source;

/* Follows the callback's contract: a positive count of bytes, 0 for the end of the data, or -1 for
   a failure. The two bookkeeping checks come first, so that they also see calls that give nothing. */
static int64_t read_source(void *context, void *buffer, size_t capacity) {
    source *s = context;
    /* Counts every call after the one that returned -1; the tests want this to stay 0. */
    if (s->failed) ++s->calls_after_failure;
    /* Judges the request and not what is given: with 100 bytes in all and 90 taken, asking for 11
       sets the flag although only 10 could come. The flag is not cleared again, and an unknown
       size has no bound to check. */
    if (s->compressed_size != TQZ_SIZE_UNKNOWN && s->at + capacity > s->compressed_size) s->asked_too_much = 1;
    if (s->at >= s->limit) {
        if (!s->fail_at_limit) return 0;
        s->failed = 1;
        return -1;
    }
    /* At least 1 here, because at is below limit; it is then cut to the caller's capacity and,
       with a seed, to the next piece. */
    size_t n = s->limit - s->at;
    if (n > capacity) n = capacity;
    if (s->seed != 0) {
        const size_t piece = next_piece(&s->seed, s->max_piece);
        if (n > piece) n = piece;
    }
    memcpy(buffer, s->data->data + s->at, n);
    s->at += n;
    return (int64_t)n;
}

typedef struct {
    const char *stream;  /* in the raw folder */
    int method;
    unsigned flags;
    const char *output;  /* the expected output, in the raw folder */
    uint32_t crc32;
} stream_case;

/* The reduced streams use the plain method numbers 2 to 5 for their factors 1 to 4. Several rows
   share one expected output and therefore one CRC, and the stored stream is its own output. */
static const stream_case stream_cases[] = {
    {"mzx-dch1.txt", TQZ_METHOD_STORED, 0, "mzx-dch1.txt", 0xa3898fbe},
    {"mzx-CN_S.CHR.shrink", TQZ_METHOD_SHRUNK, 0, "mzx-CN_S.CHR", 0x7e18906f},
    {"mzx-freaksof.shrink", TQZ_METHOD_SHRUNK, 0, "mzx-FREAKSOF.MZX", 0xba3747ee},
    {"mzx-dch1.reduce1", 2, 0, "mzx-dch1.txt", 0xa3898fbe},
    {"mzx-dch1.reduce2", 3, 0, "mzx-dch1.txt", 0xa3898fbe},
    {"mzx-freaksof.reduce3", 4, 0, "mzx-FREAKSOF.MZX", 0xba3747ee},
    {"mzx-CN_S.CHR.reduce4", 5, 0, "mzx-CN_S.CHR", 0x7e18906f},
    {"mzx-freaksof.implode", TQZ_METHOD_IMPLODED, 0, "mzx-FREAKSOF.MZX", 0xba3747ee},
    {"mzx-dch1.implode", TQZ_METHOD_IMPLODED, TQZ_FLAG_IMPLODE_8K_WINDOW | TQZ_FLAG_IMPLODE_3_TREES, "mzx-dch1.txt",
     0xa3898fbe},
};

/* What one decoding gave. */
typedef struct {
    /* Owned by whoever receives the outcome, who must free it, also after a failure: it holds what
       was decoded before the error. */
    bytes output;
    /* TQZ_OK, the reason why no decoder was made, or the negative code of the read that failed. */
    int status;
} outcome;

/* Decodes s's data in output pieces of random size (seed 0: all at once),
 * checking the output against crc32 unless check_crc is 0. */
static outcome decode(int method, unsigned flags, uint64_t uncompressed, source *s, uint32_t seed, int check_crc,
                      uint32_t crc32) {
    outcome result = {{0}, TQZ_OK};
    tqz_decoder *decoder = tqz_decoder_new(method, flags, s->compressed_size, uncompressed, read_source, s, &result.status);
    /* A refused decoder has already put its code in result.status, and the output is still empty. */
    if (decoder == NULL) return result;
    /* Has to come before the first read, since a decoder that has been read from refuses a CRC. */
    if (check_crc) CHECK(tqz_decoder_set_crc(decoder, crc32) == TQZ_OK, "the CRC is not taken before reading");
    unsigned char buffer[20000];
    int64_t got;
    for (;;) {
        /* With seed 0 each read asks for the whole buffer, so a longer output still takes several
           reads. */
        const size_t piece = seed == 0 ? sizeof buffer : next_piece(&seed, sizeof buffer);
        got = tqz_decoder_read(decoder, buffer, piece);
        /* 0 is the end and a negative value an error; both end the loop. */
        if (got <= 0) break;
        CHECK((size_t)got <= piece, "a read gave more than asked");
        bytes_append(&result.output, buffer, (size_t)got);
    }
    result.status = (int)got;
    /* The end and an error must both last: one more read gives the same answer. With a failing
       callback this read also tests that the callback is left alone. */
    CHECK(tqz_decoder_read(decoder, buffer, sizeof buffer) == got, "a read after the end gave something else");
    tqz_decoder_free(decoder);
    return result;
}

static source source_of(const bytes *data) {
    /* Gives everything asked for, without cut or failure, and declares the true size; the tests
       then change single fields. Decoding moves the read position, so each run needs a new source. */
    source s = {data, 0, data->size, 0, 0, 1, 0, 0, 0, data->size};
    return s;
}

static void check_streams(const char *folder) {
    for (size_t i = 0; i < sizeof stream_cases / sizeof stream_cases[0]; ++i) {
        const stream_case *c = &stream_cases[i];
        char path[4096];
        snprintf(path, sizeof path, "%s/%s", folder, c->stream);
        bytes stream = read_whole_file(path);
        snprintf(path, sizeof path, "%s/%s", folder, c->output);
        bytes expected = read_whole_file(path);

        /* Whole, and split every way. */
        source whole = source_of(&stream);
        /* Input and output in the largest pieces, with the CRC checked: the plain run, before the
           pieces are varied. */
        outcome reference = decode(c->method, c->flags, expected.size, &whole, 0, 1, c->crc32);
        CHECK(reference.status == TQZ_OK && bytes_equal(&reference.output, &expected), "%s: %s (%zu bytes of %zu)",
              c->stream, tqz_strerror(reference.status), reference.output.size, expected.size);
        /* Input and output are split by different seeds, so their boundaries do not fall together.
           Seeds 1 and 2 give input pieces of at most 3 bytes, which cut through the codes' bytes
           almost everywhere; seeds 3 to 6 allow 4500 to 9000 bytes. */
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            source split = source_of(&stream);
            split.seed = seed * 7919u;
            split.max_piece = seed < 3 ? 3 : seed * 1500;
            outcome o = decode(c->method, c->flags, expected.size, &split, seed * 104729u, 1, c->crc32);
            CHECK(o.status == TQZ_OK && bytes_equal(&o.output, &expected), "%s: split %u gives other bytes",
                  c->stream, (unsigned)seed);
            CHECK(!split.asked_too_much, "%s: asked for bytes past the compressed size", c->stream);
            bytes_free(&o.output);
        }

        /* A wrong CRC fails the end; without one, checking is the caller's. */
        source again = source_of(&stream);
        /* One changed bit in the expected CRC. The output must still be complete, because the
           mismatch can be known only after the last byte. */
        outcome wrong = decode(c->method, c->flags, expected.size, &again, 0, 1, c->crc32 ^ 1u);
        CHECK(wrong.status == TQZ_ERR_CRC && bytes_equal(&wrong.output, &expected), "%s: a wrong CRC is not caught",
              c->stream);
        source unchecked = source_of(&stream);
        outcome plain = decode(c->method, c->flags, expected.size, &unchecked, 0, 0, 0);
        CHECK(plain.status == TQZ_OK, "%s: without a CRC the decoding fails", c->stream);

        /* Cut data end with an error, the same for every split. */
        source cut = source_of(&stream);
        /* Only the limit is halved: the declared size stays whole, so the data run out while the
           decoder still expects more. */
        cut.limit = stream.size / 2;
        outcome cut_whole = decode(c->method, c->flags, expected.size, &cut, 0, 1, c->crc32);
        /* Any error will do here, as the code may differ from method to method. */
        CHECK(cut_whole.status < 0, "%s: cut data end well", c->stream);
        source cut_split = source_of(&stream);
        cut_split.limit = stream.size / 2;
        cut_split.seed = 31;
        cut_split.max_piece = 100;
        outcome cut_pieces = decode(c->method, c->flags, expected.size, &cut_split, 17, 1, c->crc32);
        /* The bytes decoded before the error are compared too: how far the decoder gets must
           depend on the data and not on the pieces they came in. */
        CHECK(cut_pieces.status == cut_whole.status && bytes_equal(&cut_pieces.output, &cut_whole.output),
              "%s: cut data split give another outcome", c->stream);

        /* A failing callback ends the decoding and is not called again. */
        source failing = source_of(&stream);
        /* The callback gives a third of the stream first, so the failure comes in the middle of
           the decoding and not at its first call. */
        failing.limit = stream.size / 3;
        failing.fail_at_limit = 1;
        outcome failed = decode(c->method, c->flags, expected.size, &failing, 0, 1, c->crc32);
        /* The count includes the extra read that decode makes after the error. */
        CHECK(failed.status == TQZ_ERR_CALLBACK && failing.calls_after_failure == 0,
              "%s: a failing callback gives %d, called %d times more", c->stream, failed.status,
              failing.calls_after_failure);

        /* A smaller declared size bounds the output. */
        source bounded = source_of(&stream);
        /* No CRC is given, since the table's value belongs to the whole output and not to its
           first 1000 bytes. */
        outcome prefix = decode(c->method, c->flags, 1000, &bounded, 0, 0, 0);
        /* The output may be shorter than 1000 bytes but must be the beginning of the right one;
           the status is left open. */
        CHECK(prefix.output.size <= 1000 && memcmp(prefix.output.data, expected.data, prefix.output.size) == 0,
              "%s: %zu bytes for a size of 1000", c->stream, prefix.output.size);

        bytes_free(&prefix.output);
        bytes_free(&failed.output);
        bytes_free(&cut_pieces.output);
        bytes_free(&cut_whole.output);
        bytes_free(&plain.output);
        bytes_free(&wrong.output);
        bytes_free(&reference.output);
        bytes_free(&expected);
        bytes_free(&stream);
    }
}

/* A deflate stream of 940 bytes, CRC-32 e599210d, given with neither size:
 * its own end ends it. */
static void check_unknown_sizes(void) {
    static const unsigned char deflated[] = {
        0x2b, 0x29, 0xac, 0xca, 0x2c, 0x50, 0x48, 0x49, 0x4d, 0xce, 0x4f, 0x49, 0x2d, 0x06, 0xd2, 0x69, 0x39, 0x89, 0x25,
        0xa9, 0x0a, 0xc5, 0x25, 0x45, 0xa9, 0x89, 0xb9, 0xc5, 0x0a, 0xf9, 0x69, 0x0a, 0xa5, 0x79, 0xd9, 0x79, 0xf9, 0xe5,
        0x79, 0x0a, 0xc5, 0x99, 0x55, 0xa9, 0x7a, 0x0a, 0x25, 0xa3, 0xca, 0x47, 0x95, 0x8f, 0x2a, 0x1f, 0x18, 0xe5, 0x00};
    bytes stream = {0};
    bytes_append(&stream, deflated, sizeof deflated);
    source s = source_of(&stream);
    /* Replaces the size that source_of filled in, which also turns off the check for bytes asked
       past the end. */
    s.compressed_size = TQZ_SIZE_UNKNOWN;
    /* Input pieces of at most 4 bytes, so the stream's end has to be recognised across many short
       reads. */
    s.seed = 5;
    s.max_piece = 4;
    /* The output size is unknown as well; the CRC is still given and is compared at the stream's
       own end. */
    outcome o = decode(TQZ_METHOD_DEFLATED, 0, TQZ_SIZE_UNKNOWN, &s, 3, 1, 0xe599210du);
    CHECK(o.status == TQZ_OK && o.output.size == 940, "deflate of unknown size: %s, %zu bytes",
          tqz_strerror(o.status), o.output.size);
    bytes_free(&o.output);
    bytes_free(&stream);
}

/* Counts its calls and fails. The refusals need the count to stay 0; further down the same
   function serves as a callback that does fail. */
static int64_t never_called(void *context, void *buffer, size_t capacity) {
    (void)buffer;
    (void)capacity;
    ++*(int *)context;
    return -1;
}

/* Decoders that cannot be made, and handles that are not there. */
static void check_refusals(void) {
    /* The shift by 63 gives 9223372036854775808, one more than an int64_t can hold. Imploded data
       need a known output size and LZMA data a known input size, while the deflate stream above
       does without both. A method of -1 is a bad argument, not an unknown method, and so is the
       flag 0x10000. */
    static const struct {
        int method;
        unsigned flags;
        uint64_t compressed, uncompressed;
        int code;
    } refusals[] = {
        {7, 0, 10, 10, TQZ_ERR_UNKNOWN_METHOD},
        {98, 0, 10, 10, TQZ_ERR_UNKNOWN_METHOD},
        {TQZ_METHOD_IMPLODED, TQZ_FLAG_ENCRYPTED, 10, 10, TQZ_ERR_ENCRYPTED},
        {TQZ_METHOD_STORED, 0, 10, (uint64_t)1 << 63, TQZ_ERR_TOO_LARGE},
        {TQZ_METHOD_SHRUNK, 0, ~(uint64_t)0 - 1, 10, TQZ_ERR_TOO_LARGE},
        {TQZ_METHOD_IMPLODED, 0, 10, TQZ_SIZE_UNKNOWN, TQZ_ERR_ARGUMENT},
        {TQZ_METHOD_LZMA, 0, TQZ_SIZE_UNKNOWN, 10, TQZ_ERR_ARGUMENT},
        {-1, 0, 10, 10, TQZ_ERR_ARGUMENT},
        {TQZ_METHOD_STORED, 0x10000, 10, 10, TQZ_ERR_ARGUMENT},
    };
    int calls = 0;
    for (size_t i = 0; i < sizeof refusals / sizeof refusals[0]; ++i) {
        /* Set back for each case, so that a refusal which wrote no code could not pass with the
           previous one. */
        int status = TQZ_OK;
        tqz_decoder *decoder = tqz_decoder_new(refusals[i].method, refusals[i].flags, refusals[i].compressed,
                                               refusals[i].uncompressed, never_called, &calls, &status);
        CHECK(decoder == NULL && status == refusals[i].code, "refusal %zu gives %d, not %d", i, status,
              refusals[i].code);
    }
    /* Has to stand before the decoder made at the end of this function, which does call the
       callback. */
    CHECK(calls == 0, "the callback was called by a refused decoder");
    int status = TQZ_OK;
    CHECK(tqz_decoder_new(0, 0, 1, 1, NULL, NULL, &status) == NULL && status == TQZ_ERR_ARGUMENT,
          "a decoder without a callback is made");
    unsigned char buffer[4];
    CHECK(tqz_decoder_read(NULL, buffer, sizeof buffer) == TQZ_ERR_ARGUMENT, "a null decoder reads");
    CHECK(tqz_decoder_set_crc(NULL, 0) == TQZ_ERR_ARGUMENT, "a null decoder takes a CRC");
    CHECK(tqz_read(NULL, buffer, sizeof buffer) == TQZ_ERR_ARGUMENT, "a null entry reads");
    CHECK(tqz_entry_count(NULL) == TQZ_ERR_ARGUMENT, "a null archive counts");
    tqz_info info;
    CHECK(tqz_entry_info(NULL, 0, &info) == TQZ_ERR_ARGUMENT, "a null archive gives facts");
    CHECK(tqz_entry_open(NULL, 0, &status) == NULL && status == TQZ_ERR_ARGUMENT, "a null archive opens an entry");
    CHECK(tqz_open_file(NULL, &status) == NULL && status == TQZ_ERR_ARGUMENT, "a null path opens");
    CHECK(tqz_open_file("/nonexistent/archive.zip", &status) == NULL && status == TQZ_ERR_IO, "a missing file opens");
    /* 17 is the length of the text without its terminating zero. */
    CHECK(tqz_open_memory("not a zip archive", 17, &status) == NULL && status == TQZ_ERR_NOT_ZIP,
          "text opens as an archive");
    CHECK(tqz_open_memory("", 0, &status) == NULL && status == TQZ_ERR_NOT_ZIP, "nothing opens as an archive");
    /* These return nothing that could be checked; the test is that a null handle is accepted and
       the program goes on. */
    tqz_decoder_free(NULL);
    tqz_entry_close(NULL);
    tqz_close(NULL);

    /* The CRC is taken before the first read only. */
    tqz_decoder *decoder = tqz_decoder_new(TQZ_METHOD_STORED, 0, 3, 3, never_called, &calls, &status);
    CHECK(decoder != NULL && tqz_decoder_read(decoder, buffer, sizeof buffer) == TQZ_ERR_CALLBACK,
          "a failing callback is not reported");
    /* A read that failed counts as reading too: from then on the CRC can no longer be set. */
    CHECK(tqz_decoder_set_crc(decoder, 0) == TQZ_ERR_ARGUMENT, "a CRC is taken after reading");
    /* An empty read is an error and not 0, which the caller would take for the end of the data. */
    CHECK(tqz_decoder_read(decoder, buffer, 0) == TQZ_ERR_ARGUMENT, "a read of nothing is taken");
    tqz_decoder_free(decoder);
}

static void check_words(void) {
    /* Goes down from TQZ_OK to TQZ_ERR_CALLBACK and expects words for every number between, so the
       codes must have no gaps. A code added below TQZ_ERR_CALLBACK is tested only if this bound
       moves with it. */
    for (int code = TQZ_OK; code >= TQZ_ERR_CALLBACK; --code) {
        const char *words = tqz_strerror(code);
        CHECK(words != NULL && strcmp(words, "unknown error") != 0, "code %d has no words", code);
        /* Starts below the current code, so each pair is compared once and no code with itself. */
        for (int other = code - 1; other >= TQZ_ERR_CALLBACK; --other)
            CHECK(strcmp(words, tqz_strerror(other)) != 0, "codes %d and %d have the same words", code, other);
    }
    /* A number far outside the range of codes must get the fallback text, the same text that the
       loop above forbids for real codes. */
    CHECK(strcmp(tqz_strerror(-1000), "unknown error") == 0, "an unknown code has words");
    /* The text is fixed here, so this line has to change together with the library's version. */
    CHECK(strcmp(tqz_version(), "1.0.0") == 0, "the version is %s", tqz_version());
}

int main(int argc, char **argv) {
    /* The folder is a required argument, as the stream names in the table are relative to it. */
    if (argc != 2) {
        fprintf(stderr, "usage: %s RAW_STREAMS_FOLDER\n", argv[0]);
        return 2;
    }
    check_streams(argv[1]);
    check_unknown_sizes();
    check_refusals();
    check_words();
    return checks_status();
}
