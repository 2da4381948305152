#include "CourseElementTestSupport.h"
#include "RenderTargetTexels.h"

#include "Console/gx/GXRecorder.h"
#include "Game/GameElements/PropCollection.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesSetter.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Graphics/Texture.h"
#include "Library/Math/Frustum.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/Graphics/Granny/GrannyTestFiles.h"
#include "Tools/Gr2Writer/ModelBuilder.h"
#include "Tools/SampleDisc/SampleModels.h"
#include "Tools/SampleDisc/SampleTrees.h"
#include "Tools/Settings/TextSettingsWriter.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sample crate (a unit cube about the origin, its one bone half a unit up) with bone
// boxes making its bounding sphere of the given radius about the origin: the collection sizes
// its pictures by that sphere, as exported files carry the boxes.
Gr2ObjectPtr CrateOfRadius(float radius) {
    Gr2ObjectPtr info = SampleModels::RigidProp();
    const double half = radius / std::sqrt(3.0);
    for (const Gr2ObjectPtr& mesh : info->members["Meshes"].objects) {
        for (const Gr2ObjectPtr& binding : mesh->members["BoneBindings"].objects) {
            binding->Numbers("OBBMin", {-half, -half - 0.5, -half}).Numbers("OBBMax", {half, half - 0.5, half});
        }
    }
    return info;
}

// Layout vertices as exports write them: a position and a byte colour.
const DataTypeDefinition COLOURED_VERTEX[] = {
    {Real32Member, "Position", nullptr, 3},
    {NormalUInt8Member, "DiffuseColor0", nullptr, 4},
    {},
};

// A layout model of one mesh: the corners given, the index list as it stands (a trailing
// part of a triangle included).
Gr2ObjectPtr LayoutFile(const std::vector<std::array<float, 3>>& corners, const std::vector<int>& indices,
                        const std::vector<std::array<float, 4>>& colours) {
    std::vector<Gr2ObjectPtr> vertices;
    for (size_t i = 0; i < corners.size(); ++i) {
        const std::array<float, 4>& c = colours[i];
        vertices.push_back(ModelBuilder::Vertex(
            COLOURED_VERTEX,
            {{"Position", {corners[i][0], corners[i][1], corners[i][2]}}, {"DiffuseColor0", {c[0], c[1], c[2], c[3]}}}));
    }
    Gr2ObjectPtr vertexData = ModelBuilder::VertexData(COLOURED_VERTEX, vertices);
    Gr2ObjectPtr topology = ModelBuilder::Topology(indices, {{{0, 0, static_cast<int>(indices.size() / 3)}}});
    Gr2ObjectPtr material = ModelBuilder::Material("layout", nullptr, {});
    Gr2ObjectPtr mesh = ModelBuilder::Mesh("layout", vertexData, topology, {material}, {"root"});
    Gr2ObjectPtr skeleton = ModelBuilder::Skeleton("layout", {ModelBuilder::Bone{"root", -1, {0, 0, 0}}});
    Gr2ObjectPtr info = ModelBuilder::FileInfo("Layout");
    info->Array("Materials", {material})
        .Array("Skeletons", {skeleton})
        .Array("VertexDatas", {vertexData})
        .Array("TriTopologies", {topology})
        .Array("Meshes", {mesh})
        .Array("Models", {ModelBuilder::Model("layout", skeleton, {mesh})});
    return info;
}

// Collections over crate files on a fresh disc, seen by a camera the test places.
class PropCollectionTest : public GrannyFileSetup {
protected:
    void SetUp() override {
        GrannyFileSetup::SetUp();
        Put("common/Models/Crate.gr2", Write(CrateOfRadius(std::sqrt(3.0f) / 2.0f)));
        startedCameras = cameras->GetStackCount() == 0;
        cameras->Init();
        cameras->AddCamera(&camera, "Collection test camera", 0);
        ASSERT_TRUE(cameras->SetActiveCamera(&camera, false, 0.0f, 0));
    }
    void TearDown() override {
        cameras->RemoveCamera(&camera, 0);
        if (startedCameras) {
            cameras->Exit();
        }
        GrannyFileSetup::TearDown();
    }

    static std::unique_ptr<PropCollection> Collection(const char* modelName) {
        auto collection = std::make_unique<PropCollection>();
        collection->modelName = modelName;
        collection->Create();
        return collection;
    }

