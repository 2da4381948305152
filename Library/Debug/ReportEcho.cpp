#include "Library/Debug/ReportEcho.h"

#include <atomic>
#include <cstdio>

namespace {

// As long as a report's buffer, and one more for the line feed.
constexpr std::size_t LINE_SIZE = 8192 + 1;

std::atomic<bool> toStandardError{false};
char line[LINE_SIZE];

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
        line[length] = text[length] == '\n' || text[length] == '\r' ? ' ' : text[length];
    }
    while (length > 0 && line[length - 1] == ' ') {
        --length;
    }
    line[length] = '\n';
    std::fwrite(line, 1, length + 1, stderr);
}
