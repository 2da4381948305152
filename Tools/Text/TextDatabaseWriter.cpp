#include "Tools/Text/TextDatabaseWriter.h"

std::string TextDatabaseWriter::Quote(const std::string& text) {
    std::string field = "\"";
    for (char c : text) {
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + "\"";
}

std::string TextDatabaseWriter::Write(const std::vector<Entry>& entries) {
    std::string file;
    for (const Entry& entry : entries) {
        // An empty text is an empty field: two quotes would read as one quote.
        file += std::to_string(entry.first) + ";" + (entry.second.empty() ? std::string() : Quote(entry.second)) + "\r\n";
    }
    return file;
}