    // One copy standing at the position, unturned.
    static PropCollection::PropData CopyAt(const Vector3& position) {
        PropCollection::PropData copy;
        copy.transformation = Matrix4::CreateTranslation(position);
        PropCollection::DeriveFromTransformation(copy);
        return copy;
    }

    CameraManager* const cameras = CameraManager::Instance();
    bool startedCameras = false;
    Camera camera;
};

TEST_F(PropCollectionTest, PictureSizeFollowsTheModelsRadiusWithinItsBounds) {
    struct Case {
        float radius;
        unsigned resolution;
    };
    // Four pixels a unit across: 40 pixels for a radius of 5 is 64 as a power of two.
    for (const Case& c : {Case{5.0f, 64}, Case{20.0f, 128}, Case{2.0f, 32}}) {
        SCOPED_TRACE(c.radius);
        // A file name of its own: a loaded file stays loaded under its name.
        const std::string name = "Models/Radius" + std::to_string(static_cast<int>(c.radius)) + ".gr2";
        Put("common/" + name, Write(CrateOfRadius(c.radius)));
        const std::unique_ptr<PropCollection> collection = Collection(("<CP>/" + name).c_str());
        ASSERT_NE(collection->model, nullptr);
        EXPECT_EQ(collection->billboardResolution, c.resolution);
        EXPECT_NEAR(collection->billboardWidth, 2.0f * c.radius, 1e-3f);
        EXPECT_NEAR(collection->billboardHeight, 2.0f * c.radius, 1e-3f);
        const PropCollection::BillboardList* const list = PropCollection::GetBillboards(collection->model);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->billboards.size(), PropCollection::DIRECTION_COUNT);
        for (unsigned k = 0; k < PropCollection::DIRECTION_COUNT; ++k) {
            const PropCollection::DirectionalBillboard& picture = list->billboards[k];
            EXPECT_FLOAT_EQ(picture.angleY, static_cast<float>(k) * 2.0f * Math::PI / 32.0f);
            ASSERT_NE(picture.texture, nullptr);
            EXPECT_EQ(picture.texture->GetWidth(), static_cast<int>(c.resolution));
            EXPECT_EQ(picture.texture->GetHeight(), static_cast<int>(c.resolution));
        }
    }
}

TEST_F(PropCollectionTest, APictureShowsTheModelOpaqueOnATransparentGround) {
    const std::unique_ptr<PropCollection> collection = Collection("<CP>/Models/Crate.gr2");
    const PropCollection::BillboardList* const list = PropCollection::GetBillboards(collection->model);
    ASSERT_NE(list, nullptr);
    const int side = list->billboards[0].texture->GetWidth();
    // The cube's face fills the middle 1 / √3 of the picture's width; its surroundings stay
    // see-through so that far copies blend with what lies behind them. A quarter turn later
    // the face fills the same middle again, though the pictures between, the cube seen across
    // its edge, were wider: each picture's ground is cleared of the ones before it.
    for (const unsigned k : {0u, PropCollection::DIRECTION_COUNT / 4}) {
        SCOPED_TRACE(k);
        const std::vector<u8> rgba = RenderTargetTexels(*list->billboards[k].texture);
        const auto alphaAt = [&](int x, int y) { return rgba[(size_t(y) * side + size_t(x)) * 4 + 3]; };
        EXPECT_EQ(alphaAt(side / 2, side / 2), 255);
        EXPECT_EQ(alphaAt(1, 1), 0);
        EXPECT_EQ(alphaAt(side - 2, side - 2), 0);
        // Beyond the face's edge (at 0.29 of the width from the middle), inside the width
        // across the edge (0.41).
        EXPECT_EQ(alphaAt(side / 2 + side * 35 / 100, side / 2), 0);
    }
}

TEST_F(PropCollectionTest, NamesDifferingInCaseShareOneModelAndOnePictureSet) {
    const std::unique_ptr<PropCollection> first = Collection("<CP>/Models/Crate.gr2");
    std::unique_ptr<PropCollection> second = Collection("<CP>/MODELS/crate.GR2");
    ASSERT_NE(first->model, nullptr);
    EXPECT_EQ(second->model, first->model);
    const PropCollection::BillboardList* const list = PropCollection::GetBillboards(first->model);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->refCount, 2);
    GrannyModel* const shared = first->model;
    second.reset();
    EXPECT_EQ(PropCollection::GetBillboards(shared), list);
    EXPECT_EQ(list->refCount, 1);
}

