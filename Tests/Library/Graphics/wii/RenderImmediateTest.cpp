/*
 * Tests the immediate-mode vertex path of RenderImmediate against a recorded GX and against a
 * headless GX that really draws. SetVertexFormat must record a ClearVtxDesc and then one
 * SetVtxDesc/SetVtxAttrFmt pair per attribute in vertex order, Begin a single GX primitive in
 * GX_VTXFMT1, and End must make the graphics manager rebind its current vertex unit.
 * TexturedQuadTest loads textures of many file kinds, draws each over the whole screen with
 * immediate calls and reads the four quadrant colours back from the frame.
 */
#include "Tests/Library/Graphics/RenderStatesGXTestSupport.h"
#include "Tests/Library/Graphics/TextureTestSetup.h"

#include "Console/gx/GX.h"
#include "Console/gx/GXDraw.h"
#include "Console/gx/GXRecorder.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Tests/Console/gx/HeadlessGXTest.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"
#include "Tools/Texture/TplWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Recorded against an initialised graphics manager, as the render-state tests are.
class RenderImmediateTest : public RenderStatesGXTest {
protected:
    // The attributes the recorded description declared, in order; each must be direct and
    // followed by its format in the immediate slot.
    static std::vector<GXAttr> Declared() {
        // Reads the recording as ClearVtxDesc at index 0, then pairs at (1, 2), (3, 4) and so on;
        // Vertex3f_TexCoord2f gives five records and answers {GX_VA_POS, GX_VA_TEX0}.
        std::vector<GXAttr> attributes;
        EXPECT_GE(GXRecorder::Count(), 1u);
        EXPECT_EQ(GXRecorder::CallAt(0), GXCall::ClearVtxDesc);
        // The bound i + 1 < Count keeps a trailing unpaired record out of the loop; the odd-count
        // check after it reports such a record.
        for (size_t i = 1; i + 1 < GXRecorder::Count(); i += 2) {
            EXPECT_EQ(GXRecorder::CallAt(i), GXCall::SetVtxDesc) << GXRecorder::Describe(i);
            const GXAttr attribute = GXAttr(GXRecorder::ArgsAt(i)[0].Int());
            EXPECT_TRUE(GXRecorder::Matches(i, GXCall::SetVtxDesc, {attribute, GX_DIRECT}));
            EXPECT_EQ(GXRecorder::CallAt(i + 1), GXCall::SetVtxAttrFmt) << GXRecorder::Describe(i + 1);
            const auto format = GXRecorder::ArgsAt(i + 1);
            // Format arguments are read as (vertex format, attribute, component count, component
            // type, fraction); every attribute must use GX_VTXFMT1 with no fraction bits.
            EXPECT_EQ(format[0].Int(), GX_VTXFMT1);
            EXPECT_EQ(format[1].Int(), attribute);
            EXPECT_EQ(format[4].Int(), 0);
            switch (attribute) {
                case GX_VA_POS:
                    EXPECT_TRUE(format[2].Int() == GX_POS_XYZ && format[3].Int() == GX_F32);
                    break;
                case GX_VA_NRM:
                    EXPECT_TRUE(format[2].Int() == GX_NRM_NBT && format[3].Int() == GX_F32);
                    break;
                case GX_VA_CLR0:
                case GX_VA_CLR1:
                    EXPECT_TRUE(format[2].Int() == GX_CLR_RGBA && format[3].Int() == GX_RGBA8);
                    break;
                // Any attribute other than position, normal and the two colours is taken to be a
                // texture coordinate pair.
                default:
                    EXPECT_TRUE(format[2].Int() == GX_TEX_ST && format[3].Int() == GX_F32);
                    break;
            }
            attributes.push_back(attribute);
        }
        EXPECT_EQ(GXRecorder::Count() % 2, 1u);
        return attributes;
    }
};

