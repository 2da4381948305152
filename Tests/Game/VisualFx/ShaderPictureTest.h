#pragma once
#include "HeadlessRendererTest.h"

#include "Console/gx/GX.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Graphics/wii/RenderDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Pictures drawn headless through a technique and read back from the frame. The camera is
// orthographic over x, y in -1..1 with depth 0 (near) to 1 (far); quads face the viewer, their
// texture coordinates running from (0, 0) at the top left to (1, 1) at the bottom right in
// every set. Drawing follows the render queue's protocol: Begin on an outer buffer, each pass
// on its own buffer, each item's textures in an item buffer around PreRender and PostRender.
class ShaderPictureTest : public HeadlessRendererTest {
public:
    struct Rect {
        float left, bottom, right, top;
    };
    // A quad over most of the view.
    static constexpr Rect FULL{-0.8f, -0.8f, 0.8f, 0.8f};

protected:
    static constexpr int TEXCOORD_SETS = 4;

    struct Vertex {
        float position[3];
        float normal[3];
        uint32_t rgba;
        float uv[TEXCOORD_SETS][2];
    };

    // One quad in its own vertex unit and batch.
    struct Quad {
        std::unique_ptr<VertexUnit> unit;
        AttributeStream* indices = nullptr;
        Batch* batch = nullptr;
    };

    void SetUp() override {
        HeadlessRendererTest::SetUp();
        if (!started) {
            return;
        }
        GraphicsManager::Instance()->SetVSync(false);
    }

    void TearDown() override {
        if (started) {
            GraphicsManager* graphics = GraphicsManager::Instance();
            graphics->Sync();
            graphics->SetVertexUnit(nullptr, false);
            for (Quad& quad : quads) {
                graphics->DestroyBatch(quad.batch);
                quad.indices->RemoveReference();
            }
            quads.clear();
            for (Texture* texture : textures) {
                texture->RemoveReference();
            }
            textures.clear();
            for (int slot = 0; slot < RenderDevice::LIGHT_COUNT; ++slot) {
                graphics->SetActiveLight(slot, nullptr);
            }
        }
        HeadlessRendererTest::TearDown();
    }

