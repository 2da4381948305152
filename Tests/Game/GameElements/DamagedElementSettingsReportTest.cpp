#include "Game/GameElements/BoidGroup.h"
#include "Game/GameElements/Lensflares.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One damaged settings block and how its element reads it.
struct DamagedBlock {
    const char* what;
    const char* text;
    std::function<void(Serializer*)> read;
};

// A value refused from a settings file is reported with the file it came from: a level reads
// many files, and a report without the name leaves the player searching all of them.
class DamagedElementSettingsReportTest : public TextureTestSetup {};

TEST_F(DamagedElementSettingsReportTest, EachRefusedValueIsReportedWithItsFile) {
    const DamagedBlock blocks[] = {
        {"lens flare count", "[Lensflares] \"Sun\"\n{\n\"count\" 2000000000\n}\n",
         [](Serializer* reader) {
             Lensflares flares;
             flares.Serialize(reader, "Sun");
         }},
        {"bird flock flap limit", "[BoidGroup] \"Flock\"\n{\n\"Count\" 2\n\"MAX_ANIMS\" 1000000\n}\n",
         [](Serializer* reader) {
             BoidGroup flock;
             flock.Serialize(reader, "Flock");
         }},
    };
    const char* const source = "Levels/Damaged/DamagedElements.txt";
    for (const DamagedBlock& block : blocks) {
        SCOPED_TRACE(block.what);
        TextBufferFile file;
        file.Write(block.text, static_cast<unsigned>(std::string(block.text).size()));
        file.Seek(0, 0);
        AsciiSerializer reader(&file, false);
        reader.SetSourceName(source);
        ReportEcho::SetStandardError(true);
        testing::internal::CaptureStderr();
        block.read(&reader);
        const std::string reports = testing::internal::GetCapturedStderr();
        ReportEcho::SetStandardError(false);
        EXPECT_NE(reports.find(source), std::string::npos) << reports;
    }
}

}  // namespace
