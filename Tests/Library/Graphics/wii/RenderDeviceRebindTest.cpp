/*
 * Checks when the render device sends state to GX again: texture objects after their texels move,
 * texture matrices, vertex descriptions, vertex cache invalidations, a restart after Exit, and
 * where lights are placed. Each test uses the started graphics fixture and calls Record() just
 * before the step under test, so only that step's calls remain. The helpers then filter the
 * records by call and argument.
 */
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/RenderStateTemplate.h"
#include "Library/Graphics/wii/PaletteManager.h"
#include "Library/Graphics/wii/TextureHandle.h"
#include "Tests/Library/Graphics/wii/DeviceTestFixture.h"

#include <vector>

namespace {

using RenderDeviceRebindTest = GraphicsDeviceTest;

// The LoadTexObj records for texture map `map`, in order.
std::vector<size_t> LoadsOnMap(int map) {
    std::vector<size_t> loads;
    for (size_t i = 0; i < GXRecorder::Count(); ++i) {
        // LoadTexObj takes the object pointer first and the map second; the test below also checks
        // argument 0.
        if (GXRecorder::CallAt(i) == GXCall::LoadTexObj && GXRecorder::ArgsAt(i)[1].Int() == map) {
            loads.push_back(i);
        }
    }
    return loads;
}

// The LoadTexMtxImm records into hardware matrix slot `slot`.
std::vector<size_t> TextureMatrixLoads(int slot) {
    std::vector<size_t> loads;
    for (size_t i = 0; i < GXRecorder::Count(); ++i) {
        if (GXRecorder::CallAt(i) != GXCall::LoadTexMtxImm) {
            continue;
        }
        const auto args = GXRecorder::ArgsAt(i);
        // The matrix slot is the second-last argument of LoadTexMtxImm.
        if (args[args.size() - 2].Int() == slot) {
            loads.push_back(i);
        }
    }
    return loads;
}

TEST_F(RenderDeviceRebindTest, NewTexelsUnderABoundHandleAreLoadedAtTheNextFlush) {
    struct Case {
        const char* name;
        ImageFormat format;
        bool ownsBuffer;
        bool palette;
    };
    const Case cases[] = {
        {"own texels", FORMAT_A8R8G8B8, true, false},
        {"borrowed texels", FORMAT_A8R8G8B8, false, false},
        {"palettised", FORMAT_I8, false, true},
    };
    // One IA8 table and its identification words.
    std::vector<unsigned long> block((512 + 16) / sizeof(unsigned long) + 1, 0);
    reinterpret_cast<u8*>(block.data())[512] = 0x55;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 8 x 8 texels at four bytes each make 256 bytes, so the 256-byte buffers below fit even
        // the 32-bit format.
        auto* texture = static_cast<TextureHandle*>(Device()->CreateTexture(8, 8, c.format, 1, false, c.ownsBuffer));
        std::vector<unsigned char> first(256, 1);
        std::vector<unsigned char> second(256, 2);
        if (!c.ownsBuffer) {
            // A handle that borrows its texels has none until a pointer is given, so it gets
            // `first` before it is bound.
            Device()->SetTextureDataPointer(texture, first.data(), nullptr, 0);
        }
        if (c.palette) {
            // Mode 0 takes a palette slot; a negative lut would mean no slot was given.
            Device()->SetPalette(texture, block.data(), 0);
            ASSERT_GE(texture->lut, 0);
        }
        // Nothing requested through the states: the manager's flush leaves the stage alone.
        Graphics()->FlushRenderStates();
        // Bound to stage 1 and flushed, so that the handle is already in use on the hardware when
        // its texels change.
        Device()->SetActiveTexture(1, texture);
        Graphics()->FlushRenderStates();

        Device()->SetTextureDataPointer(texture, second.data(), nullptr, 0);
        // The object's pointer follows the new texels at once, also for a handle that owned its
        // buffer.
        EXPECT_EQ(texture->texObj.data, second.data());
        // Locks write the texels the object reads.
        IRect whole(0, 0, 8, 8);
        int pitch = 0;
        EXPECT_EQ(Device()->LockTexture(texture, 0, whole, LOCKFLAG_SAFE, pitch), second.data());
        Device()->UnlockTexture(texture, 0);
        EXPECT_EQ(Device()->GetActiveTexture(1), texture);

        Record();
        Graphics()->FlushRenderStates();
        const std::vector<size_t> loads = LoadsOnMap(1);
        ASSERT_EQ(loads.size(), 1u);
        // The reload must carry this handle's own object.
        EXPECT_EQ(GXRecorder::ArgsAt(loads[0])[0].Int(), int64_t(reinterpret_cast<uintptr_t>(&texture->texObj)));
        Record();
        Graphics()->FlushRenderStates();
        // A second flush without changes sends nothing, so the new texels are loaded exactly once.
        EXPECT_TRUE(LoadsOnMap(1).empty());

        Device()->SetActiveTexture(1, nullptr);
        if (c.palette) {
            // The palette manager is one for the whole program, so the slot is given back before
            // the next case.
            PaletteManager::Instance()->Remove(unsigned(texture->lut));
        }
        Device()->DestroyTexture(texture, true);
    }
}

