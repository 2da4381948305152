/*
 * Checks that Lensflares places, fades, sizes and blends its sprites as a level file describes.
 * FlaresText builds the file text, and Read feeds it to Serialize through an AsciiSerializer.
 * RenderedDraws records the graphics-library calls of one Render, and QuadOf reads each sprite's
 * quad back from the flares' growing mesh. Because the view is the identity, expected screen
 * positions are the light's x and y scaled by the window size. Each test must Read before it
 * renders or inspects batches. TearDown stops and clears the recorder so that no recording carries
 * into the next test.
 */
#include "Game/GameElements/Lensflares.h"
#include "Console/gx/GXRecorder.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/AttributeDescription.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/GrowingMesh.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Material.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesCollectionTemplate.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using RS = RenderStates;

// SetUp puts a 4×4 white image under common/Flares/Ring.tga, and the first test confirms that a
// sprite using this path gets a texture.
constexpr const char* RING = "<CP>/Flares/Ring.tga";

// One sprite of a level file; the file lists every key of every sprite in order.
struct FlareText {
    std::string texture;
    float distance = 0.0f;
    float size = 10.0f;
    bool doScale = false;
    // By the table in the blend test, the default source index 6 reads as BLEND_SOURCEALPHA and
    // the destination index 1 reads as BLEND_ONE.
    int blendSrcIndex = 6;
    int blendDestIndex = 1;
};

// A level file's flares with the given light and sprites.
std::string FlaresText(const std::string& light, const std::vector<FlareText>& sprites) {
    // The count is written from sprites.size(), so the file and the sprite list always agree, and
    // the fade distance is fixed at 0.5 for every test. The light string goes in unchanged, so
    // callers pass three numbers.
    std::string text = "[Lensflares] \"Sun\"\n{\n\"fadeDistance\" 0.500000\n\"Light Position\" " + light +
                       "\n\"count\" " + std::to_string(sprites.size()) + "\n[Flares] \"Flares\"\n{\n";
    for (const FlareText& sprite : sprites) {
        text += "\"Texture\" \"" + sprite.texture + "\"\n\"Distance\" " + std::to_string(sprite.distance) +
                "\n\"Size\" " + std::to_string(sprite.size) + "\n\"Offset\" 0.0\n\"Rotation\" 0.0\n\"Do Rotate\" 0\n" +
                "\"Do Scale\" " + (sprite.doScale ? "1" : "0") + "\n\"Color\" 1.0 1.0 1.0 1.0\n\"Blend Src\" " +
                std::to_string(sprite.blendSrcIndex) + "\n\"Blend Dest\" " + std::to_string(sprite.blendDestIndex) + "\n";
    }
    // Closes the Flares block and then the Lensflares block.
    return text + "}\n}\n";
}

// Flares over a texture on a fresh disc, seen through an identity view (view space is world
// space), so that a light at z = 1 lies on the screen at its x and y.
class LensflaresTest : public TextureTestSetup {
protected:
    void SetUp() override {
        TextureTestSetup::SetUp();
        Put("common/Flares/Ring.tga", Tga(Solid(4, 4, 0xffffffff), 4, 4));
        // With an identity view, a light at z = 1 projects to its own x and y, which is what the
        // expected centres rely on.
        GraphicsManager::Instance()->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_VIEW);
        // Tests scale expected positions by these sizes: a light at x 0.1 puts its sprite at 0.1 ×
        // width.
        width = static_cast<float>(GraphicsManager::Instance()->GetWindowWidth());
        height = static_cast<float>(GraphicsManager::Instance()->GetWindowHeight());
    }
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        TextureTestSetup::TearDown();
    }

    void Read(Lensflares& flares, const std::string& text) const {
        TextBufferFile file;
        file.Write(text.data(), static_cast<unsigned>(text.size()));
        // The write leaves the position at the end, so the reader must start from offset 0 or it
        // finds nothing.
        file.Seek(0, 0);
        // False makes the serializer read; the blend test passes true to write.
        AsciiSerializer reader(&file, false);
        // The name must match the block name FlaresText writes.
        flares.Serialize(&reader, "Sun");
    }

    // Renders and answers how many draws reached the graphics library.
    static size_t RenderedDraws(Lensflares& flares) {
        // Clearing first makes the count cover this Render only.
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        flares.Render();
        GXRecorder::SetOn(false);
        size_t draws = 0;
        for (size_t i = 0; i < GXRecorder::Count(); ++i) {
            // Both immediate Begin calls and display-list calls count as draws.
            draws += GXRecorder::CallAt(i) == GXCall::Begin || GXRecorder::CallAt(i) == GXCall::CallDisplayList ? 1 : 0;
        }
        return draws;
    }

    // The centre of sprite i's quad and its packed colour, as the last render left them.
    struct Quad {
        Vector3 centre;
        float size = 0.0f;
        std::uint32_t color = 0;
    };
    static Quad QuadOf(const Lensflares& flares, int i) {
        GrowingMesh* const mesh = flares.growingMesh.get();
        // Every sprite owns four vertices, so sprite i's quad occupies vertices 4i to 4i + 3.
        EXPECT_GE(mesh->GetVertexCount(), 4 * (i + 1));
        Vector3 corners[4];
        std::uint32_t colors[4] = {};
        VertexUnit* const unit = mesh->GetVertexUnit();
        EXPECT_TRUE(unit->GetVertexStream(ATTRIBUTEUSAGE_POSITION, 0)
                        ->Extract(corners, AttributeDescription(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0), 4 * i, 4));
        EXPECT_TRUE(unit->GetVertexStream(ATTRIBUTEUSAGE_COLOR, 0)
                        ->Extract(colors, AttributeDescription(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0), 4 * i, 4));
        Quad quad;
        // Corners 0 and 2 are opposite, so their midpoint is the centre and their x difference is
        // the width.
        quad.centre = (corners[0] + corners[2]) * 0.5f;
        quad.size = corners[2].x - corners[0].x;
        quad.color = colors[0];
        return quad;
    }

    float width = 0.0f;
    float height = 0.0f;
};

