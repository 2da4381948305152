#pragma once
#include "Library/Memory/MemoryUtil.h"

#include <string>
#include <vector>

// Keeps every dump line while it lives; the debug output is silent again afterwards.
class DumpCapture {
public:
    DumpCapture() {
        Lines().clear();
        MemoryUtil::SetLineSink(Take);
    }
    ~DumpCapture() { MemoryUtil::SetLineSink(nullptr); }
    DumpCapture(const DumpCapture&) = delete;
    DumpCapture& operator=(const DumpCapture&) = delete;

    const std::vector<std::string>& Get() const { return Lines(); }

    // The lines that hold text, in order.
    std::vector<std::string> Holding(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : Lines()) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Take(const char* line, u32 length) { Lines().emplace_back(line, length); }
};