TEST_F(RenderImmediateTest, EachLayoutDeclaresItsAttributesInVertexOrder) {
    using R = Render2d;
    const struct {
        R::ImmediateRenderFormat format;
        std::vector<GXAttr> attributes;
    } cases[] = {
        {R::Vertex3f, {GX_VA_POS}},
        {R::Vertex3f_ColorRGBA8, {GX_VA_POS, GX_VA_CLR0}},
        {R::Vertex3f_TexCoord2f, {GX_VA_POS, GX_VA_TEX0}},
        {R::Vertex3f_Normal3f_TexCoord2f, {GX_VA_POS, GX_VA_NRM, GX_VA_TEX0}},
        {R::Vertex3f_ColorRGBA8_TexCoord2f, {GX_VA_POS, GX_VA_CLR0, GX_VA_TEX0}},
        {R::Vertex3f_Multi2ColorRGBA8_TexCoord2f, {GX_VA_POS, GX_VA_CLR0, GX_VA_CLR1, GX_VA_TEX0}},
        {R::Vertex3f_Multi2ColorRGBA8_Multi2TexCoord2f, {GX_VA_POS, GX_VA_CLR0, GX_VA_CLR1, GX_VA_TEX0, GX_VA_TEX1}},
        {R::Vertex3f_Multi2TexCoord2f, {GX_VA_POS, GX_VA_TEX0, GX_VA_TEX1}},
        {R::Vertex3f_Multi4TexCoord2f, {GX_VA_POS, GX_VA_TEX0, GX_VA_TEX1, GX_VA_TEX2, GX_VA_TEX3}},
        {R::ImmediateRenderFormat(-1), {}},
        {R::IMMEDIATE_FORMAT_COUNT, {}},
    };
    // Even the out-of-range formats -1 and IMMEDIATE_FORMAT_COUNT must record a ClearVtxDesc,
    // since Declared requires one at index 0, and then declare nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.format));
        GXRecorder::Clear();
        RenderImmediate::SetVertexFormat(c.format);
        EXPECT_EQ(Declared(), c.attributes);
    }
}

TEST_F(RenderImmediateTest, BeginOpensOnePrimitiveOfTheGivenCount) {
    // Only the vertex count 8 reaches GXBegin; the last argument leaves no trace in the recording.
    RenderImmediate::Begin(PRIMITIVETYPE_QUADS, 8, 2);
    ASSERT_EQ(GXRecorder::Count(), 1u);
    EXPECT_TRUE(GXRecorder::Matches(0, GXCall::Begin, {GX_QUADS, GX_VTXFMT1, 8}))
        << GXRecorder::Describe(0);
    // The eight vertex writes that complete the primitive before End are kept out of the
    // recording.
    GXRecorder::SetOn(false);
    for (int i = 0; i < 8; ++i) {
        GXPosition3f32(0, 0, 0);
    }
    RenderImmediate::End();
}

TEST_F(RenderImmediateTest, EndMakesTheNextVertexUnitBindAgain) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    RenderDevice* device = graphics->GetRenderDevice();
    // Cleared first, so the check below shows that End itself raised the flag.
    device->SetForceVertexUnitUpdate(false);
    RenderImmediate::End();
    EXPECT_TRUE(device->GetForceVertexUnitUpdate());
    // The current unit (none) is bound again, which uses the flag up.
    graphics->SetVertexUnit(nullptr, false);
    EXPECT_FALSE(device->GetForceVertexUnitUpdate());
}

// The vertex unit bound before immediate drawing sends its vertex description again at its
// next binding, although it is still the current one.
TEST_F(RenderImmediateTest, EndMakesTheCurrentVertexUnitSendItsDescriptionAgain) {
    // Each description a vertex unit sends starts with ClearVtxDesc, so this count is the number
    // of descriptions sent.
    const auto descriptions = [] { return RecordedCalls::Count(GXCall::ClearVtxDesc); };
    GraphicsManager* graphics = GraphicsManager::Instance();
    VertexDescriptor descriptor;
    descriptor.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    VertexUnit* unit = graphics->CreateVertexUnit(descriptor, 4);
    ASSERT_NE(unit, nullptr);
    graphics->SetVertexUnit(unit, false);
    GXRecorder::Clear();
    // Binding the unit that is already current sends nothing while the flag is down.
    graphics->SetVertexUnit(unit, false);
    EXPECT_EQ(descriptions(), 0u);

    RenderImmediate::SetVertexFormat(Render2d::Vertex3f);
    RenderImmediate::Begin(PRIMITIVETYPE_TRIANGLELIST, 3, 1);
    // Recording is off for the vertex writes and turned back on only before the rebinding is
    // measured.
    GXRecorder::SetOn(false);
    for (int i = 0; i < 3; ++i) {
        GXPosition3f32(0, 0, 0);
    }
    RenderImmediate::End();
    GXRecorder::SetOn(true);
    GXRecorder::Clear();
    graphics->SetVertexUnit(unit, false);
    // One description after End, then none at the following binding, because the first one used
    // the flag up.
    EXPECT_EQ(descriptions(), 1u) << Log();
    GXRecorder::Clear();
    graphics->SetVertexUnit(unit, false);
    EXPECT_EQ(descriptions(), 0u);
    graphics->SetVertexUnit(nullptr, false);
    delete unit;
}

