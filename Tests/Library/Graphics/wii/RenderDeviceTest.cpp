/*
 * Checks the Wii render device by recording the GX calls it makes and comparing them with the
 * expected calls and arguments. The areas covered are buffer and display-list sizing, display-list
 * encoding, fence waits on locks, token stamping on draws, vertex-array binding, the white null
 * texture, palette slots, lights, matrices and copies into textures. The fixture gives Device()
 * and Graphics(). Record() starts a fresh capture, and CountCalls, FindCall and
 * GXRecorder::Matches then inspect only the calls made after it, so each Record() must come right
 * before the calls under test.
 */
#include "Console/gx/GX.h"
#include "Console/gx/DCache.h"
#include "Console/gx/GXCopyTex.h"
#include "Console/gx/TextureCache.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/RenderStateTemplate.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Graphics/wii/PaletteManager.h"
#include "Library/Graphics/wii/TextureHandle.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Adds one helper for tests that draw the shared triangle and inspect only the draw's own GX
// calls.
class RenderDeviceTest : public GraphicsDeviceTest {
protected:
    // Begins a frame with the triangle's arrays set and the GX calls recorded from here on;
    // answers the token the frame's next draws will be stamped with.
    static u32 BeginRecordedDraws(const Triangle& triangle) {
        // BeginRender and the array binding run before Record(), so their calls stay out of the
        // capture and FindCall/CountCalls see only the draws.
        Graphics()->BeginRender();
        Graphics()->SetVertexUnit(triangle.unit, false);
        // The next token is read before any draw, so a test can compare it with what the draws
        // stamp and check that drawing does not advance it.
        const u32 next = Device()->GetNextToken();
        Record();
        return next;
    }
};

// Position and normal are three floats each and the colour one packed u32, so an interleaved
// vertex is 12 + 12 + 4 = 28 bytes; the binding test relies on this stride and on the normal
// sitting at offset 12.
VertexDescriptor ThreeAttributes() {
    VertexDescriptor descriptor;
    descriptor.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    descriptor.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    descriptor.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
    return descriptor;
}

// The expected sizes are the length rounded up to a multiple of 32, plus 4 bytes: 1 and 32 both
// give 32 + 4 = 36, 33 gives 64 + 4 = 68, and 0 leaves the 4 bytes alone.
TEST(RenderDeviceBuffers, VertexBuffersRoundTheirLengthUpToWholeCacheLines) {
    EXPECT_EQ(RenderDevice::CalcVertexBufferAllocation(1), 36u);
    EXPECT_EQ(RenderDevice::CalcVertexBufferAllocation(32), 36u);
    EXPECT_EQ(RenderDevice::CalcVertexBufferAllocation(33), 68u);
    EXPECT_EQ(RenderDevice::CalcVertexBufferAllocation(64), 68u);
    EXPECT_EQ(RenderDevice::CalcVertexBufferAllocation(0), 4u);
}

// The length is 3 header bytes plus attributes × stride × vertices, rounded up to 32, where a list
// of triangles has 3 vertices each, a strip count + 2 and a line list 2 each. For example, 2 × 2 ×
// (10 × 3) = 120, and 3 + 120 = 123 rounds up to 128.
TEST(RenderDeviceBatches, LengthIsHeaderAndIndicesRoundedUpTo32) {
    struct Case {
        int attributes, stride, count;
        PrimitiveType type;
        int length;
    };
    const Case cases[] = {
        {2, 2, 10, PRIMITIVETYPE_TRIANGLELIST, 128},  // 3 + 120
        {3, 2, 4, PRIMITIVETYPE_TRIANGLESTRIP, 64},   // 3 + 36
        {1, 2, 0, PRIMITIVETYPE_TRIANGLESTRIP, 32},   // the header alone
        {1, 2, 14, PRIMITIVETYPE_TRIANGLELIST, 96},   // 3 + 84 = 87
        {4, 2, 2, PRIMITIVETYPE_LINELIST, 64},        // 3 + 32 = 35
        {1, 2, 8, PRIMITIVETYPE_QUADS, 32},           // quads have no index count
    };
    // The streamed message names the failing case, since the loop shares one assertion for all of
    // them.
    for (const Case& c : cases) {
        EXPECT_EQ(RenderDevice::CalcLength(c.attributes, c.stride, c.count, c.type), c.length)
            << c.attributes << " x " << c.count;
    }
}

// The token header sits just before the handle, so the handle itself is what lands on a 32-byte
// line.
TEST_F(RenderDeviceTest, VertexBufferHandleIsAlignedAfterItsTokenHeader) {
    void* handle = Device()->CreateVertexBuffer(1);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(handle) % 32, 0u);
    // A buffer that was never drawn carries token zero.
    EXPECT_EQ(RenderDevice::GetBufferToken(handle), 0u);
    // The whole rounded length is usable.
    std::memset(handle, 0xAB, 32);
    Device()->DestroyBuffer(handle);
}

