/*
 * Checks the sample disc's gate models by reading each model file with the game's Gr2 reader.
 * SetUp copies the written disc into a temporary folder before each test. ReadModel loads one file
 * into the fixture's bytes and file members and returns its single model, or null when the file
 * holds none or several. Each test loops over the blue and red paths under a scoped trace, so a
 * failure names the file.
 */
#include "Library/Gr2Reader/Gr2MemoryReader.h"
#include "Library/Gr2Reader/Gr2Reader.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleGateModels.h"

#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The written disc's gate models, read by the game's own reader.
class SampleGateModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Path(), error)) << error;
    }

    const Gr2Model* ReadModel(const char* path) {
        std::string error;
        // EXPECT is used rather than ASSERT because gtest's ASSERT cannot appear in a function
        // that returns a value.
        EXPECT_TRUE(HostFile::ReadAll(disc.Path() / path, bytes, error)) << error;
        Gr2MemoryReader reader(bytes.data(), bytes.size());
        // The parsed file is kept in a member because the returned model is reached through it;
        // the next ReadModel call replaces it.
        file = Gr2Reader::ReadEntireFileFromReader(reader);
        const Gr2FileInfo* info = file != nullptr ? Gr2Reader::GetFileInfo(*file) : nullptr;
        if (info == nullptr || info->Models.Count != 1) {
            return nullptr;
        }
        return info->Models.Items[0];
    }

    TempFolder disc;
    std::vector<std::uint8_t> bytes;
    std::unique_ptr<Gr2File> file;
};

TEST_F(SampleGateModelsTest, EachPoleIsAPostFirstAndATexturedFlag) {
    for (const char* path : {SampleGateModels::BLUE_POLE, SampleGateModels::RED_POLE}) {
        SCOPED_TRACE(path);
        const Gr2Model* model = ReadModel(path);
        ASSERT_NE(model, nullptr);
        // Unary plus promotes Count so gtest compares and prints it as a number.
        ASSERT_EQ(+model->MeshBindings.Count, 2);
        EXPECT_STREQ(model->MeshBindings.Items[0].Mesh->Name, "post");
        const Gr2Mesh* flag = model->MeshBindings.Items[1].Mesh;
        EXPECT_STREQ(flag->Name, "flag");
        const Gr2Texture* texture = flag->MaterialBindings.Items[0].Material->Maps.Items[0].Map->Texture;
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(+texture->Width, 2);
    }
}

TEST_F(SampleGateModelsTest, EachMarkerHasTheTwoRingsItsTwoPassesDraw) {
    for (const char* path : {SampleGateModels::BLUE_MARKER, SampleGateModels::RED_MARKER}) {
        SCOPED_TRACE(path);
        const Gr2Model* model = ReadModel(path);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(+model->MeshBindings.Count, 2);
    }
}

}  // namespace
