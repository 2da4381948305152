#include "Game/GameElements/SkyDome.h"
#include "Console/gx/GXRecorder.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesSetter.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct LayerText {
    std::string model;
    std::string extra;  // further keys of the layer's section
};

// A level file's sky section with the given layers.
std::string SkyText(const std::vector<LayerText>& layers, const std::string& head = "\"RotationSpeed\" 0.000000\n") {
    std::string text = "[SkyDome] \"Sky dome\"\n{\n" + head + "\"LayerCount\" " + std::to_string(layers.size()) + "\n";
    for (size_t i = 0; i < layers.size(); ++i) {
        const std::string name = "Model" + std::to_string(i);
        text += "[" + name + "] \"" + name + "\"\n{\n\"Model\" \"" + layers[i].model + "\"\n" + layers[i].extra + "}\n";
    }
    return text + "}\n";
}

// The rig's geometry as a sky layer whose bone boxes span x from -halfWidth to halfWidth (the
// writer leaves the boxes empty; exported files carry them, and the sky measures its layers by
// them).
Gr2ObjectPtr SkyLayerFile(float halfWidth) {
    Gr2ObjectPtr info = KitFiles::TwoBoneFile();
    info->Array("TrackGroups", {}).Array("Animations", {});
    for (const Gr2ObjectPtr& mesh : info->members["Meshes"].objects) {
        for (const Gr2ObjectPtr& binding : mesh->members["BoneBindings"].objects) {
            binding->Numbers("OBBMin", {-halfWidth, 0.0, -1.0}).Numbers("OBBMax", {halfWidth, 1.0, 1.0});
        }
    }
    return info;
}

// The sky with layer models written by the tools' writer (the two-bone rig's geometry) and a
// camera the test places.
class SkyDomeTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        Put("common/Sky/Clouds.gr2", Write(SkyLayerFile(2.0f)));
        Put("common/Sky/Horizon.gr2", Write(SkyLayerFile(3.0f)));
        // Another test may have shut the camera manager down.
        startedCameras = cameras->GetStackCount() == 0;
        cameras->Init();
        cameras->AddCamera(&camera, "Sky test camera", 0);
        ASSERT_TRUE(cameras->SetActiveCamera(&camera, false, 0.0f, 0));
        dome = std::make_unique<SkyDome>();
    }
    void TearDown() override {
        dome.reset();
        cameras->RemoveCamera(&camera, 0);
        if (startedCameras) {
            cameras->Exit();
        }
        GrannyFileSetup::TearDown();
    }

    void Read(const std::string& text) const {
        TextBufferFile file;
        file.Write(text.data(), static_cast<unsigned>(text.size()));
        file.Seek(0, 0);
        AsciiSerializer reader(&file, false);
        dome->Serialize(&reader, "Sky dome");
    }

    const Matrix4& LayerMatrix(size_t i) const { return dome->layers[i].model->GetWorldMatrix(); }

    CameraManager* const cameras = CameraManager::Instance();
    bool startedCameras = false;
    Camera camera;
    std::unique_ptr<SkyDome> dome;
};

TEST_F(SkyDomeTest, LayersRiseAndSinkWithTheCameraHeightInTheLevel) {
    Read(SkyText({{"<CP>/Sky/Clouds.gr2", "\"UpperOffset\" -800.000000\n\"LowerOffset\" -400.000000\n"}}));
    ASSERT_NE(dome->layers[0].model, nullptr);
    dome->SetPosition(Vector3(0.0f, 10.0f, 0.0f));
    struct Case {
        float minY, maxY, cameraY, expectedY;
    };
    const Case cases[] = {
        {0.0f, 100.0f, -50.0f, 10.0f - 400.0f},  // below the level: the lower offset
        {0.0f, 100.0f, 150.0f, 10.0f - 800.0f},  // above it: the upper offset
        {0.0f, 100.0f, 50.0f, 10.0f - 600.0f},   // half way
        {50.0f, 50.0f, 49.0f, 10.0f - 400.0f},   // a flat level is a step at its height
        {50.0f, 50.0f, 50.0f, 10.0f - 800.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraY);
        dome->SetHeightRange(c.minY, c.maxY);
        camera.position = Vector3(0.0f, c.cameraY, 0.0f);
        dome->Update(0.0f);
        EXPECT_NEAR(LayerMatrix(0).GetTranslation().y, c.expectedY, 1e-3f);
    }
    // Without a level the sky keeps its lower offsets.
    dome->ClearHeightRange();
    camera.position = Vector3(0.0f, 150.0f, 0.0f);
    dome->Update(0.0f);
    EXPECT_NEAR(LayerMatrix(0).GetTranslation().y, 10.0f - 400.0f, 1e-3f);
}

