/*
 * Tests ColbinReader::Read on byte buffers built by ColbinWriter from the ColbinSamples models.
 * Good files must decode every section, whatever the tree length and any trailing bytes. Damaged,
 * truncated or overflowing files must return false with a problem string naming the reason. A
 * refused read must also leave the output contents empty, even when they held data beforehand.
 */
#include "Game/Physics/ColbinReader.h"
#include "Tests/Game/CollisionWorld/ColbinSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Wraps Read so that a test can pass a whole vector as the data pointer and size.
bool ReadBytes(const Bytes& bytes, ColbinContents& contents, std::string& problem) {
    return ColbinReader::Read(bytes.data(), bytes.size(), contents, problem);
}

// The added vertex, the attributes and the second model check that each section decodes in order,
// along with the model's index, name and triangle range.
TEST(ColbinReader, DecodesEveryBigEndianSection) {
    ColbinWriter writer = ColbinSamples::StackedPlanes();
    writer.AddVertex(1.5f, -2.25f, 1e6f);
    writer.attributes = {9, 8, 7};
    ColbinContents contents;
    std::string problem;
    ASSERT_TRUE(ReadBytes(writer.Build(), contents, problem)) << problem;
    ASSERT_EQ(contents.models.size(), 2u);
    EXPECT_EQ(contents.models[1].index, 1u);
    EXPECT_STREQ(contents.models[1].name.c_str(), "high");
    EXPECT_EQ(contents.models[1].startTriIdx, 2u);
    EXPECT_EQ(contents.models[1].endTriIdx, 5u);
    EXPECT_EQ(contents.vertices, writer.vertices);
    EXPECT_EQ(contents.indices, writer.indices);
    EXPECT_EQ(contents.attributes, writer.attributes);
}

// The stored tree is skipped whatever its length; the sections after it are still found.
TEST(ColbinReader, SkipsATreeBlobOfAnyLength) {
    // Lengths of 0, 1, 7 and 1000 cover an empty tree and lengths that are not a multiple of 4.
    // The attributes after the tree are still found in each case.
    for (const std::size_t length : {0u, 1u, 7u, 1000u}) {
        ColbinWriter writer = ColbinSamples::FlatQuad();
        writer.bvhBlob.assign(length, 0xEE);
        writer.attributes = {1};
        ColbinContents contents;
        std::string problem;
        ASSERT_TRUE(ReadBytes(writer.Build(), contents, problem)) << length << ": " << problem;
        EXPECT_EQ(contents.bvhSize, length);
        EXPECT_EQ(contents.attributes, Bytes{1}) << length;
    }
}

// With no attributes the file may end right after their size; anything after is not read.
TEST(ColbinReader, TakesNoAttributesAndIgnoresTrailingBytes) {
    Bytes bytes = ColbinSamples::FlatQuad().Build();
    ColbinContents contents;
    std::string problem;
    ASSERT_TRUE(ReadBytes(bytes, contents, problem)) << problem;
    EXPECT_TRUE(contents.attributes.empty());
    // The three extra bytes come after a complete file and must not make the read fail.
    bytes.insert(bytes.end(), {1, 2, 3});
    EXPECT_TRUE(ReadBytes(bytes, contents, problem)) << problem;
}

TEST(ColbinReader, TakesANameOf63CharactersAndNoModels) {
    ColbinWriter writer = ColbinSamples::FlatQuad();
    // A 63-character name is the longest accepted. A case below shows that 64 characters fails
    // with "63".
    writer.models = {{std::string(63, 'n'), 0, 1}};
    ColbinContents contents;
    std::string problem;
    ASSERT_TRUE(ReadBytes(writer.Build(), contents, problem)) << problem;
    EXPECT_EQ(std::string(contents.models[0].name.c_str()), std::string(63, 'n'));
    writer.models.clear();
    ASSERT_TRUE(ReadBytes(writer.Build(), contents, problem)) << problem;
    EXPECT_TRUE(contents.models.empty());
}

struct Damage {
    const char* what;
    std::function<void(ColbinWriter&)> damage;
    const char* problem;
    // countAt is the offset just past a 4-byte count. Setting its first byte, countAt - 4, to 0x7F
    // raises the count far beyond the file. Each sum adds up the counts and sections that come
    // before that count.
    std::size_t countAt = 0;  // when not 0: this big-endian count of the written file is raised to 0x7F000000
};

