#pragma once
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesFwd.h"

// The state set-ups the game's shaders share beyond the single combiners and samplers (see
// CombinerStage), each written into the buffer the shader is handed.
class ShaderStates {
public:
    using Operation = RenderStates::CombinerOperation;
    using Argument = RenderStates::CombinerArgument;

    // The same operation and arguments for colour and alpha; arguments left out keep the
    // values the outer buffers gave them.
    static void Both(RenderStatesBuffer* buffer, int stage, Operation op, Argument arg1);
    static void Both(RenderStatesBuffer* buffer, int stage, Operation op, Argument arg1, Argument arg2);
    // Blending by the source alpha over what is drawn when on; no blending when off.
    static void AlphaBlending(RenderStatesBuffer* buffer, bool on);
    // A solid surface: depth tested and written, back faces culled, no alpha test (its
    // comparison greater-or-equal 128 for whoever turns it on), lit or not; blended while fading.
    static void SolidSurface(RenderStatesBuffer* buffer, bool fading, bool lighting);
    // MODULATE_2X when doubled, else MODULATE: the light maps' brightening switch.
    static Operation Modulate(bool doubled);
};