TEST_F(RenderDeviceRebindTest, NewTexelsForAnUnboundHandleLoadNothing) {
    auto* texture = static_cast<TextureHandle*>(Device()->CreateTexture(8, 8, FORMAT_A8R8G8B8, 1, false, false));
    std::vector<unsigned char> texels(256, 7);
    Graphics()->FlushRenderStates();
    Device()->SetTextureDataPointer(texture, texels.data(), nullptr, 0);
    Record();
    Graphics()->FlushRenderStates();
    // The handle is bound to no stage, so moving its texels needs no load.
    EXPECT_EQ(CountCalls(GXCall::LoadTexObj), 0u);
    for (int stage = 0; stage < RenderDevice::TEXTURE_STAGE_COUNT; ++stage) {
        EXPECT_NE(Device()->GetActiveTexture(stage), texture) << stage;
    }
    Device()->DestroyTexture(texture, true);
}

TEST_F(RenderDeviceRebindTest, TextureMatricesAreSentWhenChangedOrWhenGeneratedFromPosition) {
    const RenderState matrixOnStage1(RenderStates::COMBINER_TRANSFORM, 1, 1);
    const RenderState matrixOnStage2(RenderStates::COMBINER_TRANSFORM, 1, 2);
    const RenderState generated(RenderStates::COMBINER_TEXCOORDSOURCE, 8, 2);
    // The stage 1 matrix changes here. Stage 2's coordinates come from position, so it must follow
    // the world matrix given below.
    Graphics()->SetTextureMatrix(Matrix4::CreateTranslation(0.5f, 0.25f, 0.0f), 1);
    Device()->ApplyWorldViewMatrix(Matrix4::CreateTranslation(3.0f, 4.0f, 5.0f), Matrix4::IDENTITY);
    for (int flush = 0; flush < 2; ++flush) {
        SCOPED_TRACE(flush);
        Record();
        Graphics()->FlushRenderStates();
        // Stage 1 only once, after its matrix changed.
        const std::vector<size_t> stage1 = TextureMatrixLoads(33);
        ASSERT_EQ(stage1.size(), flush == 0 ? 1u : 0u);
        if (!stage1.empty()) {
            const auto args = GXRecorder::ArgsAt(stage1[0]);
            EXPECT_FLOAT_EQ(args[3].Float(), 0.5f);
            // Arguments 3 and 7 carry the x and y translation of the sent matrix.
            EXPECT_FLOAT_EQ(args[7].Float(), 0.25f);
        }
        // Stage 2 every time, carrying the world matrix.
        const std::vector<size_t> stage2 = TextureMatrixLoads(36);
        ASSERT_EQ(stage2.size(), 1u);
        const auto args = GXRecorder::ArgsAt(stage2[0]);
        EXPECT_FLOAT_EQ(args[3].Float(), 3.0f);
        EXPECT_FLOAT_EQ(args[7].Float(), 4.0f);
    }
    // The stored matrix keeps the translation in its fourth row, [3][0].
    EXPECT_FLOAT_EQ(Graphics()->GetTextureMatrix(1)[3][0], 0.5f);
}

TEST_F(RenderDeviceRebindTest, ForcedVertexUnitUpdateRebindsTheSameUnitOnce) {
    VertexDescriptor descriptor;
    descriptor.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    VertexUnit* unit = Graphics()->CreateVertexUnit(descriptor, 3);
    ASSERT_NE(unit, nullptr);
    Graphics()->SetVertexUnit(unit, false);
    // Binding the same unit again would normally send nothing. The flag forces one full rebind,
    // marked by a single ClearVtxDesc, and is then cleared.
    Device()->SetForceVertexUnitUpdate(true);
    Record();
    Graphics()->SetVertexUnit(unit, false);
    EXPECT_EQ(CountCalls(GXCall::ClearVtxDesc), 1u);
    EXPECT_FALSE(Device()->GetForceVertexUnitUpdate());
    Record();
    Graphics()->SetVertexUnit(unit, false);
    EXPECT_EQ(GXRecorder::Count(), 0u);
    // Unbound before it is deleted, so the manager keeps no pointer to a freed unit.
    Graphics()->SetVertexUnit(nullptr, false);
    delete unit;
}