// Locks that may change memory the GPU could still read must wait; read-only and no-overwrite
// locks must not, and a wait shows up as a ReadDrawSync call.
TEST_F(RenderDeviceTest, OnlyLocksThatMayWriteWaitForTheFence) {
    void* buffer = Device()->CreateVertexBuffer(64);
    auto* texture = static_cast<TextureHandle*>(Device()->CreateTexture(8, 8, FORMAT_A8R8G8B8, 1, false, true));
    struct Case {
        LockFlag flag;
        bool waits;
    };
    const Case cases[] = {{LOCKFLAG_SAFE, true},
                          {LOCKFLAG_DISCARD, true},
                          {LOCKFLAG_READONLY, false},
                          {LOCKFLAG_NOOVERWRITE, false}};
    for (const Case& c : cases) {
        // A new capture for each lock keeps the wait check of one flag from seeing the calls of
        // the lock before it.
        Record();
        // The lock answers the buffer's own memory at the requested offset, here 16 bytes in.
        EXPECT_EQ(Device()->LockBuffer(buffer, 16, 8, c.flag), static_cast<unsigned char*>(buffer) + 16);
        EXPECT_EQ(CountCalls(GXCall::ReadDrawSync) > 0, c.waits) << int(c.flag);
        Record();
        IRect whole(0, 0, 8, 8);
        int pitch = 0;
        EXPECT_NE(Device()->LockTexture(texture, 0, whole, c.flag, pitch), nullptr);
        Device()->UnlockTexture(texture, 0);
        EXPECT_EQ(CountCalls(GXCall::ReadDrawSync) > 0, c.waits) << int(c.flag);
    }
    Device()->DestroyTexture(texture, true);
    Device()->DestroyBuffer(buffer);
}

// For a triangle strip of 4 triangles over 6 indices, the list is 3 + 6 × 3 × 2 = 39 bytes,
// rounded up to 64.
TEST_F(RenderDeviceTest, StripDisplayListRepeatsEachIndexPerAttributeBigEndian) {
    AttributeStream* indices = IndexStream({0, 1, 2, 3, 0x102, 5});
    const VertexDescriptor descriptor = ThreeAttributes();
    const int length = RenderDevice::CalcLength(3, 2, 4, PRIMITIVETYPE_TRIANGLESTRIP);
    ASSERT_EQ(length, 64);
    // The list starts filled with 0xEE, so the zero tail in the expected bytes proves the padding
    // is written and not left over.
    std::vector<unsigned char> list(size_t(length), 0xEE);
    ASSERT_TRUE(Device()->FillDisplayList(list.data(), length, indices, descriptor, 0, 0, 6, 0, 4,
                                          PRIMITIVETYPE_TRIANGLESTRIP));
    // The header's first byte is followed by the vertex count 6 as a big-endian 16-bit value.
    std::vector<unsigned char> expected = {0x98, 0x00, 0x06};
    for (uint16_t index : {0, 1, 2, 3, 0x102, 5}) {
        for (int attribute = 0; attribute < 3; ++attribute) {
            // Each index is written once per attribute, high byte first: 0x102 becomes 01 02 three
            // times.
            expected.push_back(uint8_t(index >> 8));
            expected.push_back(uint8_t(index));
        }
    }
    expected.resize(64, 0x00);
    EXPECT_EQ(list, expected);
    indices->RemoveReference();
}

// Of the indices {9, 9, 0, 1, 2}, the list should start at position 2 and add the base 0x200 to
// each index taken.
TEST_F(RenderDeviceTest, DisplayListAddsBaseVertexAndStartsAtStartIndex) {
    AttributeStream* indices = IndexStream({9, 9, 0, 1, 2});
    VertexDescriptor descriptor;
    descriptor.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    // The final true asks the device to build and own its own list, which freeDisplayList then
    // reports.
    Batch* batch = Graphics()->CreateBatch(descriptor, indices, 0x200, 0, 3, 2, 1, PRIMITIVETYPE_TRIANGLELIST, true);
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->freeDisplayList);
    EXPECT_EQ(batch->length, 32);
    EXPECT_EQ(batch->capacity, 32);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(batch->displayList) % 32, 0u);
    // Header, the count 3, then 0x200, 0x201 and 0x202 big-endian for the one attribute; byte 9 is
    // padding.
    const unsigned char expected[] = {0x90, 0x00, 0x03, 0x02, 0x00, 0x02, 0x01, 0x02, 0x02, 0x00};
    for (size_t i = 0; i < sizeof(expected); ++i) {
        EXPECT_EQ(batch->displayList[i], expected[i]) << "byte " << i;
    }
    Graphics()->DestroyBatch(batch);
    indices->RemoveReference();
}

