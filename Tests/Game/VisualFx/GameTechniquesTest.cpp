/*
 * Checks that registering the game's techniques fills the technique manager and the generic
 * factories. SetUp registers before every test and TearDown calls Exit on the manager after it.
 * The first test initialises the manager and checks which types get a technique and of which
 * class. The second registers a second time and checks that no warnings appear and that each named
 * class can be made by name.
 */
#include "Game/VisualFx/CharacterOverlayTechnique.h"
#include "Game/VisualFx/EnvironmentBlendShader.h"
#include "Game/VisualFx/FaceShader.h"
#include "Game/VisualFx/FadeTreeTechnique.h"
#include "Game/VisualFx/GameTechniques.h"
#include "Game/VisualFx/GateMarkerTechnique.h"
#include "Game/VisualFx/GroundTechnique.h"
#include "Game/VisualFx/HairTechnique.h"
#include "Game/VisualFx/SnowBlendTechnique.h"
#include "Library/Base/Object.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"
#include "Library/Base/GenericFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using TM = TechniqueManager;

class GameTechniquesTest : public testing::Test {
protected:
    void SetUp() override { GameTechniques::Register(); }
    void TearDown() override { TM::Instance()->Exit(); }
};

template <class T>
bool Is(Technique* technique) {
    // dynamic_cast of a null pointer gives null, so Is<T> is false both when the manager built
    // nothing and when it built some other class.
    return dynamic_cast<T*>(technique) != nullptr;
}

// With the game's builder registered, every type but "None", "Sand" and "Water" has its
// technique, the game's types with the game's shaders.
TEST_F(GameTechniquesTest, EveryTypeButTheEmptyOnesIsBuilt) {
    TM* manager = TM::Instance();
    manager->Init();
    for (int type = 0; type < TM::TT_COUNT; ++type) {
        // Comparing the null test with `empty` checks both ways at once: the three empty types
        // must be null and every other type must not be.
        const bool empty = type == TM::TT_NONE || type == TM::TT_SAND || type == TM::TT_WATER;
        EXPECT_EQ(manager->GetTechnique(TM::TechniqueType(type)) == nullptr, empty) << TM::GetTechniqueName(TM::TechniqueType(type));
    }
    const struct {
        TM::TechniqueType type;
        std::function<bool(Technique*)> is;
    } cases[] = {{TM::TT_FADETREES, Is<FadeTreeTechnique>},    {TM::TT_CHARACTER_OVERLAY, Is<CharacterOverlayTechnique>},
                 {TM::TT_GROUND, Is<GroundTechnique>},         {TM::TT_SNOW_PROP, Is<SnowBlendTechnique>},
                 {TM::TT_TVA, Is<EnvironmentBlendShader>},     {TM::TT_TVC, Is<EnvironmentBlendShader>},
                 {TM::TT_HAIR, Is<HairTechnique>},             {TM::TT_FACE, Is<FaceShader>},
                 {TM::TT_GATEMARKER, Is<GateMarkerTechnique>}, {TM::TT_WHITE, Is<ColorTechnique>}};
    for (const auto& c : cases) {
        EXPECT_TRUE(c.is(manager->GetTechnique(c.type))) << TM::GetTechniqueName(c.type);
    }
    // Build gives null for TT_WHITE, yet the manager holds a ColorTechnique for that type, so it
    // does not come from the game's builder.
    EXPECT_EQ(GameTechniques::Build(TM::TT_WHITE), nullptr);
}

// Settings name these classes; registering again at the next start-up changes nothing and
// reports nothing.
TEST_F(GameTechniquesTest, NamedClassesAreInTheFactories) {
    // The count is read after the registration in SetUp and before the second one, so a warning
    // from registering twice would raise it.
    const int warnings = Debug::Instance()->GetWarningCount();
    GameTechniques::Register();
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
    const char* const techniques[] = {"AlphaBlendTechnique",   "AlphaTestTechnique",         "DecalShader",
                                      "EnvironmentBlendShader",
                                      "FaceShader",            "ColorTechnique",             "FlatShadingTechnique",
                                      "RefractionTechnique",   "SphericalEnvMappingTechnique", "UVScrollingTechnique",
                                      "UVScrollEnvMappingTechnique"};
    for (const char* name : techniques) {
        std::unique_ptr<Technique> made(GenericFactory<Technique>::Instance()->Create(name, false));
        ASSERT_NE(made, nullptr) << name;
        // Beyond Create returning something, the factory is asked whether the made object matches
        // the name.
        EXPECT_TRUE(GenericFactory<Technique>::Instance()->IsOfType(name, made.get())) << name;
    }
    // MaterialAttributes is made by the Object factory, not the Technique one, so it is checked on
    // its own.
    std::unique_ptr<Object> attributes(GenericFactory<Object>::Instance()->Create("MaterialAttributes", false));
    EXPECT_NE(dynamic_cast<MaterialAttributes*>(attributes.get()), nullptr);
}

}  // namespace
