#pragma once
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesFwd.h"

// The texture-stage settings the techniques write again and again, each into the buffer the
// technique was handed: one combiner (operation and the arguments it names), a stage switched
// off, the linear filters, the address mode and the standard alpha blending. A combiner call
// sets only the arguments it is given, so that the others keep what the stage had.
class CombinerStage {
public:
    using Op = RenderStates::CombinerOperation;
    using Arg = RenderStates::CombinerArgument;

    static void Color(RenderStatesBuffer* rs, int stage, Op op);
    static void Color(RenderStatesBuffer* rs, int stage, Op op, Arg arg1);
    static void Color(RenderStatesBuffer* rs, int stage, Op op, Arg arg1, Arg arg2);
    static void Alpha(RenderStatesBuffer* rs, int stage, Op op);
    static void Alpha(RenderStatesBuffer* rs, int stage, Op op, Arg arg1);
    static void Alpha(RenderStatesBuffer* rs, int stage, Op op, Arg arg1, Arg arg2);
    // Colour and alpha disabled.
    static void Off(RenderStatesBuffer* rs, int stage);
    // Minification, magnification and mip filter linear.
    static void LinearFilters(RenderStatesBuffer* rs, int stage);
    static void Address(RenderStatesBuffer* rs, int stage, RenderStates::Address address);
    // ALPHA_BLENDING on, source alpha over inverse source alpha.
    static void StandardBlending(RenderStatesBuffer* rs);
};