    static VertexDescriptor Layout() {
        VertexDescriptor layout;
        layout.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        layout.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        layout.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
        for (int set = 0; set < TEXCOORD_SETS; ++set) {
            layout.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 0);
        }
        return layout;
    }

    // A quad over the rectangle at the depth, of one vertex colour (0xRRGGBBAA), its normal
    // towards the viewer unless given.
    Quad* MakeQuad(const Rect& r, float z, uint32_t rgba, const Vector3& normal = Vector3(0.0f, 0.0f, -1.0f)) {
        const float corners[4][2] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Vertex vertices[4];
        for (int c = 0; c < 4; ++c) {
            vertices[c] = Vertex{{corners[c][0], corners[c][1], z}, {normal.x, normal.y, normal.z}, rgba, {}};
            for (int set = 0; set < TEXCOORD_SETS; ++set) {
                vertices[c].uv[set][0] = uvs[c][0];
                vertices[c].uv[set][1] = uvs[c][1];
            }
        }
        GraphicsManager* graphics = GraphicsManager::Instance();
        const VertexDescriptor layout = Layout();
        Quad quad;
        quad.unit.reset(graphics->CreateVertexUnit(layout, 4));
        EXPECT_NE(quad.unit, nullptr);
        quad.unit->Fill(vertices, layout, 0, 4, LOCKFLAG_SAFE);
        quad.indices = graphics->CreateIndexStream(ATTRIBUTETYPE_U16, 6);
        const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
        quad.indices->Fill(order, AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 0, 6,
                           LOCKFLAG_SAFE);
        quad.batch = graphics->CreateBatch(layout, quad.indices, 0, 0, 4, 0, 2, PRIMITIVETYPE_TRIANGLELIST, true);
        EXPECT_NE(quad.batch, nullptr);
        quads.push_back(std::move(quad));
        return &quads.back();
    }

    // An 8 x 8 texture whose texel (x, y) has the colour texel(x, y) gives (0xAARRGGBB).
    Texture* MakeTexture(const std::function<uint32_t(int, int)>& texel) {
        Image image;
        image.Create(8, 8, FORMAT_A8R8G8B8, true, PALETTEFORMAT_NONE);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const uint32_t argb = texel(x, y);
                unsigned char* out = image.GetPixels() + y * image.GetStride() + x * 4;
                for (int b = 0; b < 4; ++b) {
                    out[b] = static_cast<unsigned char>(argb >> (24 - 8 * b));
                }
            }
        }
        Texture* texture = TextureManager::Instance()->Create(std::vector<Image*>{&image});
        EXPECT_NE(texture, nullptr);
        textures.push_back(texture);
        return texture;
    }
    Texture* Solid(uint32_t argb) {
        return MakeTexture([argb](int, int) { return argb; });
    }

    // Opens a frame cleared to the colour (0xRRGGBB) and the far plane, seen by the camera.
    static void BeginFrame(uint32_t rgb) {
        GraphicsManager* graphics = GraphicsManager::Instance();
        ASSERT_TRUE(graphics->BeginRender());
        alignas(32) static u8 scratch[32];
        GXSetColorUpdate(GX_TRUE);
        GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
        GXSetCopyClear({u8(rgb >> 16), u8(rgb >> 8), u8(rgb), 255}, GX_MAX_Z24);
        GXCopyDisp(scratch, GX_TRUE);
        graphics->ForceStates();
        graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
        graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_VIEW);
        Matrix4 projection;
        projection.BuildOrthogonal(2.0f, 2.0f, 0.0f, 1.0f);
        graphics->SetMatrix(projection, MATRIXSTACK_PROJECTION);
    }

    // Draws the items through the technique, each with the textures on stages 0, 1, ... and
    // every further stage empty, at the blend weight.
    static void Draw(Technique& technique, const std::vector<Texture*>& stageTextures, const std::vector<Quad*>& items,
                     float blendWeight = 1.0f) {
        GraphicsManager* graphics = GraphicsManager::Instance();
        technique.SetBlendWeight(blendWeight);
        RenderStatesBuffer outer;
        technique.Begin(&outer);
        for (int pass = 0; pass < technique.GetPassCount(); ++pass) {
            RenderStatesBuffer passStates;
            technique.Pass(unsigned(pass), &passStates);
            for (Quad* item : items) {
                graphics->SetVertexUnit(item->unit.get(), false);
                RenderStatesBuffer itemStates;
                for (int stage = 0; stage < RenderStates::STAGE_COUNT; ++stage) {
                    Texture* texture = size_t(stage) < stageTextures.size() ? stageTextures[size_t(stage)] : nullptr;
                    itemStates.Set(RenderStates::TEXTURE, texture, static_cast<unsigned char>(stage));
                }
                technique.PreRender(&itemStates);
                graphics->RenderBatch(item->batch);
                technique.PostRender();
                itemStates.Reset();
            }
            passStates.Reset();
        }
        technique.End();
        outer.Reset();
    }

    // Waits for the frame and answers the colour (0xRRGGBB) at the point of the picture.
    static uint32_t ColourAt(float x, float y) {
        RenderDevice* device = GraphicsManager::Instance()->GetRenderDevice();
        GraphicsManager::Instance()->Sync();
        const int px = int((x + 1.0f) * 0.5f * float(device->GetScreenWidth()));
        const int py = int((1.0f - y) * 0.5f * float(device->GetScreenHeight()));
        u32 argb = 0;
        GXPeekARGB(u16(px), u16(py), &argb);
        return argb & 0x00FFFFFFu;
    }

    static void EndFrame() { GraphicsManager::Instance()->EndRender(); }

    // One channel of a colour: 16 red, 8 green, 0 blue.
    static int Channel(uint32_t rgb, int shift) { return int(rgb >> shift & 0xFF); }

    // A deque keeps every quad where it is: tests hold pointers to them.
    std::deque<Quad> quads;
    std::vector<Texture*> textures;
};

// Channel by channel within `tolerance` of the expected 0xRRGGBB.
inline testing::AssertionResult NearColour(uint32_t actual, uint32_t expected, int tolerance = 3) {
    for (int shift : {16, 8, 0}) {
        const int a = int(actual >> shift & 0xFF);
        const int e = int(expected >> shift & 0xFF);
        if (a - e > tolerance || e - a > tolerance) {
            char text[64];
            std::snprintf(text, sizeof(text), "0x%06X is not near 0x%06X", unsigned(actual), unsigned(expected));
            return testing::AssertionFailure() << text;
        }
    }
    return testing::AssertionSuccess();
}