TEST_F(RenderDeviceTest, DisplayListRefusesIndicesItCannotHold) {
    AttributeStream* indices = IndexStream({0, 1, 2, 0xFFFF});
    VertexDescriptor descriptor;
    descriptor.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    // More indices than the stream has.
    EXPECT_EQ(Graphics()->CreateBatch(descriptor, indices, 0, 0, 3, 2, 1, PRIMITIVETYPE_TRIANGLELIST, true), nullptr);
    // An index pushed past 16 bits by the base vertex.
    EXPECT_EQ(Graphics()->CreateBatch(descriptor, indices, 1, 0, 3, 1, 1, PRIMITIVETYPE_TRIANGLELIST, true), nullptr);
    // A list too short for the indices.
    std::vector<unsigned char> shortList(16, 0xEE);
    // Two strip triangles need 4 vertices, so 3 + 4 × 3 × 2 = 27 bytes, which does not fit in 16.
    EXPECT_FALSE(Device()->FillDisplayList(shortList.data(), 16, indices, ThreeAttributes(), 0, 0, 4, 0, 2,
                                           PRIMITIVETYPE_TRIANGLESTRIP));
    // A refused fill clears the whole list to zero instead of leaving the earlier 0xEE bytes.
    EXPECT_EQ(shortList, std::vector<unsigned char>(16, 0x00));
    indices->RemoveReference();
}

// A draw stamps each resource it read with the frame's next token: the batch, the vertex buffer
// and the bound texture.
TEST_F(RenderDeviceTest, DrawStampsEveryResourceItReadWithItsToken) {
    Triangle triangle;
    ASSERT_NE(triangle.batch, nullptr);
    Batch* const batch = triangle.batch;
    const u32 before = BeginRecordedDraws(triangle);
    Graphics()->RenderBatch(batch);
    const size_t call = FindCall(GXCall::CallDisplayList);
    ASSERT_LT(call, GXRecorder::Count());
    // The batch's list is called with its 32-byte rounded length.
    EXPECT_TRUE(GXRecorder::Matches(call, GXCall::CallDisplayList, {batch->displayList, 32}));
    EXPECT_EQ(batch->renderToken, before);
    EXPECT_EQ(RenderDevice::GetBufferToken(triangle.unit->GetVertexStream(0)->GetHandle()), before);
    // No texture is set in this test, so the texture stamped is the white null texture bound in
    // its place.
    EXPECT_EQ(Device()->GetNullTexture()->renderToken, before);
    Graphics()->EndRender();

    triangle.Destroy();
}

// Several draws share one pending token, and no draw sync is sent until something waits for that
// token.
TEST_F(RenderDeviceTest, DrawsShareTheNextTokenWhichAWaitForItSets) {
    Triangle triangle;
    ASSERT_NE(triangle.batch, nullptr);
    Batch* const batch = triangle.batch;
    const u32 next = BeginRecordedDraws(triangle);
    Graphics()->RenderBatch(batch);
    Graphics()->RenderBatch(batch);
    Graphics()->RenderBatch(batch);
    EXPECT_EQ(CountCalls(GXCall::CallDisplayList), 3u);
    // Drawing alone sends no sync, so a frame of many draws costs no sync per draw.
    EXPECT_EQ(CountCalls(GXCall::SetDrawSync), 0u);
    EXPECT_EQ(batch->renderToken, next);
    // The draws did not advance the next token; it is still the value read before them.
    EXPECT_EQ(Device()->GetNextToken(), next);
    // Waiting for the draws sets their token once, after all three.
    Device()->WaitForToken(batch->renderToken, "Sync");
    EXPECT_EQ(CountCalls(GXCall::SetDrawSync), 1u);
    // The sync must follow the draws it is meant to cover.
    EXPECT_GT(FindCall(GXCall::SetDrawSync), FindCall(GXCall::CallDisplayList));
    EXPECT_TRUE(Device()->TokenReached(next));
    // A token set already is not set again.
    Device()->WaitForToken(next, "Sync");
    EXPECT_EQ(CountCalls(GXCall::SetDrawSync), 1u);
    Graphics()->EndRender();

    triangle.Destroy();
}