// A texture loaded from a file, drawn by immediate rendering over the screen and read back
// from the frame: each quadrant shows the file's colour there, whatever the file's kind.
class TexturedQuadTest : public TextureTestSetupOn<HeadlessGXTest> {
protected:
    // Packs the 8 x 8 picture into one image of the given texel format, with an RGB565 palette for
    // indexed formats, and writes it as a file; a failed step fails the test with its error text.
    static Bytes TimgOf(const Bytes& picture, TexelFormat format) {
        TimgWriter::Image image;
        Bytes file;
        std::string error;
        EXPECT_TRUE(TimgWriter::Packed(picture, 8, 8, format, TlutFormat::RGB565, image, error)) << error;
        EXPECT_TRUE(TimgWriter::Write({{image}}, 2, file, error)) << error;
        return file;
    }

    static Bytes TplOf(const Bytes& picture, TexelFormat format, TlutFormat palette) {
        TplWriter::Texture texture;
        Bytes file;
        std::string error;
        EXPECT_TRUE(TplWriter::Encode(picture, 8, 8, format, palette, texture, error)) << error;
        EXPECT_TRUE(TplWriter::Write({texture}, file, error)) << error;
        return file;
    }

    // Draws the texture over the screen and answers the colour (0xRRGGBB) at each quadrant's
    // centre: top left, top right, bottom left, bottom right.
    std::vector<std::uint32_t> DrawAndRead(Texture* texture) {
        // Clearing to black first means a quadrant the quad did not cover reads 0x000000.
        ClearEfb({0, 0, 0, 255});
        SetUpPassThrough();
        GXSetNumTexGens(1);
        GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
        // With a, b and c zero the stage outputs d, so each pixel is the texel colour alone and
        // the white vertex colour has no effect.
        GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
        // Nearest filtering takes each sample from a single texel, so no colour is blended in from
        // a neighbouring quadrant.
        HandleOf(texture)->SetFilter(GX_NEAR, GX_NEAR);
        RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
        device->SetActiveTexture(0, texture->GetHandle());

        RenderImmediate::SetVertexFormat(Render2d::Vertex3f_ColorRGBA8_TexCoord2f);
        RenderImmediate::Begin(PRIMITIVETYPE_QUADS, 4, 1);
        // Clip-space corners clockwise from top left; texture coordinates map x from -1..1 to 0..1
        // and y from 1..-1 to 0..1, e.g. corner (1, -1) gets (1, 1), so texel row 0 lands at the
        // top.
        const f32 corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (const auto& corner : corners) {
            GXPosition3f32(corner[0], corner[1], -0.5f);
            GXColor4u8(255, 255, 255, 255);
            GXTexCoord2f32((corner[0] + 1) / 2, (1 - corner[1]) / 2);
        }
        RenderImmediate::End();
        device->SetActiveTexture(0, nullptr);

        std::vector<std::uint32_t> seen;
        // Quadrant centres of a 640 x 480 frame, in the order the result lists them.
        for (const auto& [x, y] : {std::pair<u16, u16>{160, 120}, {480, 120}, {160, 360}, {480, 360}}) {
            u32 argb = 0;
            GXPeekARGB(x, y, &argb);
            seen.push_back(argb & 0xFFFFFF);
        }
        return seen;
    }