TEST_F(PropCollectionTest, TheLastUserFreesTheModelAndItsPictures) {
    std::unique_ptr<PropCollection> only = Collection("<CP>/Models/Crate.gr2");
    GrannyModel* const model = only->model;
    ASSERT_NE(PropCollection::GetBillboards(model), nullptr);
    only.reset();
    EXPECT_EQ(PropCollection::GetBillboards(model), nullptr);
    // A new user loads the file afresh.
    const std::unique_ptr<PropCollection> again = Collection("<CP>/Models/Crate.gr2");
    ASSERT_NE(again->model, nullptr);
    EXPECT_EQ(PropCollection::GetBillboards(again->model)->refCount, 1);
}

TEST_F(PropCollectionTest, WithoutALoadableModelThereIsNothingToPictureOrDraw) {
    for (const char* name : {"", "<CP>/Models/Missing.gr2"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<PropCollection> collection = Collection(name);
        EXPECT_EQ(collection->model, nullptr);
        collection->objects.push_back(CopyAt(Vector3(0.0f, 0.0f, 500.0f)));
        collection->Update(0.1f);
        collection->Render();
        EXPECT_EQ(collection->objects[0].lod, PropCollection::LOD_NEAR);
    }
}

TEST_F(PropCollectionTest, CopiesBecomePicturesJustBeyondTheDistanceAndModelsAgainInsideIt) {
    PropCollection collection;
    collection.objects.push_back(CopyAt(Vector3(10.0f, 0.0f, 0.0f)));
    struct Step {
        float distance;
        PropCollection::Lod expected;
    };
    // The switch out lies where the squared distance passes 400² + 25, at about 400.03.
    const Step walk[] = {{400.02f, PropCollection::LOD_NEAR},      {400.04f, PropCollection::LOD_BILLBOARD},
                         {400.0f, PropCollection::LOD_BILLBOARD}, {399.99f, PropCollection::LOD_NEAR},
                         {400.02f, PropCollection::LOD_NEAR},      {1000.0f, PropCollection::LOD_BILLBOARD}};
    for (const Step& step : walk) {
        SCOPED_TRACE(step.distance);
        collection.UpdateLod(Vector3(10.0f, 0.0f, step.distance));
        EXPECT_EQ(collection.objects[0].lod, step.expected);
    }
    collection.enableLod = false;
    collection.UpdateLod(Vector3(10.0f, 0.0f, 1000.0f));
    EXPECT_EQ(collection.objects[0].lod, PropCollection::LOD_NEAR);
}

TEST_F(PropCollectionTest, TheTwoNearestDirectionsAndTheirWeights) {
    constexpr float STEP = 2.0f * Math::PI / 32.0f;
    struct Case {
        Vector3 dir;
        float angleY;
        unsigned first, second;
        float firstWeight;
    };
    const Case cases[] = {
        // Seen along z with no turn: exactly the first picture.
        {Vector3(0.0f, 0.0f, 1.0f), 0.0f, 0, 0, 1.0f},
        // Half way between the last picture and the first, across the wrap.
        {Vector3(1.0f, 0.0f, 0.0f), 31.5f * STEP + Math::PI / 2.0f, 31, 0, 0.5f},
        // A quarter of the way from picture 3 to 4.
        {Vector3(0.0f, 0.0f, 1.0f), 3.25f * STEP, 3, 4, 0.75f},
        // A negative angle comes round once.
        {Vector3(0.0f, 0.0f, -1.0f), 0.0f, 16, 16, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angleY);
        unsigned indices[2] = {99, 99};
        float weights[2] = {-1.0f, -1.0f};
        PropCollection::CalcBillboardIndices(c.dir, c.angleY, indices, weights);
        EXPECT_EQ(indices[0], c.first);
        EXPECT_EQ(indices[1], c.second);
        EXPECT_NEAR(weights[0], c.firstWeight, 1e-3f);
        EXPECT_NEAR(weights[1], 1.0f - c.firstWeight, 1e-3f);
    }
}

TEST_F(PropCollectionTest, CopiesOutsideTheViewAreCulledOneByOne) {
    const std::unique_ptr<PropCollection> collection = Collection("<CP>/Models/Crate.gr2");
    collection->objects = {CopyAt(Vector3(0.0f, 0.0f, 0.5f)), CopyAt(Vector3(0.0f, 0.0f, 5.0f)),
                           CopyAt(Vector3(0.0f, 0.0f, 1.5f))};
    // The unit cube from -1 to 1: the first copy inside, the second far beyond, the third's
    // sphere (radius √3 / 2) reaching back into it.
    collection->UpdateCulling(Frustum());
    EXPECT_FALSE(collection->objects[0].isCulled);
    EXPECT_TRUE(collection->objects[1].isCulled);
    EXPECT_FALSE(collection->objects[2].isCulled);
}

TEST_F(PropCollectionTest, ALevelFileGivesTheCopiesTheirPlacesTintsAndDerivedValues) {
    const std::string keys =
        "[Unique Properties] \"Unique Properties\"\n{\n\"modelName\" \"<CP>/Models/Crate.gr2\"\n"
        "\"billboard distance\" 50.0\n}\n"
        "[LayoutData] \"LayoutData\"\n{\n\"LayoutCount\" 2\n"
        "\"transform00\" 2 0 0 0 0 2 0 0 0 0 2 0 5 6 7 1\n\"color00\" 0.5 0.25 1 1\n"
        "\"transform01\" 0 0 -1 0 0 1 0 0 1 0 0 0 1 2 3 1\n\"color01\" 1 1 1 1\n}\n";
    LevelSettingsCast level(LevelSettingsCast::Block("PropCollection", "Forest", keys));
    PropCollection* const forest = level.Find<PropCollection>("Forest");
    ASSERT_NE(forest, nullptr);
    EXPECT_NE(forest->model, nullptr);
    EXPECT_FLOAT_EQ(forest->lodDistance, 50.0f);
    ASSERT_EQ(forest->objects.size(), 2u);
    EXPECT_TRUE(NearVector(forest->objects[0].transformation.GetTranslation(), Vector3(5.0f, 6.0f, 7.0f)));
    EXPECT_FLOAT_EQ(forest->objects[0].scale, 2.0f);
    EXPECT_FLOAT_EQ(forest->objects[0].color.green, 0.25f);
    EXPECT_NEAR(forest->objects[1].angleY, Math::GetAngleY(Vector3(1.0f, 0.0f, 0.0f)), 1e-5f);
    EXPECT_TRUE(NearVector(forest->GetPosition(), Vector3::ZERO));
}

// Reads a layout section into the collection, as a settings file would.
void ReadLayout(PropCollection& collection, const std::string& layout) {
    const std::string text = "[PropCollection] \"Forest\"\n{\n[LayoutData] \"LayoutData\"\n{\n" + layout + "}\n}\n";
    TextBufferFile file;
    file.Write(text.data(), static_cast<unsigned>(text.size()));
    file.Seek(0, 0);
    AsciiSerializer reader(&file, false);
    collection.Serialize(&reader, "Forest");
}

TEST_F(PropCollectionTest, ASmallerCountLeavesTheCopiesAndAHugeOneIsCut) {
    PropCollection collection;
    for (int i = 0; i < 3; ++i) {
        collection.objects.push_back(CopyAt(Vector3(static_cast<float>(i), 0.0f, 0.0f)));
    }
    ReadLayout(collection, "\"LayoutCount\" 1\n\"transform00\" 1 0 0 0 0 1 0 0 0 0 1 0 9 9 9 1\n");
    ASSERT_EQ(collection.objects.size(), 3u);
    EXPECT_TRUE(NearVector(collection.objects[0].transformation.GetTranslation(), Vector3(9.0f, 9.0f, 9.0f)));
    EXPECT_TRUE(NearVector(collection.objects[2].transformation.GetTranslation(), Vector3(2.0f, 0.0f, 0.0f)));
    // A damaged count does not make the level reserve room for billions of trees.
    ReadLayout(collection, "\"LayoutCount\" 2000000000\n");
    EXPECT_EQ(collection.objects.size(), static_cast<size_t>(PropCollection::MAX_COPY_COUNT));
    ReadLayout(collection, "\"LayoutCount\" -4\n");
    EXPECT_EQ(collection.objects.size(), static_cast<size_t>(PropCollection::MAX_COPY_COUNT));
}

// What one draw of the collection sent: per picture draw the alpha of its first vertex
// (0..255) and whether it wrote depth, and how many model draws there were.
struct RecordedDraw {
    std::vector<std::pair<int, bool>> quads;
    int modelDraws = 0;
};

RecordedDraw RecordRender(PropCollection& collection) {
    // States the drawing must change, so that every change shows in the record.
    StatesCache::Set(RenderStates::ZWRITE, 0, 0);
    StatesCache::Set(RenderStates::COMBINER_CONSTANT, Color(0.0f, 0.0f, 0.0f, 0.0f), 0);
    StatesCache::Flush();
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    collection.Render();
    GXRecorder::SetOn(false);
    RecordedDraw draw;
    bool writing = false;
    bool coloured = true;
    for (size_t i = 0; i < GXRecorder::Count(); ++i) {
        const auto args = GXRecorder::ArgsAt(i);
        switch (GXRecorder::CallAt(i)) {
        case GXCall::SetZMode:
            writing = args[2].Int() != 0;
            break;
        case GXCall::Begin:
            draw.quads.emplace_back(-1, writing);
            coloured = false;
            break;
        case GXCall::Color4u8:
            if (!coloured) {
                draw.quads.back().first = static_cast<int>(args[3].Int());
                coloured = true;
            }
            break;
        case GXCall::CallDisplayList:
            ++draw.modelDraws;
            break;
        default:
            break;
        }
    }
    GXRecorder::Clear();
    return draw;
}

// Drawing, with the techniques at hand.
class PropCollectionDrawTest : public PropCollectionTest {
protected:
    void SetUp() override {
        PropCollectionTest::SetUp();
        TechniqueManager::Instance()->Init();
    }
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        TechniqueManager::Instance()->Exit();
        PropCollectionTest::TearDown();
    }
};