TEST_F(RenderDeviceTest, IndexDataThatIsADisplayListIsDrawnInPlace) {
    // Guard bytes, then a display list as level data carries it: one triangle of indices 0-2.
    alignas(32) unsigned char memory[64] = {};
    std::memset(memory, 0x5A, 32);
    unsigned char* list = memory + 32;
    const unsigned char triangle[] = {0x90, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02};
    std::memcpy(list, triangle, sizeof(triangle));
    // The stream covers the list's 32 bytes as u8 index data, and the final true marks its bytes
    // as an already built list.
    auto* stream = new AttributeStream(list, AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U8, 1, 0), 32,
                                       true);
    const VertexDescriptor descriptor = Positions();
    VertexUnit* unit = TriangleUnit(descriptor);
    // With the last argument false, the batch uses the stream's bytes as its list instead of
    // building one.
    Batch* batch = Graphics()->CreateBatch(descriptor, stream, 0, 0, 3, 0, 1, PRIMITIVETYPE_TRIANGLELIST, false);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->displayList, list);
    EXPECT_EQ(batch->length, 32);
    EXPECT_FALSE(batch->freeDisplayList);
    EXPECT_EQ(batch->indexStream, stream);
    // The batch took over the test's one reference instead of adding its own, which is why the
    // test never removes it.
    EXPECT_EQ(stream->GetReferenceCount(), 1);

    Graphics()->SetVertexUnit(unit, false);
    Graphics()->RenderBatch(batch);
    EXPECT_NE(batch->renderToken, 0u);
    // Drawing in place must not have written anything before the list.
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(memory[i], 0x5A) << "guard byte " << i;
    }
    Graphics()->SetVertexUnit(nullptr, false);
    // The batch held the stream's one reference and gives it back.
    Graphics()->DestroyBatch(batch);
    delete unit;
}

TEST_F(RenderDeviceTest, BindingAVertexUnitDeclaresIndexedArrays) {
    VertexDescriptor descriptor = ThreeAttributes();
    VertexUnit* unit = Graphics()->CreateVertexUnit(descriptor, 4);
    ASSERT_NE(unit, nullptr);
    // Capture starts after creation, so only the binding's calls are counted.
    Record();
    Graphics()->SetVertexUnit(unit, false);
    // One clear, then one vertex declaration per attribute of the three.
    EXPECT_EQ(CountCalls(GXCall::ClearVtxDesc), 1u);
    EXPECT_EQ(CountCalls(GXCall::SetVtxDesc), 3u);
    // The third format call describes the colour: packed RGBA8 in channel CLR0.
    const size_t color = FindCall(GXCall::SetVtxAttrFmt, FindCall(GXCall::SetVtxAttrFmt, FindCall(GXCall::SetVtxAttrFmt) + 1) + 1);
    EXPECT_TRUE(GXRecorder::Matches(color, GXCall::SetVtxAttrFmt, {0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0}))
        << GXRecorder::Describe(color);
    // The second array is the normal: it starts 12 bytes into the buffer and steps 28 bytes per
    // vertex.
    const size_t normalArray = FindCall(GXCall::SetArray, FindCall(GXCall::SetArray) + 1);
    unsigned char* base = static_cast<unsigned char*>(unit->GetVertexStream(0)->GetHandle());
    EXPECT_TRUE(GXRecorder::Matches(normalArray, GXCall::SetArray, {GX_VA_NRM, base + 12, 28}))
        << GXRecorder::Describe(normalArray);
    // Binding it again is free.
    Record();
    Graphics()->SetVertexUnit(unit, false);
    // Rebinding the same unit makes no GX call at all.
    EXPECT_EQ(GXRecorder::Count(), 0u);
    Graphics()->SetVertexUnit(nullptr, false);
    delete unit;
}

TEST_F(RenderDeviceTest, NullTextureIsOpaqueWhiteAndBoundForMissingTextures) {
    TextureHandle* white = Device()->GetNullTexture();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->width, 4);
    EXPECT_EQ(white->height, 4);
    EXPECT_EQ(white->format, FORMAT_A8R8G8B8);
    ASSERT_NE(white->buffer, nullptr);
    // 4 × 4 texels × 4 bytes = 64 bytes, all 0xFF for opaque white.
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(white->buffer[i], 0xFF) << "byte " << i;
    }

    auto* texture = static_cast<TextureHandle*>(Device()->CreateTexture(8, 8, FORMAT_A8R8G8B8, 1, false, true));
    Record();
    Device()->SetActiveTexture(2, texture);
    Device()->SetActiveTexture(2, texture);
    // Setting the same texture on a stage twice loads it only once.
    EXPECT_EQ(CountCalls(GXCall::LoadTexObj), 1u);
    EXPECT_EQ(Device()->GetActiveTexture(2), texture);

    Record();
    Device()->SetActiveTexture(2, nullptr);
    // Asking for no texture binds the white one, so the stage never holds nothing after a null
    // bind.
    EXPECT_EQ(Device()->GetActiveTexture(2), white);
    // The white texture differs from the one bound, so it is loaded once.
    EXPECT_EQ(CountCalls(GXCall::LoadTexObj), 1u);
    Device()->DestroyTexture(texture, true);
}

