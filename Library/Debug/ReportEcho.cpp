#include "Library/Debug/ReportEcho.h"

#include <atomic>
#include <cstdio>

namespace {

// As long as a report's buffer, and one more for the line feed.
constexpr std::size_t LINE_SIZE = 8192 + 1;

std::atomic<bool> toStandardError{false};
char line[LINE_SIZE];

// A report often quotes what a damaged file held: its control bytes (an escape sequence among
// them) would act on the player's terminal, so they are shown as '?'. Line breaks and tabs
// become blanks, keeping the report on one line; bytes of other languages' letters pass.
char Printable(char c) {
    if (c == '\n' || c == '\r' || c == '\t') {
        return ' ';
    }
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F ? '?' : c;
}

}  // namespace

void ReportEcho::SetStandardError(bool on) {
    toStandardError.store(on);
}

bool ReportEcho::IsStandardError() {
    return toStandardError.load();
}

void ReportEcho::Write(const char* text) {
    if (!toStandardError.load() || text == nullptr) {
        return;
    }
    std::size_t length = 0;
    for (; text[length] != '\0' && length + 1 < LINE_SIZE; ++length) {
        line[length] = Printable(text[length]);
    }
    while (length > 0 && line[length - 1] == ' ') {
        --length;
    }
    line[length] = '\n';
    std::fwrite(line, 1, length + 1, stderr);
}