TEST_F(PropCollectionDrawTest, NearCopiesAreModelsAndFarOnesTwoBlendedPicturesUnlessCulled) {
    const std::unique_ptr<PropCollection> collection = Collection("<CP>/Models/Crate.gr2");
    ASSERT_NE(collection->model, nullptr);
    camera.position = Vector3::ZERO;
    PropCollection::PropData far = CopyAt(Vector3(0.0f, 0.0f, 1000.0f));
    // Seen along z, a quarter of the way from the first picture to the second.
    far.angleY = 0.25f * 2.0f * Math::PI / 32.0f;
    PropCollection::PropData hidden = far;
    collection->objects = {CopyAt(Vector3(0.0f, 0.0f, 5.0f)), far, hidden};
    collection->Update(0.0f);
    collection->objects[2].isCulled = true;
    ASSERT_EQ(collection->objects[0].lod, PropCollection::LOD_NEAR);
    ASSERT_EQ(collection->objects[1].lod, PropCollection::LOD_BILLBOARD);
    // Another drawer left the technique fading; the copies are drawn whole all the same.
    Technique* const technique = TechniqueManager::Instance()->GetTechnique(TechniqueManager::TT_TEXTURE);
    ASSERT_NE(technique, nullptr);
    technique->SetBlendWeight(0.5f);
    const RecordedDraw none = RecordRender(*collection);
    EXPECT_FLOAT_EQ(technique->GetBlendWeight(), 1.0f);
    collection->objects[0].isCulled = true;
    const RecordedDraw farOnly = RecordRender(*collection);
    // The near copy is the model: one draw or more, never a picture.
    EXPECT_GT(none.modelDraws, farOnly.modelDraws);
    // The far copy: the nearer picture solid and writing depth, the other at twice its
    // weight (0.25) and not writing it.
    ASSERT_EQ(farOnly.quads.size(), 2u);
    EXPECT_EQ(farOnly.quads[0], std::make_pair(255, true));
    EXPECT_EQ(farOnly.quads[1].first, 127);
    EXPECT_FALSE(farOnly.quads[1].second);
    EXPECT_EQ(none.quads, farOnly.quads);
}