TEST_F(LensflaresTest, SpritesLieOnTheLineFromTheLightThroughTheScreenCentre) {
    Lensflares flares;
    // A sprite at distance d lies at light + d × (centre − light). Here d = 0 sits on the light, d
    // = 1 at the screen centre, and d = 2 at (−0.1, −0.2) of the screen.
    Read(flares, FlaresText("0.100000 0.200000 1.000000",
                            {{.texture = RING, .distance = 0.0f, .size = 16.0f},
                             {.texture = RING, .distance = 1.0f},
                             {.texture = RING, .distance = 2.0f}}));
    ASSERT_EQ(flares.flares.size(), 3u);
    ASSERT_NE(flares.flares[0].texture, nullptr);
    EXPECT_GT(RenderedDraws(flares), 0u);
    const Quad atLight = QuadOf(flares, 0);
    EXPECT_NEAR(atLight.centre.x, 0.1f * width, 1e-3f);
    EXPECT_NEAR(atLight.centre.y, 0.2f * height, 1e-3f);
    // Do Scale is off, so the quad keeps the file's size of 16.
    EXPECT_FLOAT_EQ(atLight.size, 16.0f);
    const Quad atCentre = QuadOf(flares, 1);
    EXPECT_NEAR(atCentre.centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(atCentre.centre.y, 0.0f, 1e-3f);
    const Quad mirrored = QuadOf(flares, 2);
    EXPECT_NEAR(mirrored.centre.x, -0.1f * width, 1e-3f);
    EXPECT_NEAR(mirrored.centre.y, -0.2f * height, 1e-3f);
}

TEST_F(LensflaresTest, TheLightFadesWithItsDistanceMeasureAndBehindTheCameraNothingIsDrawn) {
    Lensflares flares;
    Read(flares, FlaresText("0.000000 0.000000 0.250000", {{.texture = RING, .doScale = true}}));
    struct Case {
        float z;
        std::uint32_t alpha;
        float size;
    };
    // L = 0.25: alpha 0.25 and the size divided by L; L = 0.5 and beyond: nothing left.
    for (const Case c : {Case{0.25f, 63u, 40.0f}, Case{0.5f, 0u, 20.0f}, Case{2.0f, 0u, 5.0f}}) {
        SCOPED_TRACE(c.z);
        // The set position replaces the light position read from the file.
        flares.SetPosition(Vector3(0.0f, 0.0f, c.z));
        EXPECT_GT(RenderedDraws(flares), 0u);
        const Quad quad = QuadOf(flares, 0);
        // Colour is white with alpha in the low byte. At z = 0.25, alpha is 0.25 × 255 = 63.75,
        // held as 63.
        EXPECT_EQ(quad.color, 0xffffff00u | c.alpha);
        EXPECT_NEAR(quad.size, c.size, 1e-3f);
    }
    // A light behind the camera leaves no draw at all, not even a transparent one.
    flares.SetPosition(Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(RenderedDraws(flares), 0u);
}

// A sprite without texture is skipped, and the next sprite's batch still finds its own quad
// from its base vertex.
TEST_F(LensflaresTest, ASpriteWithoutTextureLeavesTheOthersInTheirPlaces) {
    Lensflares flares;
    Read(flares, FlaresText("0.100000 0.100000 1.000000",
                            {{.texture = "", .distance = 0.0f}, {.texture = RING, .distance = 1.0f}}));
    // An empty texture name leaves the sprite without a texture.
    EXPECT_EQ(flares.flares[0].texture, nullptr);
    EXPECT_GT(RenderedDraws(flares), 0u);
    const Quad second = QuadOf(flares, 1);
    EXPECT_NEAR(second.centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(second.centre.y, 0.0f, 1e-3f);
    EXPECT_EQ(second.color, 0xffffffffu & ~0xffu);  // L = |(0.1, 0.1, 1)| > 0.5: faded out
}

TEST_F(LensflaresTest, BlendFactorsAreKeptAsTheEditorsListIndices) {
    struct Case {
        int index;
        int blend;
    };
    // Two indices can give the same factor (3 and 5), and indices outside the list (10, −1) fall
    // back to BLEND_ONE.
    const Case read[] = {{0, RS::BLEND_ZERO},         {1, RS::BLEND_ONE},           {3, RS::BLEND_INVSOURCECOLOR},
                         {4, RS::BLEND_SOURCECOLOR},  {5, RS::BLEND_INVSOURCECOLOR}, {6, RS::BLEND_SOURCEALPHA},
                         {9, RS::BLEND_INVDESTINATIONALPHA}, {10, RS::BLEND_ONE},   {-1, RS::BLEND_ONE}};
    for (const Case c : read) {
        EXPECT_EQ(Lensflares::BlendFromComboIndex(c.index), c.blend) << c.index;
    }
    // Going back, a factor with two indices gives the first (3), and values with no entry (8, −2)
    // give −1.
    const Case written[] = {{0, RS::BLEND_ZERO}, {3, RS::BLEND_INVSOURCECOLOR}, {6, RS::BLEND_SOURCEALPHA},
                            {9, RS::BLEND_INVDESTINATIONALPHA}, {-1, 8}, {-1, -2}};
    for (const Case c : written) {
        EXPECT_EQ(Lensflares::ComboIndexFromBlend(c.blend), c.index) << c.blend;
    }

    // Through the settings: the batch's material blends as the sprite says.
    Lensflares flares;
    // Source 4 and destination 7 are chosen so that neither equals the defaults.
    Read(flares, FlaresText("0 0 1", {{.texture = RING, .blendSrcIndex = 4, .blendDestIndex = 7}}));
    EXPECT_EQ(flares.flares[0].blendSrc, RS::BLEND_SOURCECOLOR);
    EXPECT_EQ(flares.flares[0].blendDest, RS::BLEND_INVSOURCEALPHA);
    // Reading the file also builds batch 0's material with the sprite's blend states.
    auto* material = static_cast<Material*>(flares.growingMesh->GetBatchMaterial(0));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetRenderStates()->Find(RS::SOURCE_BLEND, 0)->asInt, RS::BLEND_SOURCECOLOR);
    EXPECT_EQ(material->GetRenderStates()->Find(RS::DESTINATION_BLEND, 0)->asInt, RS::BLEND_INVSOURCEALPHA);

    // Changing the factor after reading must show up as its index when written.
    flares.flares[0].blendSrc = RS::BLEND_SOURCEALPHA;
    TextBufferFile file;
    AsciiSerializer writer(&file, true);
    flares.Serialize(&writer, "Sun");
    EXPECT_NE(file.GetText().find("\"Blend Src\" 6"), std::string::npos) << file.GetText();
}

// Reading another number of sprites rebuilds the batches with one material each.
TEST_F(LensflaresTest, ANewSpriteCountLeavesOneBatchAndOneMaterialPerSprite) {
    Lensflares flares;
    Read(flares, FlaresText("0 0 1", {{.texture = RING}, {.texture = RING}}));
    // Counts one material per sprite.
    EXPECT_EQ(flares.materials.size(), 2u);
    Read(flares, FlaresText("0 0 1", {{.texture = RING}, {.texture = RING}}));
    EXPECT_EQ(flares.materials.size(), 2u);
    // A sprite without texture still gets its own batch and material, so three sprites give three
    // of each.
    Read(flares, FlaresText("0 0 1", {{.texture = RING}, {.texture = ""}, {.texture = RING}}));
    EXPECT_EQ(flares.materials.size(), 3u);
    EXPECT_EQ(flares.growingMesh->GetBatchCount(), 3u);
    // A negative count empties sprites, materials and batches alike, and nothing is drawn.
    Read(flares, "[Lensflares] \"Sun\"\n{\n\"count\" -3\n}\n");
    EXPECT_TRUE(flares.flares.empty());
    EXPECT_TRUE(flares.materials.empty());
    EXPECT_EQ(flares.growingMesh->GetBatchCount(), 0u);
    EXPECT_EQ(RenderedDraws(flares), 0u);
}

// A count beyond the largest would ask for more memory than there is: it is held to it.
TEST_F(LensflaresTest, ASpriteCountBeyondTheLargestIsHeldToIt) {
    Lensflares flares;
    // The count is taken before reading so that the clamp can be seen to warn exactly once.
    const int warnings = Debug::Instance()->GetWarningCount();
    Read(flares, "[Lensflares] \"Sun\"\n{\n\"count\" 2000000000\n}\n");
    EXPECT_EQ(flares.flares.size(), static_cast<size_t>(Lensflares::MAX_FLARES));
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
}

}  // namespace