TEST_F(RenderDeviceTest, DestroyingABoundTextureForgetsItsStage) {
    auto* texture = static_cast<TextureHandle*>(Device()->CreateTexture(8, 8, FORMAT_A8R8G8B8, 1, false, true));
    Device()->SetActiveTexture(5, texture);
    Device()->DestroyTexture(texture, true);
    // Destroying the texture empties the stage outright, not to the white texture.
    EXPECT_EQ(Device()->GetActiveTexture(5), nullptr);
    // The next bind of nothing binds the white texture again.
    Device()->SetActiveTexture(5, nullptr);
    EXPECT_EQ(Device()->GetActiveTexture(5), Device()->GetNullTexture());
}

TEST_F(RenderDeviceTest, SettingTheSamePaletteAgainKeepsOneUseOfItsSlot) {
    // One IA8 table and its identification words.
    std::vector<unsigned long> block((512 + 16) / sizeof(unsigned long) + 1, 0);
    reinterpret_cast<u8*>(block.data())[512] = 0x77;
    auto* texture = static_cast<TextureHandle*>(Device()->CreateTexture(8, 8, FORMAT_I8, 1, false, false));
    Device()->SetPalette(texture, block.data(), 0);
    ASSERT_GE(texture->lut, 0);
    const unsigned slot = unsigned(texture->lut);
    // The first SetPalette takes the slot with one use.
    EXPECT_EQ(PaletteManager::Instance()->GetEntry(slot).refCounter, 1);
    Device()->SetPalette(texture, block.data(), 0);
    EXPECT_EQ(texture->lut, int(slot));
    // Setting the same palette again keeps the same slot without counting a second use.
    EXPECT_EQ(PaletteManager::Instance()->GetEntry(slot).refCounter, 1);

    // With a palette slot, new texels only move the texture object's data pointer.
    std::vector<unsigned char> texels(64, 3);
    // The null palette argument leaves the slot as it is.
    Device()->SetTextureDataPointer(texture, texels.data(), nullptr, 0);
    EXPECT_EQ(texture->texObj.data, texels.data());
    EXPECT_EQ(texture->lut, int(slot));
    PaletteManager::Instance()->Remove(slot);
    Device()->DestroyTexture(texture, true);
}

// A directional light is sent as a point 1,000,000 units away opposite its direction: (0, −1, 0)
// becomes (0, 1000000, 0).
TEST_F(RenderDeviceTest, DirectionalLightSitsFarAgainstItsDirection) {
    Light light;
    light.Enable(true);
    light.SetType(Light::LIGHTTYPE_DIRECTIONAL);
    light.direction = Vector3(0.0f, -1.0f, 0.0f);
    Device()->ApplyWorldViewMatrix(Matrix4::IDENTITY, Matrix4::IDENTITY);
    Device()->SetActiveLight(0, &light);
    {
        // The lighting state exists only inside the braces, and UpdateLights runs while it does.
        const RenderState lighting(RenderStates::LIGHTING, 1);
        Record();
        Device()->UpdateLights(false);
    }
    const size_t position = FindCall(GXCall::InitLightPos);
    ASSERT_LT(position, GXRecorder::Count());
    // The first argument is the light object, and the next three are its position.
    const auto args = GXRecorder::ArgsAt(position);
    ASSERT_EQ(args.size(), 4u);
    EXPECT_FLOAT_EQ(args[1].Float(), 0.0f);
    EXPECT_FLOAT_EQ(args[2].Float(), 1000000.0f);
    EXPECT_FLOAT_EQ(args[3].Float(), 0.0f);
    EXPECT_EQ(CountCalls(GXCall::LoadLightObjImm), 1u);
    const size_t control = FindCall(GXCall::SetChanCtrl);
    // Lighting is on, both sources are registers, and the light mask is 1 because the light is in
    // slot 0.
    EXPECT_TRUE(GXRecorder::Matches(control, GXCall::SetChanCtrl,
                                    {GX_COLOR0A0, 1, GX_SRC_REG, GX_SRC_REG, 1, GX_DF_CLAMP, GX_AF_NONE}))
        << GXRecorder::Describe(control);
    Device()->SetActiveLight(0, nullptr);
}

