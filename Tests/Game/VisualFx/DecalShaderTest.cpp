#include "Game/VisualFx/DecalShader.h"

#include "ShaderPictureTest.h"

#include "Library/Debug/Debug.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Serialization/Parameters.h"
#include "Tests/Library/Graphics/Camera/CameraTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The active camera of stack 0 looks along +z from the origin through a lens of 90 degrees,
// clipping at 1 and 101.
class DecalShaderTest : public ShaderPictureTest {
protected:
    void SetUp() override {
        ShaderPictureTest::SetUp();
        if (!started) {
            return;
        }
        cameras->Exit();
        cameras->Init();
        cameras->AddCamera(&eye.camera, "decal", 0);
        cameras->SetActiveCamera(&eye.camera, false, 0.0f, 0);
    }
    void TearDown() override {
        if (started) {
            cameras->Exit();
            cameras->Init();
        }
        ShaderPictureTest::TearDown();
    }

    static void SetColorBlend(DecalShader& decal, int mode) {
        Parameters parameters(8);
        parameters.AddParameter("ColorBlend", mode);
        decal.ApplyParameters(parameters);
    }

    static float Aspect() {
        const GraphicsManager* graphics = GraphicsManager::Instance();
        return float(graphics->GetWindowWidth()) / float(graphics->GetWindowHeight());
    }

    static void ExpectSame(const Matrix4& actual, const Matrix4& expected) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                EXPECT_FLOAT_EQ(actual[row][column], expected[row][column]) << row << ", " << column;
            }
        }
    }

    CameraManager* const cameras = CameraManager::Instance();
    LookingCamera eye{Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)};
};

TEST_F(DecalShaderTest, TheFactoryMakesItByNameAndItIsAlwaysSorted) {
    Technique* made = GenericFactory<Technique>::Instance()->Create("DecalShader", false);
    ASSERT_NE(dynamic_cast<DecalShader*>(made), nullptr);
    EXPECT_TRUE(made->NeedsAlphaSorting());
    delete made;
}

// The parameters are declared with fixed defaults, not with the fields' values.
TEST_F(DecalShaderTest, TheParametersAreDeclaredWithFixedDefaults) {
    DecalShader decal;
    SetColorBlend(decal, 2);
    Parameters parameters(8);
    decal.InitParameters(parameters);
    EXPECT_FLOAT_EQ(parameters.GetValue<float>(parameters.FindParameterByName("Bias")), -0.000005f);
    EXPECT_EQ(parameters.GetValue<int>(parameters.FindParameterByName("ColorBlend")), 1);
    for (const char* name : {"UseVertexColors", "ClampU", "ClampV"}) {
        const int id = parameters.FindParameterByName(name);
        ASSERT_GE(id, 0) << name;
        EXPECT_FALSE(parameters.GetValue<bool>(id)) << name;
    }
}

// The camera's lens for the window's shape; an offset moves the near plane only.
TEST_F(DecalShaderTest, TheDepthBiasedProjectionIsTheCamerasWithTheNearPlaneMoved) {
    for (float offset : {0.0f, -0.5f, 0.25f}) {
        Matrix4 expected;
        expected.BuildPerspective(Math::HALF_PI, Aspect(), 1.0f + offset, 101.0f, true);
        ExpectSame(DecalShader::BuildDepthBiasProj(offset), expected);
    }
}

// The bias parameter counts in 0.0008 of a unit: a bias of 625 moves the near plane from 1 to
// 1.5 while the decal draws; End gives the projection in force back.
TEST_F(DecalShaderTest, TheBiasMovesTheNearPlaneInItsOwnUnits) {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    Matrix4 before;
    before.BuildOrthogonal(4.0f, 2.0f, 0.0f, 10.0f);
    graphics->SetMatrix(before, MATRIXSTACK_PROJECTION);
    DecalShader decal;
    Parameters parameters(8);
    parameters.AddParameter("Bias", 625.0f);
    decal.ApplyParameters(parameters);
    RenderStatesBuffer states;
    decal.Begin(&states);
    Matrix4 biased;
    biased.BuildPerspective(Math::HALF_PI, Aspect(), 1.5f, 101.0f, true);
    ExpectSame(graphics->GetMatrix(MATRIXSTACK_PROJECTION), biased);
    decal.End();
    states.Reset();
    ExpectSame(graphics->GetMatrix(MATRIXSTACK_PROJECTION), before);
}

// Without an active camera, or with one that has no lens, the projection in force stays.
TEST_F(DecalShaderTest, WithoutACameraLensTheProjectionInForceIsKept) {
    Matrix4 current;
    current.BuildOrthogonal(4.0f, 2.0f, 0.0f, 10.0f);
    GraphicsManager::Instance()->SetMatrix(current, MATRIXSTACK_PROJECTION);
    Camera bare;
    cameras->AddCamera(&bare, "bare", 0);
    cameras->SetActiveCamera(&bare, false, 0.0f, 0);
    ExpectSame(DecalShader::BuildDepthBiasProj(-0.5f), current);
    cameras->RemoveCamera(&bare, 0);
    cameras->Exit();
    ExpectSame(DecalShader::BuildDepthBiasProj(-0.5f), current);
}

// Over grey, a decal of (255, 64, 0) at half alpha: blended, multiplied, added; an unknown
// mode warns and blends with the factors in force (here the default alpha blend).
TEST_F(DecalShaderTest, TheColourBlendModes) {
    const struct {
        int mode;
        uint32_t expected;
        int warnings;
    } cases[] = {{0, 0xBF6040, 0}, {1, 0x802000, 0}, {2, 0xFFC080, 0}, {3, 0xBF6040, 1}};
    Texture* decalTexture = Solid(0x80FF4000);
    Quad* quad = MakeQuad({-0.8f, -0.8f, 0.8f, 0.8f}, 2.0f, 0xFFFFFFFF);
    for (const auto& c : cases) {
        DecalShader decal;
        SetColorBlend(decal, c.mode);
        const int warnings = Debug::Instance()->GetWarningCount();
        BeginFrame(0x808080);
        const Matrix4 before = GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_PROJECTION);
        Draw(decal, {decalTexture}, {quad});
        EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), c.expected, 2)) << "mode " << c.mode;
        EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, c.warnings) << "mode " << c.mode;
        // End gave the projection back.
        ExpectSame(GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_PROJECTION), before);
        EndFrame();
    }
}

// With vertex colours the decal is tinted by them.
TEST_F(DecalShaderTest, VertexColoursTintTheDecal) {
    DecalShader decal;
    Parameters parameters(8);
    parameters.AddParameter("ColorBlend", 2);
    parameters.AddParameter("UseVertexColors", true);
    decal.ApplyParameters(parameters);
    Quad* quad = MakeQuad({-0.8f, -0.8f, 0.8f, 0.8f}, 2.0f, 0x8080FFFF);
    BeginFrame(0x000000);
    Draw(decal, {Solid(0xFFFFFF00)}, {quad});
    EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), 0x808000, 2));
    EndFrame();
}

}  // namespace
