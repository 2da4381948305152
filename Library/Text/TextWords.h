#pragma once
#include <string_view>
#include <vector>

// The words of a tag, split at blanks and tabs where they lie in its text, and the numbers
// among the words after its name: a tag missing its numbers has fewer, never values read from
// past its end. The lists are the caller's, refilled on every call, so that a caller that keeps
// them reads tags without allocating.
class TextWords {
public:
    // The words of text, which must stay while they are used.
    static void Split(const char* text, std::vector<std::string_view>& words);
    // The leading words after the first that read as numbers, up to the first that does not.
    // Each word must lie in a zero-terminated text, as Split leaves them.
    static void Numbers(const std::vector<std::string_view>& words, std::vector<float>& numbers);
    // Word number index (0 the first), or the empty word.
    static std::string_view Word(const char* text, int index);
};
