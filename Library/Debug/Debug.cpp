#include "Library/Debug/Debug.h"

#include "Console/os/OSFatal.h"
#include "Library/Debug/StackWalker.h"
#include "Library/Debug/Version.h"
#include "Library/Platform/MemoryLayer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t REPORT_SIZE = 8192;
constexpr const char* BUILD_LABEL = "MASTER EU";
constexpr GXColor FATAL_TEXT_COLOR{255, 255, 255, 0};
constexpr GXColor FATAL_BACKGROUND_COLOR{0, 0, 255, 0};

// Set while a Message is formatted and handed on, so that a report made from inside it is
// dropped rather than recursing.
bool insideDebug = false;

// Writes the prefix and the formatted text into the buffer, cut to its size.
void FormatReport(char* buffer, std::size_t size, const char* prefix, const char* format,
                  va_list args) {
    const int prefixLength = std::snprintf(buffer, size, "%s", prefix);
    if (prefixLength >= 0 && static_cast<std::size_t>(prefixLength) < size) {
        std::vsnprintf(buffer + prefixLength, size - prefixLength, format, args);
    }
}

}  // namespace

void Error(const char* format, ...) {
    if (!IsMainThread()) {
        return;
    }
    char text[REPORT_SIZE];
    va_list args;
    va_start(args, format);
    FormatReport(text, sizeof(text), "***ERROR: ", format, args);
    va_end(args);
    Debug::Instance()->Error(text);
}

void Warning(const char* format, ...) {
    if (!IsMainThread()) {
        return;
    }
    char text[REPORT_SIZE];
    va_list args;
    va_start(args, format);
    FormatReport(text, sizeof(text), "***WARNING: ", format, args);
    va_end(args);
    Debug::Instance()->Warning(text);
}

void Message(const char* format, ...) {
    if (!IsMainThread() || insideDebug) {
        return;
    }
    insideDebug = true;
    char text[REPORT_SIZE];
    va_list args;
    va_start(args, format);
    FormatReport(text, sizeof(text), "", format, args);
    va_end(args);
    Debug::Instance()->AddMessage(text);
    insideDebug = false;
}

void FatalError(const char* format, ...) {
    char version[256];
    std::snprintf(version, sizeof(version), "\nVersion: %s %s @ %s\n", Version::buildVersion,
                  BUILD_LABEL, Version::buildDateTime);
    // The version line is what tells which build failed: an overlong message is cut to leave
    // room for it.
    char text[REPORT_SIZE];
    va_list args;
    va_start(args, format);
    FormatReport(text, sizeof(text) - std::strlen(version), "", format, args);
    va_end(args);
    std::strcat(text, version);
    if (IsMainThread()) {
        StackWalker::Print(text + std::strlen(text), "", 1);
        Debug::Instance()->Error(text);
    }
    OSFatal(FATAL_TEXT_COLOR, FATAL_BACKGROUND_COLOR, text);
}

void Debug::Error(const char* text) {
    ++errorCount;
    WriteLogFile(text);
}

void Debug::Warning(const char* text) {
    ++warningCount;
    WriteLogFile(text);
}

void Debug::WriteLogFile(const char* text) {
    if (logFilename.IsEmpty()) {
        return;
    }
    std::FILE* file = std::fopen(logFilename.c_str(), "a");
    if (file == nullptr) {
        return;
    }
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length == 0 || text[length - 1] != '\n') {
        std::fputc('\n', file);
    }
    if (length > 0) {
        std::fputs(text, file);
    }
    std::fclose(file);
}

void Debug::AddMessage(const char* /*text*/) {}

void Debug::ClearWatches() {}

void Debug::ClearOnScreenMessage() {}
