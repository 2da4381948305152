#pragma once
#include <string>
#include <vector>

// The words of a tag, split at blanks and tabs, and the numbers among the words after its
// name: a tag missing its numbers has fewer, never values read from past its end.
class TextWords {
public:
    static std::vector<std::string> Split(const char* text);
    // The leading words after the first that read as numbers, up to the first that does not.
    static std::vector<float> Numbers(const std::vector<std::string>& words);
    // The first word, or the empty word.
    static std::string First(const char* text);
};
