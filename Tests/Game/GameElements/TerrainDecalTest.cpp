#include "CourseElementTestSupport.h"

#include "Game/Disciplines/Fx/TerrainDecal.h"
#include "Game/GameElements/TerrainDecalPlacer.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorObject.h"
#include "Game/World/World.h"
#include "Library/Graphics/Lighting/ShadowManager.h"
#include "Library/Math/Math.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/TriangleTreeCallback.h"
#include "Tests/Game/VisualFx/ShaderPictureTest.h"
#include "Tests/Library/Graphics/KeyedSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Face = TerrainDecal::TriangleFace;

// Render geometry of a sector that hands out its triangles to every query.
class TriangleSectorObject : public SectorObject {
public:
    explicit TriangleSectorObject(std::vector<Face> faces) : faces(std::move(faces)) {
        for (const Face& f : this->faces) {
            for (const Vector3& v : {f.v0, f.v1, f.v2}) {
                boundingBox.AddVertex(v);
            }
        }
    }
    void Update(float) override {}
    void Render() override {}
    void Load() override { loaded = true; }
    void Unload() override { loaded = false; }
    bool IsLoaded() const override { return loaded; }
    void GetTrianglesInBox(const AABB&, TriangleTreeCallback* callback) override {
        for (Face& f : faces) {
            if (!callback->ProcessTriangle(&f.v0, &f.v1, &f.v2)) {
                return;
            }
        }
    }

    std::vector<Face> faces;
    bool loaded = false;
};

// Two triangles of a square of half width h at height y around (cx, cz).
std::vector<Face> Square(float cx, float cz, float h, float y) {
    const Vector3 a(cx - h, y, cz - h), b(cx - h, y, cz + h), c(cx + h, y, cz + h), d(cx + h, y, cz - h);
    return {{a, b, c}, {a, c, d}};
}

// A level of one sector whose render geometry is the given triangles, as a level file leaves
// the cast "Level".
class DecalLevel {
public:
    explicit DecalLevel(std::vector<Face> faces) {
        cast = CastManager::Instance()->CreateCast(World::LEVEL_CAST_NAME, World::LEVEL_SETTINGS_PATH,
                                                   Cast::GROUP_GAMESTATE);
        cast->AddMember(&level, "Level Settings", false, false);
        auto* sector = new Sector();
        cast->AddMember(sector, "Ground", true, false);
        auto* geometry = new TriangleSectorObject(std::move(faces));
        cast->AddMember(geometry, "Ground|Geometry", true, false);
        level.ParseChildren();
        level.LoadData();
        level.DetermineSector0Lods();
        level.LoadAllSectors();
    }
    ~DecalLevel() {
        ShadowManager::Instance()->RemoveReceiver(&level);
        cast->RemoveMember(&level);
        CastManager::Instance()->DestroyCast(World::LEVEL_CAST_NAME, true, true);
    }
    DecalLevel(const DecalLevel&) = delete;
    DecalLevel& operator=(const DecalLevel&) = delete;

    Level level;

private:
    Cast* cast = nullptr;
};

void ExpectDecalNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TerrainDecalTest : public ElementTestBase {};

// The ground: a square at height 2 around the origin, a roof at height 6 over x in 3 .. 5 and a
// square far away; the decal's box reaches 1 around it.
TEST_F(TerrainDecalTest, ADecalDropsOntoTheUppermostSurfaceAndTakesTheTrianglesInItsBox) {
    std::vector<Face> ground = Square(0.0f, 0.0f, 6.0f, 2.0f);
    const std::vector<Face> roof = Square(4.0f, 0.0f, 1.0f, 6.0f);
    const std::vector<Face> far = Square(50.0f, 0.0f, 1.0f, 2.0f);
    ground.insert(ground.end(), roof.begin(), roof.end());
    ground.insert(ground.end(), far.begin(), far.end());
    DecalLevel world(ground);

    TerrainDecal decal;
    decal.SetPosition(Vector3(-0.5f, 20.0f, 0.5f));
    ASSERT_TRUE(TerrainDecalPlacer::LayOnTerrain(decal, world.level));
    ExpectDecalNear(decal.GetPosition(), Vector3(-0.5f, 2.0f, 0.5f));
    // The ground's two triangles; the roof and the far square lie outside the box.
    ASSERT_EQ(decal.faces.size(), 2u);
    EXPECT_EQ(decal.faces[0].v0, ground[0].v0);
    EXPECT_EQ(decal.faces[1].v2, ground[1].v2);

    // Under the roof the decal lies on the roof, even from below it.
    decal.SetPosition(Vector3(4.0f, 0.0f, 0.0f));
    ASSERT_TRUE(TerrainDecalPlacer::LayOnTerrain(decal, world.level));
    ExpectDecalNear(decal.GetPosition(), Vector3(4.0f, 6.0f, 0.0f));
    EXPECT_EQ(decal.faces.size(), 2u);
    EXPECT_EQ(decal.faces[0].v0, roof[0].v0);
}

