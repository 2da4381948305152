#include "Game/VisualFx/FaceShader.h"

#include "ShaderPictureTest.h"

#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Math/Math.h"
#include "Library/Serialization/Parameters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

namespace {


class FaceShaderTest : public ShaderPictureTest {
protected:
    void SetUp() override {
        ShaderPictureTest::SetUp();
        if (!started) {
            return;
        }
        SetEnhanced(false);
    }

    void SetEnhanced(bool enhanced) {
        Parameters parameters(4);
        parameters.AddParameter("EnhancedLighting", enhanced);
        face.ApplyParameters(parameters);
    }

    // A directional light travelling away from the viewer, lighting the quads fully.
    Light* Frontal(int slot) {
        lights[slot].Enable(true);
        lights[slot].SetType(Light::LIGHTTYPE_DIRECTIONAL);
        lights[slot].direction = Vector3(0.0f, 0.0f, 1.0f);
        GraphicsManager::Instance()->SetActiveLight(slot, &lights[slot]);
        return &lights[slot];
    }

    // The base map, and two overlays that show nothing.
    std::vector<Texture*> Maps(uint32_t base) {
        return {Solid(base), Solid(0x00FF0000), Solid(0x0000FF00)};
    }

    // The hardware lights loaded for one item of the face, while the face programs its own
    // or at the first flush after it: for each, the position and colour it got and its slot's
    // bit, in loading order.
    struct LoadedLight {
        float x, y, z;
        int64_t rgba;
        int64_t bit;
    };
    enum class Moment { FACE, NEXT_FLUSH };

    std::vector<LoadedLight> FaceLightsOf(const std::vector<Texture*>& maps, Quad* quad,
                                          Moment moment = Moment::FACE) {
        BeginFrame(0x000000);
        RenderStatesBuffer outer;
        face.Begin(&outer);
        RenderStatesBuffer item;
        for (size_t stage = 0; stage < maps.size(); ++stage) {
            item.Set(RenderStates::TEXTURE, maps[stage], static_cast<unsigned char>(stage));
        }
        GraphicsManager::Instance()->SetVertexUnit(quad->unit.get(), false);
        // The device loads its own lights at this flush, not inside PreRender.
        GraphicsManager::Instance()->FlushRenderStates();
        GXRecorder::Clear();
        GXRecorder::SetOn(moment == Moment::FACE);
        face.PreRender(&item);
        GXRecorder::SetOn(false);
        face.PostRender();
        GXRecorder::SetOn(moment == Moment::NEXT_FLUSH);
        GraphicsManager::Instance()->FlushRenderStates();
        GXRecorder::SetOn(false);
        item.Reset();
        face.End();
        outer.Reset();
        EndFrame();
        std::vector<LoadedLight> loaded;
        LoadedLight next{};
        for (size_t i = 0; i < GXRecorder::Count(); ++i) {
            const auto args = GXRecorder::ArgsAt(i);
            if (GXRecorder::CallAt(i) == GXCall::InitLightPos) {
                next.x = args[1].Float();
                next.y = args[2].Float();
                next.z = args[3].Float();
            } else if (GXRecorder::CallAt(i) == GXCall::InitLightColor) {
                next.rgba = args[1].Int();
            } else if (GXRecorder::CallAt(i) == GXCall::LoadLightObjImm) {
                next.bit = args[1].Int();
                loaded.push_back(next);
            }
        }
        GXRecorder::Clear();
        return loaded;
    }