// A view that moves by +10 in z and the turned depth axis take the point (1, 2, 3) to (1, 2, −(3 +
// 10)) = (1, 2, −13).
TEST_F(RenderDeviceTest, PointLightMovesIntoTheHardwaresEyeSpace) {
    Light light;
    light.Enable(true);
    light.SetType(Light::LIGHTTYPE_POINT);
    light.position = Vector3(1.0f, 2.0f, 3.0f);
    Light disabled;
    Device()->ApplyWorldViewMatrix(Matrix4::IDENTITY, Matrix4::CreateTranslation(0.0f, 0.0f, 10.0f));
    Device()->SetActiveLight(2, &light);
    // The light in slot 3 is never enabled, so only slot 2 should be loaded.
    Device()->SetActiveLight(3, &disabled);
    {
        const RenderState lighting(RenderStates::LIGHTING, 1);
        Record();
        Device()->UpdateLights(true);
    }
    const auto args = GXRecorder::ArgsAt(FindCall(GXCall::InitLightPos));
    ASSERT_EQ(args.size(), 4u);
    EXPECT_FLOAT_EQ(args[1].Float(), 1.0f);
    EXPECT_FLOAT_EQ(args[2].Float(), 2.0f);
    EXPECT_FLOAT_EQ(args[3].Float(), -13.0f);
    EXPECT_TRUE(GXRecorder::Matches(FindCall(GXCall::LoadLightObjImm), GXCall::LoadLightObjImm,
                                    {GXRecorder::ArgsAt(FindCall(GXCall::LoadLightObjImm))[0], 4}));
    // The disabled light in slot 3 adds no load.
    EXPECT_EQ(CountCalls(GXCall::LoadLightObjImm), 1u);
    Device()->SetActiveLight(2, nullptr);
    Device()->SetActiveLight(3, nullptr);
}

// Without the lighting state no light is sent, and the channel's second argument follows
// useVertexColor.
TEST_F(RenderDeviceTest, UnlitDrawsTakeTheVertexColourOnlyWhenAsked) {
    for (bool useVertexColor : {false, true}) {
        Record();
        Device()->UpdateLights(useVertexColor);
        EXPECT_EQ(CountCalls(GXCall::InitLightPos), 0u);
        EXPECT_TRUE(GXRecorder::Matches(FindCall(GXCall::SetChanCtrl), GXCall::SetChanCtrl,
                                        {GX_COLOR0A0, useVertexColor ? 1 : 0, GX_SRC_VTX, GX_SRC_REG, 0, GX_DF_CLAMP,
                                         GX_AF_NONE}));
    }
}

// World (1, 2, 3) and view (0, 0, 4) give a translation of (1, 2, 7). The depth row is negated to
// (−0, −0, −1, −7), and the trailing 0 is the matrix slot.
TEST_F(RenderDeviceTest, WorldViewReachesTheHardwareTransposedWithTheDepthAxisTurned) {
    Record();
    Device()->ApplyWorldViewMatrix(Matrix4::CreateTranslation(1.0f, 2.0f, 3.0f),
                                   Matrix4::CreateTranslation(0.0f, 0.0f, 4.0f));
    const std::initializer_list<GXRecordArg> rows = {1.0f, 0.0f, 0.0f,  1.0f, 0.0f, 1.0f,
                                                     0.0f, 2.0f, -0.0f, -0.0f, -1.0f, -7.0f};
    std::vector<GXRecordArg> expected(rows);
    expected.push_back(0);
    const auto args = GXRecorder::ArgsAt(FindCall(GXCall::LoadPosMtxImm));
    ASSERT_EQ(args.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // The slot is an integer argument, so it is compared exactly, and the floats are compared
        // with tolerance.
        if (expected[i].isFloat) {
            EXPECT_FLOAT_EQ(args[i].Float(), expected[i].Float()) << "element " << i;
        } else {
            EXPECT_EQ(args[i].Int(), expected[i].Int());
        }
    }
    EXPECT_EQ(CountCalls(GXCall::LoadNrmMtxImm), 1u);
    // Matrix slot 0 is made current after the load.
    EXPECT_TRUE(GXRecorder::Matches(FindCall(GXCall::SetCurrentMtx), GXCall::SetCurrentMtx, {0}));
}