TEST_F(PropCollectionTest, EveryWholeTriangleOfTheLayoutBecomesACopyOnItsCentre) {
    // Seven indices: two whole triangles and a stray one.
    Put("common/Models/Layout.gr2",
        Write(LayoutFile({{0, 0, 0}, {3, 0, 0}, {0, 0, 3}, {10, 0, 0}, {13, 0, 0}, {10, 0, 3}},
                         {0, 1, 2, 3, 4, 5, 0},
                         {{255, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 255, 255, 255}, {0, 255, 255, 255},
                          {0, 255, 255, 255}})));
    PropCollection collection;
    collection.layoutName = "<CP>/Models/Layout.gr2";
    collection.objects.push_back(CopyAt(Vector3(99.0f, 0.0f, 0.0f)));
    constexpr unsigned SEED = 45;
    Random::Seed(SEED);
    // Per copy the tilt about x, the heading, the tilt about z, then the size.
    std::vector<float> draws;
    for (int i = 0; i < 8; ++i) {
        draws.push_back(static_cast<float>(Random::Int()) * Random::INV_RAND_MAX_FLOAT);
    }
    Random::Seed(SEED);
    collection.LoadLayoutData();
    // The program's sequence from its start, as other tests expect to find it.
    Random::Seed(1);
    ASSERT_EQ(collection.objects.size(), 2u);
    const Vector3 centres[] = {Vector3(1.0f, 0.0f, 1.0f), Vector3(11.0f, 0.0f, 1.0f)};
    const Color tints[] = {Color(1.0f / 3.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 1.0f, 1.0f, 1.0f)};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const PropCollection::PropData& copy = collection.objects[i];
        EXPECT_TRUE(NearVector(copy.transformation.GetTranslation(), centres[i]));
        EXPECT_NEAR(copy.scale, 1.0f - 0.2f * draws[4 * i + 3], 1e-4f);
        EXPECT_NEAR(copy.color.red, tints[i].red, 1e-3f);
        EXPECT_NEAR(copy.color.green, tints[i].green, 1e-3f);
        EXPECT_NEAR(copy.color.blue, tints[i].blue, 1e-3f);
        EXPECT_EQ(copy.lod, PropCollection::LOD_NEAR);
        // The heading: the random turn about y, of up to half a turn either way (a rotation
        // of rows turns the direction row the other way round); the tilts move it a little.
        const float heading = Math::PI * 2.0f * (draws[4 * i + 1] - 0.5f);
        const Vector3 dir = copy.transformation.GetDir();
        EXPECT_NEAR(std::remainder(std::atan2(dir.x, dir.z) + heading, 2.0f * Math::PI), 0.0f, 0.15f);
    }
    // No layout: no copies.
    collection.layoutName = "";
    collection.LoadLayoutData();
    EXPECT_TRUE(collection.objects.empty());
}

}  // namespace

