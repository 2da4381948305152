#include "Library/Text/TextWords.h"

#include <cstdlib>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The word at or after c; c moves past it.
std::string_view NextWord(const char*& c) {
    while (IsBlank(*c)) {
        ++c;
    }
    const char* start = c;
    while (*c != 0 && !IsBlank(*c)) {
        ++c;
    }
    return std::string_view(start, size_t(c - start));
}

}  // namespace

void TextWords::Split(const char* text, std::vector<std::string_view>& words) {
    words.clear();
    const char* c = text != nullptr ? text : "";
    for (std::string_view word = NextWord(c); !word.empty(); word = NextWord(c)) {
        words.push_back(word);
    }
}

// A number ends at the blank, tab or zero that ends its word, so reading it where it lies
// reads what a copy of the word would; only a word of other white space (a line feed, say),
// which the reading skips, could let it run on into the next word, and that word is no number.
void TextWords::Numbers(const std::vector<std::string_view>& words, std::vector<float>& numbers) {
    numbers.clear();
    for (size_t i = 1; i < words.size(); ++i) {
        const char* start = words[i].data();
        char* end = nullptr;
        const float value = std::strtof(start, &end);
        if (end == start || end > start + words[i].size()) {
            break;
        }
        numbers.push_back(value);
    }
}

std::string_view TextWords::Word(const char* text, int index) {
    const char* c = text != nullptr ? text : "";
    std::string_view word = NextWord(c);
    for (int i = 0; i < index && !word.empty(); ++i) {
        word = NextWord(c);
    }
    return word;
}
