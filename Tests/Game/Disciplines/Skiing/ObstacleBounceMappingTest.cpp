/*
 * Checks that the obstacle bounce table reads and writes its model-to-factor entries through the
 * settings text format, and how lookups and the entry count behave. Entry and Table build that
 * text by hand: Table adds the object header and the entry count, and Entry adds one keyed block
 * per model. Each test starts from Named, whose name matches the section that Table writes.
 */
#include "Game/Disciplines/Skiing/ObstacleBounceMapping.h"
#include "Library/Debug/Debug.h"
#include "Tests/Library/GameElements/ElementTestSupport.h"

#include <string>

namespace {

// One keyed block giving a model name and its bounce factor; the key picks the entry slot it
// fills, as "Matching0" fills slot 0.
std::string Entry(const std::string& key, const char* model, float factor) {
    return "[Matching] \"" + key + "\"\n{\n\"ModelName\" \"" + model + "\"\n\"BounceFactor\" " + std::to_string(factor) +
           "\n}\n";
}

std::string Table(int count, const std::string& entries) {
    return "OBJECT START\nclass type: \"ObstacleBounceMapping\"\n[ObstacleBounceMapping] \"Bounces\"\n{\n"
           "\"NumEntries\" " +
           std::to_string(count) + "\n" + entries + "}\n";
}

// The table is named "Bounces" like the section header in Table, so a read finds its own section.
ObstacleBounceMapping Named() {
    ObstacleBounceMapping table;
    table.SetName("Bounces");
    return table;
}

TEST(ObstacleBounceMappingTest, AWrittenTableReadsBackEntryByEntry) {
    ObstacleBounceMapping written = Named();
    written.matching.resize(2);
    written.matching[0].modelName = "<CP>/Props/meshes/tree.gr2";
    written.matching[0].bounceFactor = 0.5f;
    written.matching[1].modelName = "<CP>/Props/meshes/bale.gr2";
    written.matching[1].bounceFactor = 2.0f;
    const std::string text = WriteSettings(written);
    EXPECT_NE(text.find("\"Matching1\""), std::string::npos);

    ObstacleBounceMapping read = Named();
    // The written text carries no object header, so the header that Table would supply is
    // prepended here.
    ReadSettings(read, "OBJECT START\nclass type: \"ObstacleBounceMapping\"\n" + text);
    ASSERT_EQ(read.matching.size(), 2u);
    EXPECT_STREQ(read.matching[1].modelName.c_str(), "<CP>/Props/meshes/bale.gr2");
    EXPECT_FLOAT_EQ(read.matching[1].bounceFactor, 2.0f);
    EXPECT_FLOAT_EQ(read.GetBounceFactor("<CP>/Props/meshes/tree.gr2"), 0.5f);
}

TEST(ObstacleBounceMappingTest, EntriesUnderTheOlderNameAreReadToo) {
    ObstacleBounceMapping table = Named();
    // NumEntries is 3 with only two blocks: the count sets the size, and the unfilled third slot
    // stays at its defaults.
    ReadSettings(table, Table(3, Entry("Matching0ModelName", "tree.gr2", 0.25f) + Entry("Matching1", "bale.gr2", 3.0f)));
    ASSERT_EQ(table.matching.size(), 3u);
    EXPECT_FLOAT_EQ(table.GetBounceFactor("tree.gr2"), 0.25f);
    EXPECT_FLOAT_EQ(table.GetBounceFactor("bale.gr2"), 3.0f);
    // An entry under neither name keeps the defaults.
    EXPECT_TRUE(table.matching[2].modelName.IsEmpty());
    EXPECT_FLOAT_EQ(table.matching[2].bounceFactor, 1.0f);
}

TEST(ObstacleBounceMappingTest, NamesAreFoundWithoutRegardToCaseAndUnknownNamesBounceOnce) {
    ObstacleBounceMapping table = Named();
    // Both entries match the lookup below regardless of case, so the factor comes from the earlier
    // one.
    ReadSettings(table, Table(2, Entry("Matching0", "Props/Tree.GR2", 0.25f) + Entry("Matching1", "props/tree.gr2", 4.0f)));
    EXPECT_FLOAT_EQ(table.GetBounceFactor("PROPS/TREE.gr2"), 0.25f) << "the first entry that matches";
    EXPECT_FLOAT_EQ(table.GetBounceFactor("props/rock.gr2"), 1.0f);
    EXPECT_FLOAT_EQ(table.GetBounceFactor(""), 1.0f);
}

TEST(ObstacleBounceMappingTest, AnEntryCountOutsideItsRangeIsReportedAndBounded) {
    const struct {
        int count;
        size_t read;
    } cases[] = {{1000000, 256u}, {-5, 0u}, {256, 256u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ObstacleBounceMapping table = Named();
        const int warnings = Debug::Instance()->GetWarningCount();
        ReadSettings(table, Table(c.count, Entry("Matching0", "tree.gr2", 0.5f)));
        EXPECT_EQ(table.matching.size(), c.read);
        EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + (c.count == 256 ? 0 : 1));
    }
}

} // namespace
