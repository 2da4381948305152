// render-demo: a lit, vertex-coloured cube turning for a number of frames, drawn through the
// graphics manager (vertex unit, index stream, display-list batch, render states, a light);
// in a window when a display is present, else headless.
//   render-demo [--frames N] [--headless | --window] [--screenshot FILE]
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.
//
// The hardware's colour channel takes either the light or the vertex colour, so the cube is
// drawn twice: first its vertex colours, then the lit white surface multiplied into them
// (blend destination colour x source, depth equal).

#include "Console/gx/GX.h"
#include "Console/gx/GXDevice.h"
#include "Tools/DemoOptions/DemoOptions.h"
#include "Library/Graphics/3d/AttributeStream.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/3d/VertexUnit.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/wii/Batch.h"
#include "Library/Graphics/wii/RenderDevice.h"
#include "Library/Math/Math.h"
#include "Library/Platform/MemoryLayer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Vertex {
    float position[3];
    float normal[3];
    uint32_t rgba;
};

// Six faces of four vertices, each face its own colour shaded towards one corner.
std::vector<Vertex> CubeVertices() {
    struct Face {
        float normal[3];
        float u[3];
        float v[3];
        uint32_t color;
    };
    const Face faces[6] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0xE03030FF},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, 0x30E030FF},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0x3050F0FF}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0xF0E030FF},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0x30E0E0FF}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 0xE030E0FF},
    };
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::vector<Vertex> vertices;
    for (const Face& f : faces) {
        for (int c = 0; c < 4; ++c) {
            Vertex v{};
            for (int k = 0; k < 3; ++k) {
                v.position[k] = f.normal[k] + corners[c][0] * f.u[k] + corners[c][1] * f.v[k];
                v.normal[k] = f.normal[k];
            }
            // The first corner of each face is brighter.
            v.rgba = c == 0 ? (f.color | 0x60606000u) : f.color;
            vertices.push_back(v);
        }
    }
    return vertices;
}

struct Cube {
    VertexDescriptor layout;
    VertexUnit* unit = nullptr;
    AttributeStream* indices = nullptr;
    Batch* batch = nullptr;

    bool Build() {
        GraphicsManager* graphics = GraphicsManager::Instance();
        layout.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        layout.Add(ATTRIBUTEUSAGE_NORMAL, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
        layout.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
        const std::vector<Vertex> vertices = CubeVertices();
        unit = graphics->CreateVertexUnit(layout, int(vertices.size()));
        if (unit == nullptr) {
            return false;
        }
        unit->Fill(vertices.data(), layout, 0, int(vertices.size()), LOCKFLAG_SAFE);
        std::vector<uint16_t> order;
        for (uint16_t face = 0; face < 6; ++face) {
            const uint16_t b = uint16_t(face * 4);
            for (uint16_t i : {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)}) {
                order.push_back(i);
            }
        }
        indices = graphics->CreateIndexStream(ATTRIBUTETYPE_U16, int(order.size()));
        if (indices == nullptr) {
            return false;
        }
        indices->Fill(order.data(), AttributeDescription(ATTRIBUTEUSAGE_INDEX, ATTRIBUTETYPE_U16, 1, 0), 0,
                      int(order.size()), LOCKFLAG_SAFE);
        batch = graphics->CreateBatch(layout, indices, 0, 0, int(vertices.size()), 0, 12, PRIMITIVETYPE_TRIANGLELIST,
                                      true);
        return batch != nullptr;
    }

    void Release() {
        GraphicsManager* graphics = GraphicsManager::Instance();
        graphics->DestroyBatch(batch);
        if (indices != nullptr) {
            indices->RemoveReference();
        }
        delete unit;
    }
};

void SetCamera(float aspect) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    Matrix4 view;
    view.BuildLookAt(Vector3(0.0f, 3.0f, -5.5f), Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    graphics->SetMatrix(view, MATRIXSTACK_VIEW);
    Matrix4 projection;
    projection.BuildPerspective(Math::PI * 0.3f, aspect, 1.0f, 100.0f, true);
    graphics->SetMatrix(projection, MATRIXSTACK_PROJECTION);
}

void DrawFrame(const Cube& cube, int frame) {
    GraphicsManager* graphics = GraphicsManager::Instance();
    Matrix4 tilt;
    tilt.BuildRotationZ(0.45f);
    graphics->SetMatrix(Matrix4::CreateRotationY(0.04f * float(frame) + 0.5f) * tilt, MATRIXSTACK_WORLD);
    graphics->SetVertexUnit(cube.unit, false);

    RenderStatesBuffer common;
    common.Set(RenderStates::CULLING, 0);
    graphics->RenderBatch(cube.batch);  // the vertex colours, unlit

    RenderStatesBuffer lit;
    lit.Set(RenderStates::LIGHTING, 1);
    lit.Set(RenderStates::AMBIENT, Color(0.25f, 0.25f, 0.3f, 1.0f));
    lit.Set(RenderStates::ALPHA_BLENDING, 1);
    lit.Set(RenderStates::SOURCE_BLEND, RenderStates::BLEND_DESTINATIONCOLOR);
    lit.Set(RenderStates::DESTINATION_BLEND, RenderStates::BLEND_ZERO);
    lit.Set(RenderStates::ZCOMPARE, RenderStates::COMPARE_EQUAL);
    lit.Set(RenderStates::ZWRITE, 0);
    graphics->RenderBatch(cube.batch);  // the light, multiplied in
    lit.Reset();
    common.Reset();
}

}  // namespace

int main(int argc, char** argv) {
    IsMainThread();
    DemoOptions options("render-demo", 300);
    if (!options.Parse(argc, argv)) {
        return 2;
    }
    if (!options.StartDevice()) {
        return 1;
    }
    GXDevice& device = GXDevice::Get();
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->SetVSync(device.HasWindow());
    graphics->Init();
    RenderDevice* renderDevice = graphics->GetRenderDevice();
    // Each presented frame starts from this colour and the far plane.
    GXSetCopyClear({24, 32, 56, 255}, GX_MAX_Z24);
    graphics->SetClearFlags(true, true);
    // Alpha is written too, so that the screenshot is opaque.
    RenderStatesBuffer frameStates;
    frameStates.Set(RenderStates::ALPHA_WRITE, 1);

    Light sun;
    sun.Enable(true);
    sun.SetType(Light::LIGHTTYPE_DIRECTIONAL);
    sun.direction = Vector3(-0.5f, -0.7f, 0.5f);
    sun.SetDiffuse(Color(0.9f, 0.9f, 0.85f, 1.0f));
    graphics->SetActiveLight(0, &sun);

    Cube cube;
    bool ok = cube.Build();
    if (!ok) {
        std::fprintf(stderr, "render-demo: the cube could not be built\n");
    }
    const float aspect = float(renderDevice->GetScreenWidth()) * renderDevice->GetPixelRatio() /
                         float(renderDevice->GetScreenHeight());
    for (int frame = 0; ok && frame < options.Frames() && device.IsWindowOpen(); ++frame) {
        if (!graphics->BeginRender()) {
            ok = false;
            break;
        }
        SetCamera(aspect);
        DrawFrame(cube, frame);
        graphics->EndRender();
        graphics->Present();
    }
    ok = ok && options.SaveScreenshot();
    graphics->SetActiveLight(0, nullptr);
    frameStates.Reset();
    cube.Release();
    graphics->Exit();
    device.Shutdown();
    return ok ? 0 : 1;
}