TEST_F(SkyDomeTest, LayersTurnAtTheRotationSpeedFromTheirOwnTurnAndReachTheWantedExtent) {
    Read(SkyText({{"<CP>/Sky/Clouds.gr2", ""}, {"<CP>/Sky/Horizon.gr2", "\"Rotation\" 0.500000\n"}},
                 "\"RotationSpeed\" 6.000000\n"));
    ASSERT_GT(dome->modelRadius, 0.0f);
    // The box around both layers' first meshes: the wider one, 6 units across.
    EXPECT_FLOAT_EQ(dome->modelRadius, 6.0f);
    const float scale = SkyDome::DEFAULT_WANTED_RADIUS / dome->modelRadius;
    constexpr float PI = std::numbers::pi_v<float>;
    // Six degrees a second: a turn a minute.
    for (const float seconds : {1.0f, 2.0f}) {
        SCOPED_TRACE(seconds);
        dome->Update(1.0f);
        for (size_t i = 0; i < 2; ++i) {
            const float angle = seconds * PI / 30.0f + (i == 1 ? 0.5f : 0.0f);
            const Vector3 dir = LayerMatrix(i).GetDir();
            EXPECT_NEAR(dir.Length(), scale, scale * 1e-4f);
            EXPECT_NEAR(std::atan2(dir.x, dir.z), angle, 1e-4f);
            EXPECT_NEAR(dir.y, 0.0f, 1e-3f);
        }
    }
    EXPECT_FLOAT_EQ(dome->totalTime, 2.0f);
}

TEST_F(SkyDomeTest, ReadingLayersKeepsTheModelsWhoseNamesStayAndDefaultsNewLayers) {
    Read(SkyText({{"<CP>/Sky/Clouds.gr2", ""}}));
    GrannyModel* const clouds = dome->layers[0].model;
    ASSERT_NE(clouds, nullptr);

    // A changed offset keeps the loaded model.
    Read(SkyText({{"<CP>/Sky/Clouds.gr2", "\"UpperOffset\" -100.000000\n"}}));
    EXPECT_EQ(dome->layers[0].model, clouds);
    EXPECT_FLOAT_EQ(dome->layers[0].upperOffset, -100.0f);

    // Three layers where there was one: two default layers follow, without models.
    Read("[SkyDome] \"Sky dome\"\n{\n\"LayerCount\" 3\n}\n");
    ASSERT_EQ(dome->layers.size(), 3u);
    EXPECT_EQ(dome->layers[0].model, clouds);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_FLOAT_EQ(dome->layers[i].upperOffset, -800.0f);
        EXPECT_FLOAT_EQ(dome->layers[i].lowerOffset, -400.0f);
        EXPECT_TRUE(dome->layers[i].visible);
        EXPECT_EQ(dome->layers[i].model, nullptr);
    }

    // A renamed layer gets the other model; an emptied name none.
    Read(SkyText({{"<CP>/Sky/Horizon.gr2", ""}, {"", ""}}));
    ASSERT_NE(dome->layers[0].model, nullptr);
    EXPECT_STREQ(dome->layers[0].modelName.c_str(), "<CP>/Sky/Horizon.gr2");
    EXPECT_EQ(dome->layers[1].model, nullptr);

    // A negative count is no layer at all.
    Read("[SkyDome] \"Sky dome\"\n{\n\"LayerCount\" -4\n}\n");
    EXPECT_TRUE(dome->layers.empty());
    EXPECT_FLOAT_EQ(dome->modelRadius, 0.0f);
}

TEST_F(SkyDomeTest, ALayerCountBeyondTheLargestIsHeldToIt) {
    const int warnings = Debug::Instance()->GetWarningCount();
    Read("[SkyDome] \"Sky dome\"\n{\n\"LayerCount\" 2000000000\n}\n");
    EXPECT_EQ(dome->layers.size(), static_cast<size_t>(SkyDome::MAX_LAYERS));
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
}

TEST_F(SkyDomeTest, AnOlderFilesOuterModelBecomesTheFirstLayer) {
    Read("[SkyDome] \"Sky dome\"\n{\n\"OuterModel\" \"<CP>/Sky/Clouds.gr2\"\n\"Outer Rotation\" 1.250000\n}\n");
    ASSERT_EQ(dome->layers.size(), 1u);
    EXPECT_STREQ(dome->layers[0].modelName.c_str(), "<CP>/Sky/Clouds.gr2");
    EXPECT_FLOAT_EQ(dome->layers[0].rotation, 1.25f);
    EXPECT_NE(dome->layers[0].model, nullptr);
}

