// skinned-demo: the sample character, skinned on the processor, swinging its arms and legs
// under a side camera; in a window when a display is present, else headless.
//   skinned-demo [--frames N] [--headless | --window] [--screenshot FILE]
// With --screenshot, the last presented frame is written as a PNG. Answers 0 on success.

#include "Library/Platform/MemoryLayer.h"
#include "Tools/DemoOptions/DemoOptions.h"
#include "Tools/DemoOptions/DemoRenderer.h"
#include "Tools/SkinnedDemo/DemoCharacter.h"

#include <cstdio>

int main(int argc, char** argv) {
    IsMainThread();
    DemoOptions options("skinned-demo", 300);
    if (!options.Parse(argc, argv)) {
        return 2;
    }
    if (!options.StartDevice()) {
        return 1;
    }
    DemoRenderer renderer({150, 180, 220, 255});
    DemoCharacter character;
    if (!character.Build()) {
        std::fprintf(stderr, "skinned-demo: the character could not be loaded\n");
        return 1;
    }
    const bool ok = renderer.Run(options.Frames(), [&character](int frame) { character.RenderFrame(frame); });
    character.Release();
    return ok && options.SaveScreenshot() ? 0 : 1;
}
