#pragma once
#include "Library/Debug/ReportEcho.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <sstream>
#include <string>

// A settings block damaged in one value, the words the report of that value gives, and how its
// element reads the block (and uses the value, where the element checks it only then).
struct DamagedSettingsBlock {
    const char* refused;
    const char* text;
    std::function<void(Serializer*)> read;
};

// What reading the text through the game's text reader, as from the named file, reported on
// standard error (the reports are echoed there for the read only).
inline std::string ReportsOfReading(const std::string& text, const char* source,
                                    const std::function<void(Serializer*)>& read) {
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned int>(text.size()));
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    reader.SetSourceName(source);
    testing::internal::CaptureStderr();
    ReportEcho::SetStandardError(true);
    read(&reader);
    ReportEcho::SetStandardError(false);
    return testing::internal::GetCapturedStderr();
}

// A level reads many files: a report without the file's name leaves the player searching all
// of them. Each block is read as from a file of its own, and one line of its reports names that
// file together with the value refused.
inline void ExpectEachRefusalNamesItsFile(std::span<const DamagedSettingsBlock> blocks) {
    const std::string source = "Levels/Damaged/DamagedSettings.txt";
    for (const DamagedSettingsBlock& block : blocks) {
        SCOPED_TRACE(std::string(block.refused) + " refused from\n" + block.text);
        std::istringstream reports(ReportsOfReading(block.text, source.c_str(), block.read));
        bool named = false;
        std::string all;
        for (std::string line; std::getline(reports, line);) {
            named = named || (line.find(source) != std::string::npos && line.find(block.refused) != std::string::npos);
            all += line + "\n";
        }
        EXPECT_TRUE(named) << "no report names the file and the " << block.refused << ":\n" << all;
    }
}