// The perspective is recognised by its last element, and the orthogonal one by theirs differing.
TEST_F(RenderDeviceTest, ProjectionKindFollowsTheLastElement) {
    Matrix4 perspective;
    perspective.BuildPerspective(1.0f, 1.5f, 1.0f, 100.0f, true);
    Matrix4 orthogonal;
    orthogonal.BuildOrthogonal(640.0f, 480.0f, 0.0f, 1.0f);
    Record();
    Device()->ApplyProjectionMatrix(perspective);
    Device()->ApplyProjectionMatrix(orthogonal);
    const size_t first = FindCall(GXCall::SetProjection);
    const size_t second = FindCall(GXCall::SetProjection, first + 1);
    ASSERT_LT(second, GXRecorder::Count());
    EXPECT_EQ(GXRecorder::ArgsAt(first).back().Int(), GX_PERSPECTIVE);
    EXPECT_EQ(GXRecorder::ArgsAt(second).back().Int(), GX_ORTHOGRAPHIC);
    // Depth row of the perspective: 1 - m[2][2] and -m[2][3] (row-major T[2][2], T[3][2]).
    const auto p = GXRecorder::ArgsAt(first);
    EXPECT_FLOAT_EQ(p[10].Float(), 1.0f - perspective[2][2]);
    EXPECT_FLOAT_EQ(p[14].Float(), -perspective[2][3]);
    EXPECT_FLOAT_EQ(p[11].Float(), perspective[3][2]);
    // The device keeps the last projection applied.
    EXPECT_EQ(Device()->GetProjectionMatrix()[3][3], orthogonal[3][3]);
    // Fog depends on the clip planes: the next flush sends it once.
    Record();
    Graphics()->FlushRenderStates();
    EXPECT_EQ(CountCalls(GXCall::SetFog), 1u);
}

TEST_F(RenderDeviceTest, BindingALightSendsTheLightingAtTheNextFlush) {
    // The first flush sends whatever was pending, so the captured second flush starts from nothing
    // pending.
    Graphics()->FlushRenderStates();
    Record();
    Graphics()->FlushRenderStates();
    EXPECT_EQ(CountCalls(GXCall::SetChanCtrl), 0u);
    Light light;
    Graphics()->SetActiveLight(1, &light);
    EXPECT_EQ(Device()->GetLight(1), &light);
    // Binding a light marks the lighting dirty, and the next flush sends one channel control.
    Graphics()->FlushRenderStates();
    EXPECT_EQ(CountCalls(GXCall::SetChanCtrl), 1u);
    Graphics()->SetActiveLight(1, nullptr);
    EXPECT_EQ(Device()->GetLight(1), nullptr);
    // Index 8 also answers null.
    EXPECT_EQ(Device()->GetLight(8), nullptr);
}

TEST_F(RenderDeviceTest, TextureMatrixFormFollowsTheStagesTransform) {
    Matrix4 m = Matrix4::CreateTranslation(0.25f, 0.5f, 0.0f);
    {
        // With transform value 1 on stage 2, a 2×4 matrix is loaded: two rows of four, so the
        // translation sits at the ends of the rows.
        const RenderState transform(RenderStates::COMBINER_TRANSFORM, 1, 2);
        Record();
        Device()->ApplyTextureMatrixHW(m, 2);
        const size_t load = FindCall(GXCall::LoadTexMtxImm);
        ASSERT_LT(load, GXRecorder::Count());
        const auto args = GXRecorder::ArgsAt(load);
        ASSERT_EQ(args.size(), 10u);  // two rows, slot, type
        EXPECT_FLOAT_EQ(args[3].Float(), 0.25f);
        EXPECT_FLOAT_EQ(args[7].Float(), 0.5f);
        // The slot for stage 2 is 36, and stage 1 below gets 33, three apart.
        EXPECT_EQ(args[8].Int(), 36);
        EXPECT_EQ(args[9].Int(), GX_MTX2x4);
    }
    {
        // Transform value 2 selects the 3×4 form with a third, projective row.
        const RenderState transform(RenderStates::COMBINER_TRANSFORM, 2, 1);
        Record();
        Device()->ApplyTextureMatrixHW(Matrix4::IDENTITY, 1);
        const auto args = GXRecorder::ArgsAt(FindCall(GXCall::LoadTexMtxImm));
        ASSERT_EQ(args.size(), 14u);  // three rows, slot, type
        // The third row is the projective row: (0, 0, -1, 0) transposed into (0, 0, 0, 1).
        EXPECT_FLOAT_EQ(args[10].Float(), 0.0f);
        EXPECT_FLOAT_EQ(args[11].Float(), 1.0f);
        EXPECT_EQ(args[12].Int(), 33);
        EXPECT_EQ(args[13].Int(), GX_MTX3x4);
    }
    // Stage 3 has no transform state, so nothing is loaded.
    Record();
    Device()->ApplyTextureMatrixHW(m, 3);
    EXPECT_EQ(CountCalls(GXCall::LoadTexMtxImm), 0u);
}

