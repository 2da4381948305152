/*
 * Implements the path rules that the archive writer, reader and extractor share. Case folding is
 * ASCII only, so bytes outside A to Z compare as they are. LookupKey and SameLookupPath apply the
 * same folding and delimiter rule, so a set of keys can stand in for comparing paths pair by pair.
 * Normalise builds its result character by character, checking each component as the delimiter
 * after it arrives and the last one after the loop.
 */
#include "Tools/Archive/ArchivePath.h"

#include "Tools/Archive/ArchiveFormat.h"

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes 0x00 to 0x1F and 0x7F count as control characters.
    return byte < 0x20 || byte == 0x7F;
}

bool CheckComponent(std::string_view component, std::string& error) {
    if (component == "." || component == "..") {
        error = "the path has a \"" + std::string(component) + "\" component";
        return false;
    }
    return true;
}

}  // namespace

std::pair<std::string_view, std::string_view> ArchivePath::Split(std::string_view path) {
    // Example: a/b\c.txt splits into "a/b\" and "c.txt"; a name without any delimiter has an empty
    // folder part.
    const std::size_t last = path.find_last_of("/\\");
    if (last == std::string_view::npos) {
        return {std::string_view{}, path};
    }
    return {path.substr(0, last + 1), path.substr(last + 1)};
}

bool ArchivePath::SameLookupPath(std::string_view a, std::string_view b) {
    // Equal length is required because runs of delimiters are not collapsed here, so "a//b" and
    // "a/b" differ.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool bothDelimiters = IsDelimiter(a[i]) && IsDelimiter(b[i]);
        if (!bothDelimiters && LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string ArchivePath::LookupKey(std::string_view path) {
    std::string key(path);
    for (char& c : key) {
        c = IsDelimiter(c) ? '/' : LowerAscii(c);
    }
    return key;
}

bool ArchivePath::Normalise(std::string_view path, std::string& normalised, std::string& error) {
    normalised.clear();
    if (path.empty()) {
        error = "the path is empty";
        return false;
    }
    if (IsDelimiter(path.front())) {
        error = "the path is absolute";
        return false;
    }
    std::size_t componentStart = 0;
    for (const char c : path) {
        if (IsControl(c)) {
            error = "the path holds a control character";
            return false;
        }
        if (!IsDelimiter(c)) {
            normalised += c;
            continue;
        }
        // normalised is never empty here, since a leading delimiter was refused and a control
        // character returns earlier. A delimiter right after another is dropped, so a, two
        // backslashes, b becomes a/b.
        if (normalised.back() == '/') {
            continue;
        }
        // The component just ended is checked; in x/../y the '..' is refused when the delimiter
        // after it arrives.
        if (!CheckComponent(std::string_view(normalised).substr(componentStart), error)) {
            return false;
        }
        normalised += '/';
        componentStart = normalised.size();
    }
    // Nothing follows the last delimiter, so a trailing delimiter leaves no file name.
    if (componentStart == normalised.size()) {
        error = "the path names no file";
        return false;
    }
    if (!CheckComponent(std::string_view(normalised).substr(componentStart), error)) {
        return false;
    }
    // The limit applies to the collapsed form, the one the game looks up.
    if (normalised.size() > ArchiveFormat::MAX_PATH_LENGTH) {
        error =
            "the path is longer than " + std::to_string(ArchiveFormat::MAX_PATH_LENGTH) + " bytes";
        return false;
    }
    return true;
}