    struct File {
        const char* path;
        Bytes file;
    };

    // Each file, loaded and drawn, shows the four colours (RGBA) in its quadrants.
    void ExpectQuadrants(const std::vector<File>& files, const std::vector<std::uint32_t>& colours) {
        // Colours come as 0xRRGGBBAA; shifting right by 8 drops the alpha to match DrawAndRead,
        // e.g. 0xFFFF00FF becomes 0xFFFF00.
        std::vector<std::uint32_t> expected;
        for (std::uint32_t c : colours) {
            expected.push_back(c >> 8);
        }
        for (const File& f : files) {
            SCOPED_TRACE(f.path);
            // The bytes are stored under the path first, so the load below finds them there.
            Put(f.path, f.file);
            Texture* texture = manager->Load(f.path, 1, false, false);
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(DrawAndRead(texture), expected);
            // Gives back the reference the load returned with before the next file is tried.
            texture->RemoveReference();
        }
    }
};

TEST_F(TexturedQuadTest, LoadedTexturesShowTheirQuadrants) {
    // Colours every format holds exactly (5- and 6-bit channels at their ends).
    const std::vector<std::uint32_t> colours = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFF00FF};
    // These colours sit at the ends of 5- and 6-bit channels, so even the lossy formats below must
    // reproduce them exactly.
    const Bytes picture = Quadrants(8, 8, colours);
    // The Tga type numbers follow the TGA format: 2 true colour, 10 run-length true colour, 1
    // colour-mapped, 9 run-length colour-mapped.
    ExpectQuadrants({
        {"common/quad2.tga", Tga(picture, 8, 8, 2)},
        {"common/quad10.tga", Tga(picture, 8, 8, 10)},
        {"common/quad1.tga", Tga(picture, 8, 8, 1)},
        {"common/quad9.tga", Tga(picture, 8, 8, 9)},
        // Sides that are not whole tiles: 4 x 4 tiles for four-byte texels, 8 x 4 for indices.
        {"common/odd2.tga", Tga(Quadrants(6, 6, colours), 6, 6, 2)},
        {"common/odd1.tga", Tga(Quadrants(6, 2, colours), 6, 2, 1)},
        {"wii/rgba8.timg", TimgOf(picture, TexelFormat::RGBA8)},
        {"wii/rgb565.timg", TimgOf(picture, TexelFormat::RGB565)},
        {"wii/rgb5a3.timg", TimgOf(picture, TexelFormat::RGB5A3)},
        {"wii/c8.timg", TimgOf(picture, TexelFormat::C8)},
        {"wii/cmpr.timg", TimgOf(picture, TexelFormat::CMPR)},
        // Four-bit indices: the device takes none, so they arrive widened to four-byte texels.
        {"wii/c4.timg", TimgOf(picture, TexelFormat::C4)},
        {"common/c4.tpl", TplOf(picture, TexelFormat::C4, TlutFormat::RGB565)},
        {"common/c8.tpl", TplOf(picture, TexelFormat::C8, TlutFormat::RGB565)},
        {"common/cmpr.tpl", TplOf(picture, TexelFormat::CMPR, TlutFormat::RGB565)},
    }, colours);
}

// Intensity files show their greys: four-bit (the console's I4 tiles) as well as eight-bit.
TEST_F(TexturedQuadTest, IntensityTexturesShowTheirGreys) {
    // Greys that four bits hold exactly (multiples of 17).
    const std::vector<std::uint32_t> greys = {0x000000FF, 0xFFFFFFFF, 0x888888FF, 0x444444FF};
    // 0x88 and 0x44 are multiples of 17, as are 0x00 and 0xFF, so four-bit intensity and a
    // four-bit palette hold all four greys exactly.
    const Bytes picture = Quadrants(8, 8, greys);
    ExpectQuadrants({
        {"common/i4.tpl", TplOf(picture, TexelFormat::I4, TlutFormat::RGB565)},
        {"common/i8.tpl", TplOf(picture, TexelFormat::I8, TlutFormat::RGB565)},
        {"common/c4ia8.tpl", TplOf(picture, TexelFormat::C4, TlutFormat::IA8)},
    }, greys);
}

}  // namespace