// Whether the fog hides the sky from a depth on: only a fogged technique, only with a visible
// layer, and only while every visible layer lies beyond that depth within 60 degrees of the
// view's axis (half its extent less its largest offset, times cos 60 degrees).
TEST_F(SkyDomeTest, TheSkyIsFoggedPastADepthOnlyWhereEveryVisibleLayerLiesBeyondIt) {
    Read(SkyText({{"<CP>/Sky/Clouds.gr2", ""}, {"<CP>/Sky/Horizon.gr2", "\"Visible\" 0\n"}}));
    ASSERT_NE(dome->layers[0].model, nullptr);
    // The default extent 3,000 and offsets -800/-400: (1,500 - 800) * 0.5 = 350.
    struct Case {
        const char* what;
        float depth;
        TechniqueManager::TechniqueType technique;
        bool secondVisible;
        float secondOffset;
        bool expected;
    };
    constexpr auto FOGGED = TechniqueManager::TT_TEXTURE;
    const Case cases[] = {
        {"nearer than the layer", 349.0f, FOGGED, false, -800.0f, true},
        {"beyond the layer", 351.0f, FOGGED, false, -800.0f, false},
        {"the sky's own unfogged technique", 10.0f, TechniqueManager::TT_SKYDOME, false, -800.0f, false},
        {"a second visible layer as far", 349.0f, FOGGED, true, -800.0f, true},
        {"a second visible layer nearer", 300.0f, FOGGED, true, -1000.0f, false},
        {"a hidden nearer layer", 300.0f, FOGGED, false, -1000.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dome->techniqueType = c.technique;
        dome->layers[1].visible = c.secondVisible;
        dome->layers[1].upperOffset = c.secondOffset;
        EXPECT_EQ(dome->FoggedPast(c.depth), c.expected);
    }
    // No layer shown: no sky stands behind the fog to match it.
    dome->techniqueType = FOGGED;
    dome->layers[0].visible = false;
    dome->layers[1].visible = false;
    EXPECT_FALSE(dome->FoggedPast(1.0f));
}

// Drawing: every visible layer around the eye (the view's translation left out), never
// writing depth, and the states and the view as they were afterwards.
class SkyDomeDrawTest : public SkyDomeTest {
protected:
    void SetUp() override {
        SkyDomeTest::SetUp();
        TechniqueManager::Instance()->Init();
        GXRecorder::Clear();
    }
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        TechniqueManager::Instance()->Exit();
        SkyDomeTest::TearDown();
    }

    // The recorded position matrices' translations, and whether anything was drawn while the
    // depth mode wrote depth (it does when the drawing starts).
    void Record(std::vector<Vector3>& translations, bool& depthWritten) const {
        StatesCache::Set(RenderStates::ZWRITE, 1, 0);
        StatesCache::Flush();
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        dome->Render();
        GXRecorder::SetOn(false);
        translations.clear();
        depthWritten = false;
        bool writing = true;
        for (size_t i = 0; i < GXRecorder::Count(); ++i) {
            const auto args = GXRecorder::ArgsAt(i);
            switch (GXRecorder::CallAt(i)) {
            case GXCall::LoadPosMtxImm:
                translations.emplace_back(args[3].Float(), args[7].Float(), args[11].Float());
                break;
            case GXCall::SetZMode:
                writing = args[2].Int() != 0;
                break;
            case GXCall::Begin:
            case GXCall::CallDisplayList:
                depthWritten = depthWritten || writing;
                break;
            default:
                break;
            }
        }
    }
};

TEST_F(SkyDomeDrawTest, VisibleLayersAreDrawnAroundTheEyeWithoutWritingDepth) {
    Read(SkyText({{"<CP>/Sky/Clouds.gr2", ""}, {"<CP>/Sky/Horizon.gr2", "\"Visible\" 0\n"}}));
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // A camera far out along X: the layers still sit around the eye.
    const Matrix4 view = Matrix4::CreateTranslation(-1000.0f, 0.0f, 0.0f);
    graphics->SetMatrix(view, MATRIXSTACK_VIEW);
    dome->SetHeightRange(0.0f, 100.0f);
    camera.position = Vector3(1000.0f, -10.0f, 0.0f);
    dome->Update(0.0f);

    std::vector<Vector3> translations;
    bool depthWritten = true;
    Record(translations, depthWritten);
    ASSERT_FALSE(translations.empty());
    EXPECT_FALSE(depthWritten);
    for (const Vector3& t : translations) {
        EXPECT_NEAR(t.x, 0.0f, 1e-2f);
    }
    EXPECT_EQ(StatesCache::GetInt(RenderStates::ZWRITE, 0), 1);
    EXPECT_EQ(graphics->GetMatrix(MATRIXSTACK_VIEW).GetTranslation(), view.GetTranslation());
    const size_t oneLayer = translations.size();

    // Both layers visible: twice the draws.
    dome->layers[1].visible = true;
    Record(translations, depthWritten);
    EXPECT_EQ(translations.size(), 2 * oneLayer);
    EXPECT_FALSE(depthWritten);
}

}  // namespace
