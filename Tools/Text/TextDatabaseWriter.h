#pragma once
#include <string>
#include <utility>
#include <vector>

// Writes a language's text file: one line per text, the id, a semicolon and the text in
// quotes (a quote inside doubled), lines ended by a carriage return and a line feed. Entries
// of one id in a row are its variants.
class TextDatabaseWriter {
public:
    using Entry = std::pair<int, std::string>;
    static std::string Write(const std::vector<Entry>& entries);
    // One text as a quoted field.
    static std::string Quote(const std::string& text);
};
