// A search across the 27 bundled books (about 0.8 MB of Windows-1251 text),
// as the reader's find bar runs it: per book, lay the text out, fold it, find
// every match and place it in its chapter and verse. The books are read from
// data/books once, before timing. A rare name, a word of a few dozen
// matches, and the letter "и", which matches tens of thousands of times.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/book_layout.h"
#include "app/book_search.h"

namespace {

constexpr const char* BookNames[] = {
    "Matthew",  "Mark",     "Luke",     "John",     "Acts",     "Romans",         "Corinthians1",
    "Corinthians2", "Galatians", "Ephesians", "Philippians", "Colossians", "Thessalonians1", "Thessalonians2",
    "Timothy1", "Timothy2", "Titus",    "Philemon", "Hebrews",  "James",          "Peter1",
    "Peter2",   "John1",    "John2",    "John3",    "Jude",     "Revelation"};

std::vector<std::string> ReadBooks() {
    std::vector<std::string> texts;
    for (const char* name : BookNames) {
        std::ifstream in(std::string(ZELK_DATA_DIR) + "/books/" + name + ".txt", std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return texts;
}

const std::vector<std::string>& Books() {
    static const std::vector<std::string> books = ReadBooks();
    return books;
}

// The same with the 27 files read anew on each iteration, as the reader reads them.
void SearchAllBookFiles(benchmark::State& state, const std::string& needle) {
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<std::string> books = ReadBooks();
        found = 0;
        for (std::size_t book = 0; book < books.size(); ++book) {
            const reader::BookLayout layout(books[book]);
            found += reader::SearchBook(static_cast<int>(book), books[book], layout, needle).size();
        }
    }
    state.counters["matches"] = static_cast<double>(found);
}

void SearchAllBooks(benchmark::State& state, const std::string& needle) {
    std::size_t bytes = 0;
    for (const std::string& text : Books()) bytes += text.size();
    if (bytes == 0) state.SkipWithError("the book texts were not found");
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (std::size_t book = 0; book < Books().size(); ++book) {
            const std::string& text = Books()[book];
            const reader::BookLayout layout(text);
            std::vector<reader::BookMatch> matches = reader::SearchBook(static_cast<int>(book), text, layout, needle);
            found += matches.size();
            benchmark::DoNotOptimize(matches.data());
        }
    }
    state.counters["matches"] = static_cast<double>(found);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The needles in Windows-1251: "Лазарь", "блаженны", "и".
BENCHMARK_CAPTURE(SearchAllBooks, Lazarus, std::string("\xCB\xE0\xE7\xE0\xF0\xFC"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchAllBooks, Blessed, std::string("\xE1\xEB\xE0\xE6\xE5\xED\xED\xFB"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchAllBooks, And, std::string("\xE8"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchAllBookFiles, Lazarus, std::string("\xCB\xE0\xE7\xE0\xF0\xFC"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
