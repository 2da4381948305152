/*
 * Exercises the technique manager: its name table and combo hint, how Init fills each type's slot
 * from the library table and from a registered shader builder, how Exit and a repeated Init
 * destroy what was built, the Begin/Pass/End cycle, the alpha-sorting rule, and Update reading or
 * writing a stored type through a keyed serializer. Every test works on the one object from
 * TM::Instance(), so the fixture clears the builder and the record of made shaders in SetUp, then
 * calls Exit and clears the builder again in TearDown. CountedShader's static counters let tests
 * check how long game shaders live and the order they were built in.
 */
#include "Library/Graphics/Techniques/AlphaBlendTechnique.h"
#include "Library/Graphics/Techniques/AlphaTestTechnique.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Graphics/Techniques/CompositeTechnique.h"
#include "Library/Graphics/Techniques/FogTechnique.h"
#include "Library/Graphics/Techniques/LitVertexColorsTechnique.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Graphics/Techniques/TextureFadeTechnique.h"
#include "Library/Graphics/Techniques/UVScrollingTechnique.h"
#include "Library/Graphics/Techniques/ZTechnique.h"
#include "Library/Serialization/Parameters.h"
#include "Tests/Library/Graphics/KeyedSerializer.h"
#include "Tests/Library/Graphics/RenderStatesGXTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using TM = TechniqueManager;

// The game's types, which the game's builder makes.
const std::set<int> GAME_TYPES = {TM::TT_FADETREES, TM::TT_CHARACTER_OVERLAY, TM::TT_GROUND, TM::TT_SNOW_PROP,
                                  TM::TT_TVA,       TM::TT_TVC,               TM::TT_HAIR,   TM::TT_FACE,
                                  TM::TT_GATEMARKER};
// Types that never get a technique, with or without a builder; the builder test expects null for
// exactly these.
const std::set<int> EMPTY_TYPES = {TM::TT_NONE, TM::TT_SAND, TM::TT_WATER};

// A stand-in for the game's shaders that counts the ones alive and the order they were made.
class CountedShader : public Technique {
public:
    // Each construction raises alive and appends to made, so made records build order across a
    // whole Init. SetUp clears made but never resets alive; alive returns to zero only if Exit
    // destroys every shader.
    explicit CountedShader(int type) : Technique(1), type(type) {
        ++alive;
        made.push_back(type);
    }
    ~CountedShader() override { --alive; }
    int type;
    static inline int alive = 0;
    static inline std::vector<int> made;
};

// Builder handed to SetShaderBuilder: it answers only the game types and returns null for the
// rest, e.g. TT_SAND gives nullptr. Library types still come out built, so the manager fills them
// without it.
Technique* BuildCounted(TM::TechniqueType type) {
    return GAME_TYPES.count(type) != 0 ? new CountedShader(type) : nullptr;
}

class TechniqueManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // Without this, a builder left by an earlier test would fill the game types and the
        // empty-slot expectations would fail.
        manager->SetShaderBuilder(nullptr);
        CountedShader::made.clear();
    }
    void TearDown() override {
        // Exit releases whatever this test's Init built, so CountedShader::alive is back at zero
        // for the next test.
        manager->Exit();
        manager->SetShaderBuilder(nullptr);
    }
    TM* manager = TM::Instance();
};