    FaceShader face;
    Light lights[RenderDevice::LIGHT_COUNT];
};

TEST_F(FaceShaderTest, TheFactoryMakesItByName) {
    Technique* made = GenericFactory<Technique>::Instance()->Create("FaceShader", false);
    EXPECT_NE(dynamic_cast<FaceShader*>(made), nullptr);
    delete made;
}

TEST_F(FaceShaderTest, EnhancedLightingIsItsOneParameter) {
    Parameters parameters(4);
    face.InitParameters(parameters);
    const int id = parameters.FindParameterByName("EnhancedLighting");
    ASSERT_GE(id, 0);
    EXPECT_FALSE(parameters.GetValue<bool>(id));
    EXPECT_EQ(parameters.GetNumParameters(), 1);
}

// Plain mode doubles the lit base map and lays the overlays over it by their alpha: the first
// overlay covers the left half in opaque red, the second the top half in half-transparent blue.
TEST_F(FaceShaderTest, PlainModeLaysTheOverlaysOverTheDoubledLitBase) {
    Frontal(0);
    Texture* base = Solid(0xFF404040);
    Texture* left = MakeTexture([](int x, int) { return x < 4 ? 0xFFFF0000u : 0x00000000u; });
    Texture* top = MakeTexture([](int, int y) { return y < 4 ? 0x800000FFu : 0x00000000u; });
    Quad* quad = MakeQuad(FULL, 0.5f, 0xFFFFFFFF);
    BeginFrame(0x000000);
    Draw(face, {base, left, top}, {quad});
    EXPECT_TRUE(NearColour(ColourAt(0.4f, -0.4f), 0x808080));
    EXPECT_TRUE(NearColour(ColourAt(-0.4f, -0.4f), 0xFF0000));
    EXPECT_TRUE(NearColour(ColourAt(0.4f, 0.4f), 0x3F3FBF));
    EXPECT_TRUE(NearColour(ColourAt(-0.4f, 0.4f), 0x7F0080));
    EndFrame();
}

// Without light the enhanced face shows the skin tone less one half; one light gives 0.85 of
// full light, doubled on the base map, whatever the light's own colour.
TEST_F(FaceShaderTest, EnhancedModeAddsTheSkinToneWhereTheLightIsWeak) {
    SetEnhanced(true);
    std::vector<Texture*> maps = Maps(0xFF404040);
    Quad* quad = MakeQuad(FULL, 0.5f, 0xFFFFFFFF);
    BeginFrame(0x000000);
    Draw(face, maps, {quad});
    EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), 0x592807));
    EndFrame();

    Frontal(0)->SetDiffuse(Color(0.2f, 0.2f, 0.2f, 1.0f));
    BeginFrame(0x000000);
    Draw(face, maps, {quad});
    // 2 x 0.85 x 64/255.
    EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), 0x6D6D6D));
    EndFrame();
}

// Two enabled lights share the 0.85: with one of them behind the face, the face gets half.
TEST_F(FaceShaderTest, EnhancedLightsShareTheLight) {
    SetEnhanced(true);
    std::vector<Texture*> maps = Maps(0xFFFFFFFF);
    Frontal(0);
    Frontal(3)->direction = Vector3(0.0f, 0.0f, -1.0f);
    Quad* quad = MakeQuad(FULL, 0.5f, 0xFFFFFFFF);
    BeginFrame(0x000000);
    Draw(face, maps, {quad});
    // 2 x 0.425; the skin term is below zero.
    EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), 0xD8D8D8));
    EndFrame();
}

// The face is lit from where the scene's lights are, however the camera turns, rolls and
// tilts: a light that comes from the camera's left lights the face turned to the left. The
// quads are given in the camera's own space (the world matrix undoes the view).
TEST_F(FaceShaderTest, EnhancedLightsFollowTheCamerasTurn) {
    SetEnhanced(true);
    std::vector<Texture*> maps = Maps(0xFFFFFFFF);
    const float s = 0.70710678f;
    Quad* leftFacing = MakeQuad({-0.9f, -0.5f, -0.1f, 0.5f}, 0.5f, 0xFFFFFFFF, Vector3(-s, 0.0f, -s));
    Quad* rightFacing = MakeQuad({0.1f, -0.5f, 0.9f, 0.5f}, 0.5f, 0xFFFFFFFF, Vector3(s, 0.0f, -s));
    Matrix4 roll;
    roll.BuildRotationZ(0.7f);
    const Matrix4 views[] = {Matrix4::IDENTITY, Matrix4::CreateRotationY(Math::PI * 0.5f), roll,
                             Matrix4::CreateRotationY(-0.8f) * roll};
    for (size_t v = 0; v < std::size(views); ++v) {
        const Matrix4& view = views[v];
        Light* light = Frontal(0);
        light->direction = view.Inverse().GetRotation() * Vector3(1.0f, 0.0f, 0.0f);
        BeginFrame(0x000000);
        GraphicsManager::Instance()->SetMatrix(view, MATRIXSTACK_VIEW);
        GraphicsManager::Instance()->SetMatrix(view.Inverse(), MATRIXSTACK_WORLD);
        Draw(face, maps, {leftFacing, rightFacing});
        // Lit at 45 degrees: 2 x 0.85 x 0.71, clamped; unlit: the skin term alone.
        EXPECT_TRUE(NearColour(ColourAt(-0.5f, 0.0f), 0xFFFFFF)) << "view " << v;
        EXPECT_TRUE(NearColour(ColourAt(0.5f, 0.0f), 0x592807)) << "view " << v;
        EndFrame();
    }
}