TEST_F(TerrainDecalTest, ADecalWithNoTerrainBelowStaysAsItWas) {
    DecalLevel world(Square(0.0f, 0.0f, 1.0f, 0.0f));
    TerrainDecal decal;
    decal.faces = Square(9.0f, 9.0f, 1.0f, 0.0f);
    decal.SetPosition(Vector3(30.0f, 1.0f, 0.0f));
    EXPECT_FALSE(TerrainDecalPlacer::LayOnTerrain(decal, world.level));
    EXPECT_EQ(decal.GetPosition(), Vector3(30.0f, 1.0f, 0.0f));
    EXPECT_EQ(decal.faces.size(), 2u);
}

struct OffsetCase {
    const char* stored;
    float read;
};

const OffsetCase OFFSET_CASES[] = {{"0.0", 0.02f}, {"-1.0", 0.02f}, {"0.01", 0.02f}, {"0.5", 0.5f}, {"nan", 0.02f}};

TEST_F(TerrainDecalTest, TheHeightOffsetIsNeverBelowTwoHundredths) {
    for (const OffsetCase& c : OFFSET_CASES) {
        SCOPED_TRACE(c.stored);
        TerrainDecal decal;
        ReadSettings(decal, LevelSettingsCast::Block("TerrainDecal", "", std::string("\"Y-Offset\" ") + c.stored + "\n"));
        EXPECT_FLOAT_EQ(decal.yOffset, c.read);
    }
}

// Not only the settings files fill a decal: an offset that is no number is raised all the same.
TEST_F(TerrainDecalTest, AnOffsetThatIsNoNumberIsRaisedToTwoHundredths) {
    TerrainDecal decal;
    KeyedSerializer reader(false);
    reader.floats["Y-Offset"] = std::nanf("");
    decal.Serialize(&reader, "decal");
    EXPECT_EQ(decal.yOffset, TerrainDecal::MIN_Y_OFFSET);
}

// The third corner is stored under the second one's key and read back in file order.
TEST_F(TerrainDecalTest, TheFacesGoThroughTheSettingsWithTheThirdCornerUnderTheSecondKey) {
    TerrainDecal written;
    written.faces = {{Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9)}};
    const std::string text = WriteSettings(written);
    EXPECT_NE(text.find("face00_v1"), std::string::npos);
    EXPECT_EQ(text.find("face00_v2"), std::string::npos);
    TerrainDecal read;
    ReadSettings(read, text);
    ASSERT_EQ(read.faces.size(), 1u);
    EXPECT_EQ(read.faces[0].v1, Vector3(4, 5, 6));
    EXPECT_EQ(read.faces[0].v2, Vector3(7, 8, 9));
}

struct ProjectionCase {
    const char* name;
    bool mirrorU;
    bool mirrorV;
};

const ProjectionCase PROJECTION_CASES[] = {
    {"plain", false, false},
    {"mirrored left to right", true, false},
    {"mirrored top to bottom", false, true},
    {"turned by half a turn", true, true},
};

// Where the points at the decal's centre, at its forward edge (raised) and at its right edge
// land in the texture's projected square: the width runs along the decal's direction, the
// height along its right vector.
struct Projected {
    Vector3 centre, forward, right;
};

// A decal at (10, 2, 5) turned a quarter about the vertical, projecting 4 x 2 units.
Projected Project(bool mirrorU, bool mirrorV) {
    TerrainDecal decal;
    decal.SetRotation(Quaternion(Vector3::Y_AXIS, Math::HALF_PI));
    decal.SetPosition(Vector3(10.0f, 2.0f, 5.0f));
    decal.size = Vector2(4.0f, 2.0f);
    decal.clipPlanes = Vector2(-10.0f, 10.0f);
    decal.mirrorU = mirrorU;
    decal.mirrorV = mirrorV;
    const Matrix4 projection = decal.TextureProjection();
    const Matrix4& m = decal.GetMatrix();
    const Vector3 p = decal.GetPosition();
    return {projection * p, projection * (p + m.GetDir() * 2.0f + m.GetUp() * 3.0f),
            projection * (p + m.GetRight() * 1.0f)};
}

