#pragma once
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesFwd.h"

#include <initializer_list>

// The state set-ups the game's shaders share, each written into the buffer the shader is
// handed. A combiner set-up names the operation and, when given, its arguments: arguments left
// out keep the values the outer buffers gave them. At most two arguments count.
class ShaderStates {
public:
    using Operation = RenderStates::CombinerOperation;
    using Argument = RenderStates::CombinerArgument;

    // The operation and the arguments given, first argument first.
    static void ColorOp(RenderStatesBuffer* buffer, unsigned char stage, Operation op,
                        std::initializer_list<Argument> arguments = {});
    static void AlphaOp(RenderStatesBuffer* buffer, unsigned char stage, Operation op,
                        std::initializer_list<Argument> arguments = {});
    // The same operation and arguments for colour and alpha.
    static void BothOps(RenderStatesBuffer* buffer, unsigned char stage, Operation op,
                        std::initializer_list<Argument> arguments = {});

    // Minification, magnification and mip filters of the unit linear.
    static void LinearFilters(RenderStatesBuffer* buffer, unsigned char unit);
    static void Addressing(RenderStatesBuffer* buffer, unsigned char unit, RenderStates::Address u,
                           RenderStates::Address v);
    // Blending by the source alpha over what is drawn when on; no blending when off.
    static void AlphaBlending(RenderStatesBuffer* buffer, bool on);
    // A solid surface: depth tested and written, back faces culled, no alpha test (its
    // comparison greater-or-equal 128 for whoever turns it on), lit or not; blended while fading.
    static void SolidSurface(RenderStatesBuffer* buffer, bool fading, bool lighting);
    // MODULATE_2X when doubled, else MODULATE: the light maps' brightening switch.
    static Operation Modulate(bool doubled);
};