namespace {

// The sample level's forest as the level's settings carry it, over the disc's tree files.
TEST_F(PropCollectionTest, TheSampleForestStandsWhereItsLayoutSays) {
    std::string error;
    ASSERT_TRUE(SampleTrees::Write(disc.Root(), error)) << error;
    TextSettingsWriter writer;
    SampleTrees::AddTo(writer);
    LevelSettingsCast level(writer.GetText());
    PropCollection* const forest = level.Find<PropCollection>(SampleTrees::ELEMENT_NAME);
    ASSERT_NE(forest, nullptr);
    ASSERT_NE(forest->model, nullptr);
    const std::vector<Vector3> places = SampleTrees::Places();
    ASSERT_EQ(forest->objects.size(), places.size());
    // A tree of about 2.9 units' radius: pictures of 32 pixels, 32 of them.
    EXPECT_EQ(forest->billboardResolution, 32u);
    ASSERT_NE(PropCollection::GetBillboards(forest->model), nullptr);
    EXPECT_FLOAT_EQ(forest->lodDistance, SampleTrees::BILLBOARD_DISTANCE);
    // The tree is textured: green needles, brown bark.
    const Mesh* const mesh = forest->model->GetMesh(0);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->GetBatchMaterial(0), nullptr);
    EXPECT_NE(mesh->GetBatchMaterial(0)->GetTexture(0), nullptr);
    // The editor's button lays the same places out again from the layout model.
    forest->LoadLayoutData();
    Random::Seed(1);
    ASSERT_EQ(forest->objects.size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_TRUE(NearVector(forest->objects[i].transformation.GetTranslation(), places[i], 1e-3f)) << i;
    }
}

}  // namespace
