#pragma once
#include <functional>
#include <string>

// The text lists of the sound data on the disc, the sound groups' event lists and the stream
// list: one entry a line, '"<name>" "<second>"'. Lines are read up to 199 characters (the rest
// of a longer line reads as the next line); a line shorter than 3 characters or beginning with
// '#' is skipped; a line counts only with at least four double quotes, and its entry is the
// text between the first two.
class SoundList {
public:
    static constexpr unsigned int LINE_LENGTH = 200;

    // Hands each entry to onName in file order; false when the file cannot be opened. Lines that
    // are neither entries, comments nor blank are damaged: they are counted in one warning
    // naming the file.
    static bool Read(const char* path, const std::function<void(const std::string&)>& onName);
    // The entry of one line; false when the line does not count.
    static bool ParseLine(const char* line, std::string& name);
    // Whether the line is a comment or blank, one that holds no entry by design.
    static bool IsSkipped(const char* line);
};