// The copy halves only when the source is larger than the 64×64 target: 64 fits, while 65 and 128
// do not.
TEST_F(RenderDeviceTest, CopyIntoATextureHalvesOnlyWhatDoesNotFit) {
    struct Case {
        ImageFormat format;
        int sourceSide;
        u32 copyFormat;
        int halve;
    };
    // The texture format chooses the copy format: L8 copies red at 8 bits and I4 at 4 bits.
    const Case cases[] = {
        {FORMAT_A8R8G8B8, 64, GX_TF_RGBA8, 0},
        {FORMAT_A8R8G8B8, 128, GX_TF_RGBA8, 1},
        {FORMAT_L8, 32, GX_CTF_R8, 0},
        {FORMAT_I4, 32, GX_CTF_R4, 0},
        {FORMAT_R5G6B5, 65, GX_TF_RGB565, 1},
    };
    for (const Case& c : cases) {
        auto* texture = static_cast<TextureHandle*>(Device()->CreateTexture(64, 64, c.format, 1, true, true));
        Record();
        Device()->CopyToRenderTarget(texture, IRect(0, 0, c.sourceSide, c.sourceSide), IRect(5, 5, 1, 1), true,
                                     false, Color::BLACK);
        EXPECT_TRUE(GXRecorder::Matches(FindCall(GXCall::SetTexCopySrc), GXCall::SetTexCopySrc,
                                        {0, 0, c.sourceSide, c.sourceSide}));
        const size_t dst = FindCall(GXCall::SetTexCopyDst);
        EXPECT_TRUE(GXRecorder::Matches(dst, GXCall::SetTexCopyDst, {64, 64, c.copyFormat, c.halve}))
            << GXRecorder::Describe(dst);
        // The copy goes into the texture's own buffer, with clearing on as the true argument
        // asked.
        EXPECT_TRUE(GXRecorder::Matches(FindCall(GXCall::CopyTex), GXCall::CopyTex, {texture->buffer, 1}));
        // The copy's pixel mode changes are brought in step twice, before and after.
        EXPECT_EQ(CountCalls(GXCall::PixModeSync), 2u);
        Device()->DestroyTexture(texture, true);
    }
}

// A 4-bit target receives the red channel at its own depth: its bytes hold two texels each,
// and nothing past its buffer is written. The copy stays on the GPU: its bytes are read back
// only once the CPU invalidates them.
TEST_F(RenderDeviceTest, CopyIntoAFourBitTargetFillsExactlyItsBuffer) {
    constexpr int side = 64;
    // 64 × 64 texels at 4 bits each is 2048 bytes, and 256 guard bytes follow them.
    constexpr size_t bytes = side * side / 2;
    constexpr size_t guard = 256;
    alignas(32) static unsigned char memory[bytes + guard];
    std::memset(memory, 0x5A, sizeof(memory));
    auto* texture = static_cast<TextureHandle*>(Device()->CreateTexture(side, side, FORMAT_I4, 1, true, false));
    // The texture now writes into the test's memory, so the guard past its end can be checked.
    Device()->SetTextureDataPointer(texture, memory, nullptr, -1);
    ASSERT_EQ(texture->buffer, memory);

    // The frame: red 0xB7 everywhere.
    alignas(32) static u8 scratch[32];
    GXSetColorUpdate(GX_TRUE);
    GXSetCopyClear({0xB7, 0x20, 0x30, 0xFF}, GX_MAX_Z24);
    // A copy with clearing fills the frame with the clear colour, whose red is 0xB7.
    GXCopyDisp(scratch, GX_TRUE);
    // Forcing the device's states resends them after the direct GX calls above.
    Graphics()->ForceStates();
    // The read-back count is read before the copy, so only this copy's read-backs are compared.
    const u64 readBacks = TextureCache::Get().GetCopyReadBackCount();
    Device()->CopyToRenderTarget(texture, IRect(0, 0, side, side), IRect(0, 0, side, side), false, false,
                                 Color::BLACK);
    Device()->Sync();
    // The device's copies stay on the GPU until the CPU asks for their bytes.
    EXPECT_EQ(TextureCache::Get().GetCopyReadBackCount(), readBacks);
    // Before the invalidation the CPU still sees its own guard value.
    EXPECT_EQ(memory[0], 0x5A);
    DCInvalidateRange(memory, sizeof(memory));

    for (size_t i = 0; i < bytes; ++i) {
        // 0xB7 at 4 bits keeps the high nibble 0xB, and two texels per byte give 0xBB.
        ASSERT_EQ(memory[i], 0xBB) << "texel byte " << i;
    }
    for (size_t i = bytes; i < sizeof(memory); ++i) {
        ASSERT_EQ(memory[i], 0x5A) << "guard byte " << i - bytes;
    }
    Device()->DestroyTexture(texture, true);
}

}  // namespace