TEST_F(RenderDeviceRebindTest, OnlyWritingUnlocksReachTheVertexCache) {
    void* buffer = Device()->CreateVertexBuffer(64);
    struct Case {
        LockFlag flag;
        size_t invalidations;
    };
    // Only a read-only unlock leaves the cache alone; each case records on its own.
    const Case cases[] = {{LOCKFLAG_SAFE, 1}, {LOCKFLAG_DISCARD, 1}, {LOCKFLAG_NOOVERWRITE, 1}, {LOCKFLAG_READONLY, 0}};
    for (const Case& c : cases) {
        Record();
        Device()->UnlockBuffer(buffer, 0, 32, c.flag);
        EXPECT_EQ(CountCalls(GXCall::InvalidateVtxCache), c.invalidations) << int(c.flag);
    }
    Device()->DestroyBuffer(buffer);
}

TEST_F(RenderDeviceRebindTest, ExitLeavesNoRenderTargetAndInitStartsAgain) {
    Graphics()->Exit();
    EXPECT_EQ(Graphics()->GetRenderTarget(), nullptr);
    EXPECT_FALSE(Graphics()->IsInitialized());
    // Exit leaves the world matrix stack empty, and Init starts it again with one entry.
    EXPECT_EQ(Graphics()->GetMatrixStackDepth(MATRIXSTACK_WORLD), 0);
    ASSERT_TRUE(Graphics()->Init());
    EXPECT_EQ(Graphics()->GetRenderTarget(), Graphics()->GetFramebufferRenderTarget());
    EXPECT_EQ(Graphics()->GetMatrixStackDepth(MATRIXSTACK_WORLD), 1);
    // A restarted device numbers its tokens from the start and still waits correctly.
    const u32 token = Device()->SetToken();
    Device()->WaitForToken(token, "Sync");
    EXPECT_TRUE(Device()->TokenReached(token));
    // The next token has not been issued, so it counts as not reached.
    EXPECT_FALSE(Device()->TokenReached(token + 1));
}

}  // namespace

namespace {

using RenderDeviceLightTest = GraphicsDeviceTest;

// Where UpdateLights puts the light bound on slot 0, in the hardware's eye space.
Vector3 PlacedAt(const Light& light, const Matrix4& view) {
    GXRecorder::Clear();
    GXRecorder::SetOn(true);
    GraphicsManager::Instance()->GetRenderDevice()->ApplyWorldViewMatrix(Matrix4::IDENTITY, view);
    // SetActiveLight takes a non-const light, and the callers pass const ones.
    GraphicsManager::Instance()->GetRenderDevice()->SetActiveLight(0, const_cast<Light*>(&light));
    {
        const RenderState lighting(RenderStates::LIGHTING, 1);
        GraphicsManager::Instance()->GetRenderDevice()->UpdateLights(false);
    }
    // The lights are locals of the caller, so slot 0 is cleared before they go away.
    GraphicsManager::Instance()->GetRenderDevice()->SetActiveLight(0, nullptr);
    for (size_t i = 0; i < GXRecorder::Count(); ++i) {
        if (GXRecorder::CallAt(i) == GXCall::InitLightPos) {
            const auto args = GXRecorder::ArgsAt(i);
            // The first InitLightPos carries the placed x, y and z in arguments 1 to 3.
            return Vector3(float(args[1].Float()), float(args[2].Float()), float(args[3].Float()));
        }
    }
    ADD_FAILURE() << "no light placed";
    return Vector3(0.0f, 0.0f, 0.0f);
}

TEST_F(RenderDeviceLightTest, DirectionalLightSitsWhereAFarPointAgainstItsDirectionWould) {
    // A directional light shining along d acts like a point light far away at -d: both are
    // placed through the same view rotation and the same turn of the depth axis.
    const Vector3 direction(0.6f, -0.48f, 0.64f);
    for (float yaw : {0.0f, 0.7f, 2.5f}) {
        SCOPED_TRACE(yaw);
        const Matrix4 view = Matrix4::CreateRotationY(yaw);
        Light directional;
        directional.Enable(true);
        directional.SetType(Light::LIGHTTYPE_DIRECTIONAL);
        directional.direction = direction;
        Light point;
        point.Enable(true);
        point.SetType(Light::LIGHTTYPE_POINT);
        // A point at -d * 1000000, compared within 1.0 per axis.
        point.position = Vector3(-direction.x * 1000000.0f, -direction.y * 1000000.0f, -direction.z * 1000000.0f);
        const Vector3 a = PlacedAt(directional, view);
        const Vector3 b = PlacedAt(point, view);
        EXPECT_NEAR(a.x, b.x, 1.0f);
        EXPECT_NEAR(a.y, b.y, 1.0f);
        EXPECT_NEAR(a.z, b.z, 1.0f);
    }
    // Shining away from the viewer (engine +z) puts the light behind the hardware's eye.
    Light forward;
    forward.Enable(true);
    forward.direction = Vector3(0.0f, 0.0f, 1.0f);
    // -d * 1000000 is engine (0, 0, -1000000), and the turned depth axis makes it +1000000.
    EXPECT_FLOAT_EQ(PlacedAt(forward, Matrix4::IDENTITY).z, 1000000.0f);
}

}  // namespace
