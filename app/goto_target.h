// Reading a go-to request ("5" for a chapter, "5:3" for a verse) against a
// book's layout: the line to go to, or why there is none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/book_layout.h"

namespace reader {

struct GotoTarget {
    bool Found = false;
    std::size_t Line = 0;     // the heading line of a chapter, or the verse's line
    bool Verse = false;       // the request named a verse
    std::string Problem;      // when not found: a sentence for the reader
};

GotoTarget ResolveGoto(std::string_view request, const BookLayout& layout);

}  // namespace reader