// The projection looks down the decal's up axis, so height does not move a point; the size
// spans the square edge to edge, and mirroring turns the image over along its own axis only.
TEST_F(TerrainDecalTest, TheTextureIsProjectedFromAboveOverTheSizeAndMirroredOnRequest) {
    const Projected plain = Project(false, false);
    EXPECT_NEAR(std::fabs(plain.forward.x), 1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(plain.right.y), 1.0f, 1e-4f);
    for (const ProjectionCase& c : PROJECTION_CASES) {
        SCOPED_TRACE(c.name);
        const Projected seen = Project(c.mirrorU, c.mirrorV);
        ExpectDecalNear(seen.centre, Vector3(0.0f, 0.0f, seen.centre.z));
        EXPECT_NEAR(seen.forward.x, plain.forward.x * (c.mirrorU ? -1.0f : 1.0f), 1e-4f);
        EXPECT_NEAR(seen.forward.y, 0.0f, 1e-4f);
        EXPECT_NEAR(seen.right.y, plain.right.y * (c.mirrorV ? -1.0f : 1.0f), 1e-4f);
        EXPECT_NEAR(seen.right.x, 0.0f, 1e-4f);
    }
}

// The picture's camera looks along +z at x, y in -1 .. 1; the decal lies in the plane z = 0.5
// facing the camera with its direction up the picture, so that the texture's first axis runs
// up the picture: red on its first half and green on its second, over the whole picture. The
// decal carries the triangles of the picture's left half.
class TerrainDecalPictureTest : public ShaderPictureTest {
protected:
    static constexpr uint32_t BACKGROUND = 0x0000FF;

    uint32_t Draw(bool textured, bool mirrorU, float x, float y, float raise = TerrainDecal::MIN_Y_OFFSET) {
        TerrainDecal decal;
        decal.yOffset = raise;
        Matrix4 placement;
        placement.SetRight(Vector3(1.0f, 0.0f, 0.0f));
        placement.SetUp(Vector3(0.0f, 0.0f, -1.0f));
        placement.SetDir(Vector3(0.0f, 1.0f, 0.0f));
        placement.SetTranslation(0.0f, 0.0f, 0.5f);
        decal.SetMatrix(placement);
        decal.size = Vector2(2.0f, 2.0f);
        decal.clipPlanes = Vector2(-1.0f, 1.0f);
        decal.mirrorU = mirrorU;
        const Vector3 a(-1.0f, -1.0f, 0.5f), b(-1.0f, 1.0f, 0.5f), c(0.0f, 1.0f, 0.5f), d(0.0f, -1.0f, 0.5f);
        decal.faces = {{a, b, c}, {a, c, d}};
        if (textured) {
            decal.texture = MakeTexture([](int tx, int) { return tx < 4 ? 0xFFFF0000u : 0xFF00FF00u; });
            decal.texture->AddReference();
        }
        BeginFrame(BACKGROUND);
        decal.Render();
        const uint32_t seen = ColourAt(x, y);
        EndFrame();
        return seen;
    }
};

TEST_F(TerrainDecalPictureTest, TheDecalLiesOnItsTrianglesWithTheProjectedTextureAndNothingWithoutOne) {
    if (!started) {
        return;
    }
    const uint32_t low = Draw(true, false, -0.5f, -0.5f);
    const uint32_t high = Draw(true, false, -0.5f, 0.5f);
    const bool lowRed = NearColour(low, 0xFF0000, 8);
    EXPECT_TRUE(lowRed || NearColour(low, 0x00FF00, 8)) << std::hex << low;
    EXPECT_TRUE(NearColour(high, lowRed ? 0x00FF00 : 0xFF0000, 8)) << std::hex << high;
    // Mirrored, each half shows what the other showed.
    EXPECT_TRUE(NearColour(Draw(true, true, -0.5f, -0.5f), high, 8));
    EXPECT_TRUE(NearColour(Draw(true, true, -0.5f, 0.5f), low, 8));
    // Beside the triangles the picture stays as it was; without a texture nothing is drawn.
    EXPECT_TRUE(NearColour(Draw(true, false, 0.5f, 0.0f), BACKGROUND));
    EXPECT_TRUE(NearColour(Draw(false, false, -0.5f, -0.5f), BACKGROUND));
}

// The height offset lifts every corner off the ground it was taken from, here up the picture
// by a whole unit: the lower half of the triangles' strip is left bare, the upper half covered.
TEST_F(TerrainDecalPictureTest, TheHeightOffsetLiftsEveryCorner) {
    if (!started) {
        return;
    }
    EXPECT_TRUE(NearColour(Draw(true, false, -0.5f, -0.5f, 1.0f), BACKGROUND));
    EXPECT_FALSE(NearColour(Draw(true, false, -0.5f, 0.5f, 1.0f), BACKGROUND));
}

}  // namespace
