// render-demo: a lit, vertex-coloured cube turning for a number of frames, drawn through the
// graphics manager (vertex unit, index stream, display-list batch, render states, a light);
// in a window when a display is present, else headless.
//   render-demo [--frames N] [--headless | --window] [--screenshot FILE]
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.

#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tools/DemoOptions/DemoOptions.h"
#include "Tools/DemoOptions/DemoRenderer.h"
#include "Tools/RenderDemo/DemoCube.h"

#include <cstdio>

int main(int argc, char** argv) {
    IsMainThread();
    DemoOptions options("render-demo", 300);
    if (!options.Parse(argc, argv)) {
        return 2;
    }
    if (!options.StartDevice()) {
        return 1;
    }
    DemoRenderer renderer({24, 32, 56, 255});
    GraphicsManager* graphics = GraphicsManager::Instance();

    Light sun;
    sun.Enable(true);
    sun.SetType(Light::LIGHTTYPE_DIRECTIONAL);
    sun.direction = Vector3(-0.5f, -0.7f, 0.5f);
    sun.SetDiffuse(Color(0.9f, 0.9f, 0.85f, 1.0f));
    graphics->SetActiveLight(0, &sun);

    DemoCube cube;
    bool ok = cube.Build();
    if (!ok) {
        std::fprintf(stderr, "render-demo: the cube could not be built\n");
    }
    Matrix4 tilt;
    tilt.BuildRotationZ(0.45f);
    const Color ambient(0.25f, 0.25f, 0.3f, 1.0f);
    ok = ok && renderer.Run(options.Frames(), [&cube, &tilt, &ambient](int frame) {
        DemoCube::SetCamera(Vector3(0.0f, 3.0f, -5.5f), Vector3(0.0f, 0.0f, 0.0f));
        cube.Render(Matrix4::CreateRotationY(0.04f * float(frame) + 0.5f) * tilt, ambient);
    });
    ok = ok && options.SaveScreenshot();
    graphics->SetActiveLight(0, nullptr);
    return ok ? 0 : 1;
}