// A directional light straight down under the identity view hangs a million units above, in
// 0.85 grey; two enabled lights get 0.425 grey each; disabled lights load nothing.
TEST_F(FaceShaderTest, EnhancedLightsAreLoadedWithTheirShareOfTheLight) {
    SetEnhanced(true);
    std::vector<Texture*> maps = Maps(0xFFFFFFFF);
    Quad* quad = MakeQuad(FULL, 0.5f, 0xFFFFFFFF);
    Light* down = Frontal(2);
    down->direction = Vector3(0.0f, -1.0f, 0.0f);
    std::vector<LoadedLight> loaded = FaceLightsOf(maps, quad);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_FLOAT_EQ(loaded[0].x, 0.0f);
    EXPECT_FLOAT_EQ(loaded[0].y, 1000000.0f);
    EXPECT_FLOAT_EQ(loaded[0].z, 0.0f);
    EXPECT_EQ(loaded[0].rgba, 0xD8D8D8FF);
    EXPECT_EQ(loaded[0].bit, 1 << 2);

    Frontal(5);
    lights[6].Enable(false);
    GraphicsManager::Instance()->SetActiveLight(6, &lights[6]);
    loaded = FaceLightsOf(maps, quad);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].rgba, 0x6C6C6CFF);
    EXPECT_EQ(loaded[1].rgba, 0x6C6C6CFF);
    EXPECT_EQ(loaded[1].bit, 1 << 5);
}

// An enhanced face gives the device back the lights it saved, so the device's own lights go
// out again at the next flush whatever the next draw changes.
TEST_F(FaceShaderTest, AfterAnEnhancedFaceTheNextFlushSendsTheDevicesLights) {
    SetEnhanced(true);
    std::vector<Texture*> maps = Maps(0xFFFFFFFF);
    Quad* quad = MakeQuad(FULL, 0.5f, 0xFFFFFFFF);
    Frontal(1)->SetDiffuse(Color(0.5f, 0.5f, 0.5f, 1.0f));
    const std::vector<LoadedLight> loaded = FaceLightsOf(maps, quad, Moment::NEXT_FLUSH);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].rgba, 0x7F7F7FFF);
    EXPECT_EQ(loaded[0].bit, 1 << 1);
}

// A point light between the viewer and the face lights it; one behind the face does not.
TEST_F(FaceShaderTest, EnhancedPointLightsLightFromTheirPlace) {
    SetEnhanced(true);
    std::vector<Texture*> maps = Maps(0xFFFFFFFF);
    Quad* quad = MakeQuad(FULL, 0.5f, 0xFFFFFFFF);
    const struct {
        float z;
        uint32_t expected;
    } cases[] = {{-1.0f, 0xFFFFFF}, {2.0f, 0x592807}};
    for (const auto& c : cases) {
        Light* light = Frontal(0);
        light->SetType(Light::LIGHTTYPE_POINT);
        light->position = Vector3(0.0f, 0.0f, c.z);
        BeginFrame(0x000000);
        Draw(face, maps, {quad});
        EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), c.expected)) << "light at z " << c.z;
        EndFrame();
    }
}

// The fade blends from 0.999 down (alpha = 255 x weight, truncated); above it the face is
// opaque; an opacity below zero shows nothing. In both modes.
TEST_F(FaceShaderTest, FadingBlendsFromNineHundredNinetyNineThousandthsDown) {
    const struct {
        float weight;
        uint32_t expected;
    } cases[] = {{0.5f, 0x7F0080}, {0.999f, 0xFE0001}, {0.9995f, 0xFF0000}, {-0.5f, 0x0000FF}};
    Quad* quad = MakeQuad(FULL, 0.5f, 0xFFFFFFFF);
    for (bool enhanced : {false, true}) {
        SetEnhanced(enhanced);
        Frontal(0);
        // Enhanced light is 0.85, so the base gives full red either way.
        std::vector<Texture*> maps = Maps(0xFFA00000);
        for (const auto& c : cases) {
            BeginFrame(0x0000FF);
            Draw(face, maps, {quad}, c.weight);
            EXPECT_TRUE(NearColour(ColourAt(0.0f, 0.0f), c.expected, 0))
                << "enhanced " << enhanced << ", weight " << c.weight;
            EndFrame();
        }
    }
}

// After a face the render-state cache's own stage set-up and the device's lights draw again:
// a plain lit quad drawn next shows the white material under the device's half light.
TEST_F(FaceShaderTest, TheNextDrawUsesTheCachesStagesAndTheDevicesLightsAgain) {
    for (bool enhanced : {false, true}) {
        SetEnhanced(enhanced);
        Frontal(0)->SetDiffuse(Color(0.5f, 0.5f, 0.5f, 1.0f));
        std::vector<Texture*> maps = Maps(0xFFFFFFFF);
        Quad* faceQuad = MakeQuad({-0.9f, -0.5f, -0.1f, 0.5f}, 0.5f, 0xFFFFFFFF);
        Quad* next = MakeQuad({0.1f, -0.5f, 0.9f, 0.5f}, 0.5f, 0x00FF00FF);
        BeginFrame(0x000000);
        Draw(face, maps, {faceQuad});
        Technique plain(1);
        RenderStatesBuffer lit;
        lit.Set(RenderStates::LIGHTING, 1);
        Draw(plain, {}, {next});
        lit.Reset();
        EXPECT_TRUE(NearColour(ColourAt(0.5f, 0.0f), 0x808080)) << "enhanced " << enhanced;
        EndFrame();
    }
}

}  // namespace