// Every damaged file is refused with its reason and leaves nothing behind.
TEST(ColbinReader, RefusesDamagedFiles) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Damage cases[] = {
        {"name of 64 characters", [](ColbinWriter& w) { w.models[0].name.assign(64, 'n'); }, "63"},
        {"model count beyond the file", [](ColbinWriter&) {}, "model count", 4},
        {"vertex count beyond the file", [](ColbinWriter& w) { w.models.clear(); }, "vertex count", 8},
        {"index count beyond the file", [](ColbinWriter& w) { w.models.clear(); }, "index count", 8 + 4 * 12 + 4},
        {"tree size beyond the file", [](ColbinWriter& w) { w.models.clear(); }, "tree size", 8 + 4 * 12 + 4 + 4 * 6 + 4},
        {"attribute size beyond the file", [](ColbinWriter& w) { w.models.clear(); }, "attribute size",
         8 + 4 * 12 + 4 + 4 * 6 + 4 + 4 + 4},
        {"index count not a multiple of 3", [](ColbinWriter& w) { w.indices.pop_back(); }, "multiple of 3"},
        {"index equal to the vertex count", [](ColbinWriter& w) { w.indices[4] = 4; }, "index beyond"},
        {"index far beyond the vertices", [](ColbinWriter& w) { w.indices[0] = 0xFFFFFFFFu; }, "index beyond"},
        {"wrong magic", [](ColbinWriter& w) { w.magic = 0xABCDEF03u; }, "magic"},
        {"vertex without a value", [nan](ColbinWriter& w) { w.vertices[4] = nan; }, "finite"},
        {"infinite vertex", [](ColbinWriter& w) { w.vertices[0] = INFINITY; }, "finite"},
        {"vertex far beyond any level", [](ColbinWriter& w) { w.vertices[1] = 1.0e19f; }, "finite"},
        {"vertex near the float's end", [](ColbinWriter& w) { w.vertices[5] = -3.0e38f; }, "finite"},
        {"vertex just beyond the bound", [](ColbinWriter& w) { w.vertices[2] = 1.0001e6f; }, "finite"},
    };
    for (const Damage& c : cases) {
        ColbinWriter writer = ColbinSamples::FlatQuad();
        c.damage(writer);
        Bytes bytes = writer.Build();
        if (c.countAt != 0) {
            bytes.at(c.countAt - 4) = 0x7F;
        }
        ColbinContents contents;
        // The output starts with data in it, so the check below also proves that a refused read
        // clears what was there.
        contents.vertices = {1.0f};
        std::string problem;
        EXPECT_FALSE(ReadBytes(bytes, contents, problem)) << c.what;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        EXPECT_TRUE(contents.vertices.empty() && contents.indices.empty() && contents.models.empty()) << c.what;
    }
}

// Counts that announce more than the file holds: every cut of a good file is refused.
TEST(ColbinReader, RefusesEveryCutOfAGoodFile) {
    ColbinWriter writer = ColbinSamples::StackedPlanes();
    writer.bvhBlob.assign(5, 1);
    writer.attributes = {1, 2};
    const Bytes whole = writer.Build();
    // Every size short of the whole file must fail, from 0 bytes up to one byte short. A null
    // pointer with size 0 must fail too.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        ColbinContents contents;
        std::string problem;
        EXPECT_FALSE(ColbinReader::Read(whole.data(), size, contents, problem)) << size;
    }
    ColbinContents contents;
    std::string problem;
    EXPECT_FALSE(ColbinReader::Read(nullptr, 0, contents, problem));
}

// A name that runs to the end of the file without its 0 byte is refused, not read beyond.
TEST(ColbinReader, RefusesANameCutOffByTheEndOfTheFile) {
    // A model count of 1 is followed by ten name bytes and no terminating 0 byte.
    Bytes bytes = {0, 0, 0, 1, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    ColbinContents contents;
    std::string problem;
    EXPECT_FALSE(ReadBytes(bytes, contents, problem));
    EXPECT_NE(problem.find("name"), std::string::npos) << problem;
}

// A large count must not wrap around when turned into bytes.
TEST(ColbinReader, RefusesCountsThatWouldWrapAround) {
    // Multiplied by an element size, these counts wrap a 32-bit size. For example, 0x40000000
    // times 4 wraps to 0, and 0x55555556 times 3 wraps to 2. Each would then pass a check against
    // the 64 bytes that follow.
    for (const std::uint32_t count : {0x40000000u, 0x55555556u, 0xFFFFFFFFu}) {
        Bytes bytes = {0, 0, 0, 0};
        // The buffer holds a zero model count, the count under test at offsets 4 to 7 stored
        // big-endian, and then 64 zero bytes.
        bytes.resize(4 + 4 + 64, 0);
        bytes[4] = static_cast<std::uint8_t>(count >> 24);
        bytes[5] = static_cast<std::uint8_t>(count >> 16);
        bytes[6] = static_cast<std::uint8_t>(count >> 8);
        bytes[7] = static_cast<std::uint8_t>(count);
        ColbinContents contents;
        std::string problem;
        EXPECT_FALSE(ReadBytes(bytes, contents, problem)) << count;
    }
}

}  // namespace
