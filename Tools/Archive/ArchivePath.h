#pragma once
#include <string>
#include <string_view>
#include <utility>

// Entry paths as the archives hold them: the folder part (up to and including the last
// delimiter, "/" or backslash) and the file name. The game looks entries up with the path
// its file system expanded (backslashes turned into "/", runs of delimiters collapsed) and
// compares letters without case, ASCII only.
class ArchivePath {
public:
    // The folder part (with its final delimiter; empty for the root) and the file name.
    static std::pair<std::string_view, std::string_view> Split(std::string_view path);

    static bool IsDelimiter(char c) { return c == '/' || c == '\\'; }

    // The game's notion of the same entry: equal lengths, any delimiter equal to any
    // delimiter, ASCII letters equal regardless of case, other bytes equal as they are.
    static bool SameLookupPath(std::string_view a, std::string_view b);

    // A key equal for two paths exactly when SameLookupPath holds.
    static std::string LookupKey(std::string_view path);

    // The form the game looks up: backslashes become "/" and runs of delimiters collapse.
    // Refused (false, with the reason): an empty path, a leading delimiter (absolute), a
    // trailing delimiter (no file name), "." or ".." as a component, control characters,
    // and paths longer than the game's path buffers hold. Writing and extracting share
    // these rules, so nothing the writer accepts is refused on extraction, and nothing an
    // archive holds can climb out of the extraction folder.
    static bool Normalise(std::string_view path, std::string& normalised, std::string& error);
};