// Type 37 is the last named entry; 38, negative values and 1000 all fall outside the table and
// read "Unknown".
TEST(TechniqueManagerNames, NameColumnAndUnknownOutsideTheTable) {
    const struct {
        int type;
        const char* name;
    } cases[] = {{0, "None"},        {1, "White"},          {9, "TextureLightmap"},     {16, "WaterFall"},
                 {31, "2TextureVertAlpha"}, {32, "3TextureVertRGB"}, {37, "UVScrollEnvMapping"},
                 {38, "Unknown"},    {-1, "Unknown"},       {1000, "Unknown"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(TM::GetTechniqueName(TM::TechniqueType(c.type)), c.name) << c.type;
    }
}

TEST_F(TechniqueManagerTest, ComboHintListsEveryNameInTypeOrder) {
    manager->Init();
    std::string expected = "combobox ";
    // The hint is "combobox " followed by one bracketed name per type from 0 to TT_COUNT - 1, with
    // no separators, e.g. "combobox [None][White]...".
    for (int type = 0; type < TM::TT_COUNT; ++type) {
        expected += std::string("[") + TM::GetTechniqueName(TM::TechniqueType(type)) + "]";
    }
    EXPECT_EQ(manager->GetComboHint(), expected);
}

// Without the game's builder its types stay empty, as "None", "Sand" and "Water" always are.
TEST_F(TechniqueManagerTest, LibraryTypesAreBuiltAndEmptySlotsStayEmpty) {
    manager->Init();
    for (int type = 0; type < TM::TT_COUNT; ++type) {
        // No builder is registered here, so the game types are expected null alongside the
        // always-empty ones.
        const bool empty = EMPTY_TYPES.count(type) != 0 || GAME_TYPES.count(type) != 0;
        EXPECT_EQ(manager->GetTechnique(TM::TechniqueType(type)) == nullptr, empty) << TM::GetTechniqueName(TM::TechniqueType(type));
    }
    // After Exit, library slots read null as well, not just the game ones.
    manager->Exit();
    for (int type = 0; type < TM::TT_COUNT; ++type) {
        EXPECT_EQ(manager->GetTechnique(TM::TechniqueType(type)), nullptr);
    }
}

// With it, every type but the three empty ones has its technique; the character overlay is
// made right after the ground. Exit destroys them all, and so does a second Init before it
// builds anew.
TEST_F(TechniqueManagerTest, GameTypesComeFromTheRegisteredBuilder) {
    // Registered before Init, because Init is where the builder is called.
    manager->SetShaderBuilder(BuildCounted);
    manager->Init();
    for (int type = 0; type < TM::TT_COUNT; ++type) {
        EXPECT_EQ(manager->GetTechnique(TM::TechniqueType(type)) == nullptr, EMPTY_TYPES.count(type) != 0) << type;
    }
    const std::vector<int> order = {TM::TT_FADETREES, TM::TT_GROUND, TM::TT_CHARACTER_OVERLAY, TM::TT_SNOW_PROP,
                                    TM::TT_TVA,       TM::TT_TVC,    TM::TT_HAIR,              TM::TT_FACE,
                                    TM::TT_GATEMARKER};
    // The whole sequence must match, so the character overlay has to follow the ground directly.
    EXPECT_EQ(CountedShader::made, order);
    EXPECT_EQ(CountedShader::alive, 9);
    // A second Init without Exit: alive stays 9 rather than 18, so the old shaders are destroyed
    // before the nine new ones are built.
    manager->Init();
    EXPECT_EQ(CountedShader::alive, 9);
    manager->Exit();
    EXPECT_EQ(CountedShader::alive, 0);
}

TEST_F(TechniqueManagerTest, OutsideTheTableNoTechnique) {
    manager->Init();
    // All four values lie outside the table. Begin reports 0 passes, Pass and End run with no
    // technique behind them, and the current type falls back to TT_NONE.
    for (int type : {-1, -1000, 38, 50}) {
        EXPECT_EQ(manager->GetTechnique(TM::TechniqueType(type)), nullptr);
        EXPECT_EQ(manager->Begin(TM::TechniqueType(type), nullptr, nullptr), 0);
        manager->Pass(0, nullptr);
        manager->End();
        EXPECT_EQ(manager->GetCurrentTechnique(), TM::TT_NONE);
    }
}

// A few entries of the table, member by member.
TEST_F(TechniqueManagerTest, CompositesHoldTheirMembersInOrder) {
    manager->Init();
    // dynamic_cast checks the concrete class of each entry; a null here means the table built a
    // different technique for that slot.
    auto* skydome = dynamic_cast<CompositeTechnique*>(manager->GetTechnique(TM::TT_SKYDOME));
    ASSERT_NE(skydome, nullptr);
    ASSERT_EQ(skydome->techniques.size(), 3u);
    auto* blend = dynamic_cast<BlendTechnique*>(skydome->techniques[0].technique);
    ASSERT_NE(blend, nullptr);
    EXPECT_TRUE(blend->useTexture);
    EXPECT_FALSE(blend->useColor || blend->useLightMap || blend->modulate2x || blend->addSignedColor);
    auto* depth = dynamic_cast<ZTechnique*>(skydome->techniques[1].technique);
    ASSERT_NE(depth, nullptr);
    EXPECT_TRUE(depth->zBuffering);
    EXPECT_FALSE(depth->zWrite);
    auto* fog = dynamic_cast<FogTechnique*>(skydome->techniques[2].technique);
    ASSERT_NE(fog, nullptr);
    EXPECT_FALSE(fog->enable);
    EXPECT_EQ(fog->start, 8000.0f);
    EXPECT_TRUE(skydome->techniques[2].owner);

    auto* silhouette = dynamic_cast<CompositeTechnique*>(manager->GetTechnique(TM::TT_SILHOUETTE));
    ASSERT_NE(silhouette, nullptr);
    auto* grey = dynamic_cast<ColorTechnique*>(silhouette->techniques[0].technique);
    ASSERT_NE(grey, nullptr);
    // The grey is stored as the byte 50 scaled to 0..1 (about 0.196), so the comparison uses
    // EXPECT_FLOAT_EQ.
    EXPECT_FLOAT_EQ(grey->color.red, 50.0f / 255.0f);
    EXPECT_FLOAT_EQ(grey->color.alpha, 1.0f);
    EXPECT_FALSE(grey->useTexture);
    // A silhouette shows through whatever stands before it and hides nothing drawn after it.
    ASSERT_EQ(silhouette->techniques.size(), 2u);
    auto* silhouetteDepth = dynamic_cast<ZTechnique*>(silhouette->techniques[1].technique);
    ASSERT_NE(silhouetteDepth, nullptr);
    EXPECT_FALSE(silhouetteDepth->zBuffering);
    EXPECT_FALSE(silhouetteDepth->zWrite);

    auto* character = dynamic_cast<LitVertexColorsTechnique*>(manager->GetTechnique(TM::TT_CHARACTER));
    ASSERT_NE(character, nullptr);
    // The same class is checked with blendAlways set for the plain character and clear for the
    // boule ball's lit member.
    EXPECT_TRUE(character->blendAlways);
    auto* bouleBall = dynamic_cast<CompositeTechnique*>(manager->GetTechnique(TM::TT_BOULEBALL));
    ASSERT_NE(bouleBall, nullptr);
    EXPECT_NE(dynamic_cast<AlphaBlendTechnique*>(bouleBall->techniques[0].technique), nullptr);
    auto* lit = dynamic_cast<LitVertexColorsTechnique*>(bouleBall->techniques[1].technique);
    ASSERT_NE(lit, nullptr);
    EXPECT_FALSE(lit->blendAlways);

    auto* fade = dynamic_cast<TextureFadeTechnique*>(manager->GetTechnique(TM::TT_ALPHAFADE));
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(fade->useColor);
    // After Init the fade technique starts at full weight 1.0.
    EXPECT_EQ(fade->GetBlendWeight(), 1.0f);
    auto* waterfall = dynamic_cast<CompositeTechnique*>(manager->GetTechnique(TM::TT_WATERFALL));
    ASSERT_NE(waterfall, nullptr);
    ASSERT_EQ(waterfall->techniques.size(), 4u);
    EXPECT_NE(dynamic_cast<UVScrollingTechnique*>(waterfall->techniques[3].technique), nullptr);
}

// Only the waterfall sorts whatever its weight; a plain texture does so only when faded.
TEST_F(TechniqueManagerTest, AlphaSortingRule) {
    // Alpha blend at 0.998 already sorts, so any weight below 1.0 counts as faded. The two
    // environment-mapping types never sort, even at 0.5.
    manager->Init();
    const struct {
        TM::TechniqueType type;
        float weight;
        bool sorted;
    } cases[] = {{TM::TT_WATERFALL, 1.0f, true},  {TM::TT_WATERFALL, 0.5f, true},  {TM::TT_TEXTURE, 1.0f, false},
                 {TM::TT_TEXTURE, 0.5f, true},    {TM::TT_ALPHABLEND, 1.0f, false}, {TM::TT_ALPHABLEND, 0.998f, true},
                 {TM::TT_UVSCROLL_ENV_MAPPING, 0.5f, false}, {TM::TT_ENVIRONMENT_MAPPING, 0.5f, false}};
    for (const auto& c : cases) {
        Technique* technique = manager->GetTechnique(c.type);
        ASSERT_NE(technique, nullptr);
        technique->SetBlendWeight(c.weight);
        EXPECT_EQ(technique->NeedsAlphaSorting(), c.sorted) << TM::GetTechniqueName(c.type) << " " << c.weight;
        // Restores the weight, because a type can appear again in a later case, as the waterfall
        // does, and must start that case from 1.0.
        technique->SetBlendWeight(1.0f);
    }
}

// Built on RenderStatesGXTest so tests can read applied states through StatesCache; Exit runs
// before the base TearDown.
class TechniqueManagerDrawTest : public RenderStatesGXTest {
protected:
    void TearDown() override {
        TM::Instance()->Exit();
        RenderStatesGXTest::TearDown();
    }
};

// An empty type begins nothing but is current until End; a built one applies the parameters
// before its Begin: the alpha test draws at 128 unless the set says otherwise.
TEST_F(TechniqueManagerDrawTest, BeginAppliesParametersAndEndClearsTheCurrentType) {
    TM* manager = TM::Instance();
    manager->Init();
    // TT_SAND has no technique, so Begin gives 0 passes, yet the manager still reports SAND as
    // current until End.
    EXPECT_EQ(manager->Begin(TM::TT_SAND, nullptr, nullptr), 0);
    EXPECT_EQ(manager->GetCurrentTechnique(), TM::TT_SAND);
    manager->End();
    EXPECT_EQ(manager->GetCurrentTechnique(), TM::TT_NONE);

    RenderStatesBuffer buffer;
    // One pass. With no parameter set the alpha test compares greater-or-equal against the
    // reference 128.
    EXPECT_EQ(manager->Begin(TM::TT_ALPHATEST, &buffer, nullptr), 1);
    EXPECT_EQ(StatesCache::GetInt(RenderStates::ALPHA_TEST, 0), 1);
    EXPECT_EQ(StatesCache::GetInt(RenderStates::ALPHA_COMPARE, 0), RenderStates::COMPARE_GREATEREQUAL);
    EXPECT_EQ(StatesCache::GetInt(RenderStates::ALPHA_REFERENCE, 0), 128);
    manager->End();
    // Cleared between Begins so states from the previous run cannot satisfy the next expectations.
    buffer.Reset();

    Parameters parameters(8);
    // The "ReferenceValue" parameter overrides the default, so the reference reads 40 instead of
    // 128.
    parameters.AddParameter("ReferenceValue", 40);
    manager->Begin(TM::TT_ALPHATEST, &buffer, &parameters);
    EXPECT_EQ(StatesCache::GetInt(RenderStates::ALPHA_REFERENCE, 0), 40);
    manager->End();
    buffer.Reset();
}

// Reading: a type above the table with a parameter set becomes "Texture" and its parameters
// are declared; without a set, or negative, it ends as "None".
TEST_F(TechniqueManagerTest, UpdateMendsStoredTypesOutsideTheTable) {
    manager->Init();
    // Stored values above the table, 38 and 50, become TT_TEXTURE only when a parameter set is
    // given and then declare its parameters. Negative values always end as TT_NONE. TT_SAND is
    // kept but declares nothing, having no technique.
    const struct {
        int stored;
        bool withParameters;
        TM::TechniqueType result;
        bool declared;
    } cases[] = {{50, true, TM::TT_TEXTURE, true},   {50, false, TM::TT_NONE, false},
                 {38, true, TM::TT_TEXTURE, true},   {-3, true, TM::TT_NONE, false},
                 {-3, false, TM::TT_NONE, false},    {TM::TT_ALPHATEST, true, TM::TT_ALPHATEST, true},
                 {TM::TT_SAND, true, TM::TT_SAND, false}};
    for (const auto& c : cases) {
        KeyedSerializer reader(false);
        reader.ints["TechniqueType"] = c.stored;
        Parameters parameters(16);
        // Starts as TT_WHITE so that a TT_NONE result shows Update overwrote the value.
        TM::TechniqueType type = TM::TT_WHITE;
        manager->Update(&reader, &type, c.withParameters ? &parameters : nullptr);
        EXPECT_EQ(type, c.result) << c.stored;
        EXPECT_EQ(parameters.GetNumParameters() > 0, c.declared) << c.stored;
        // Whatever the stored value, the serializer receives the manager's combo hint as its first
        // hint.
        ASSERT_FALSE(reader.hints.empty());
        EXPECT_EQ(reader.hints[0], manager->GetComboHint());
    }
}

// A binary settings file always receives the technique's parameters; a text one only those
// the set holds.
TEST_F(TechniqueManagerTest, BinaryWritingDeclaresTheParametersOfAnEmptySet) {
    manager->Init();
    for (bool binary : {false, true}) {
        // Runs in writing mode, first as text and then as binary.
        KeyedSerializer writer(true, binary);
        Parameters parameters(16);
        TM::TechniqueType type = TM::TT_ALPHATEST;
        manager->Update(&writer, &type, &parameters);
        EXPECT_EQ(writer.ints.at("TechniqueType"), TM::TT_ALPHATEST);
        // The set starts empty, so "ReferenceValue" is written only in the binary case.
        EXPECT_EQ(writer.ints.count("ReferenceValue") != 0, binary);
    }
}

}  // namespace
