#pragma once
#include "Library/Util/Color.h"

class Texture;

// The vocabulary of the render-state system: every fixed-function setting the renderer
// changes, the values they take and their defaults. The simple states exist once; the complex
// ones exist once per texture stage.
//
// Code sets states only through a render-state buffer (RenderStatesBuffer) or a scoped single
// state (RenderState); both remember the previous value and restore it. The values reach the
// hardware, grouped, at the next flush before a draw. The full types and their short names:
//   RenderStatesBuffer      RenderStatesBufferTemplate.h
//   RenderState             RenderStateTemplate.h
//   RenderStatesCollection  RenderStatesCollectionTemplate.h
//   StatesCache             RenderStatesCache.h (with RenderStatesSetter)
// RenderStatesFwd.h declares all of them for headers that only pass pointers around.
class RenderStates {
public:
    enum State {
        CULLING = 0,
        ZTEST = 1,
        ZWRITE = 2,
        ZCOMPARE = 3,
        ALPHA_TEST = 4,
        ALPHA_COMPARE = 5,
        ALPHA_REFERENCE = 6,
        ALPHA_BLENDING = 7,
        SOURCE_BLEND = 8,
        DESTINATION_BLEND = 9,
        FOG = 10,
        FOG_MODE = 11,
        FOG_COLOR = 12,
        FOG_START = 13,
        FOG_END = 14,
        DEPTHBIAS = 15,
        DITHERING = 16,
        POINT_SIZE = 17,
        COLOR_WRITE = 18,
        ALPHA_WRITE = 19,
        LIGHTING = 20,
        AMBIENT = 21,
        // Per texture stage from here on.
        TEXTURE = 22,
        COMBINER_COLOROP = 23,
        COMBINER_COLORARG1 = 24,
        COMBINER_COLORARG2 = 25,
        COMBINER_ALPHAOP = 26,
        COMBINER_ALPHAARG1 = 27,
        COMBINER_ALPHAARG2 = 28,
        COMBINER_CONSTANT = 29,
        COMBINER_TEXCOORDSOURCE = 30,
        COMBINER_TRANSFORM = 31,
        SAMPLER_MINFILTER = 32,
        SAMPLER_MAGFILTER = 33,
        SAMPLER_MIPFILTER = 34,
        SAMPLER_MAXANISOTROPY = 35,
        SAMPLER_ADDRESSU = 36,
        SAMPLER_ADDRESSV = 37,
    };
    static constexpr int SIMPLE_COUNT = 22;
    static constexpr int COMPLEX_COUNT = 16;
    static constexpr int STATE_COUNT = 38;
    static constexpr int STAGE_COUNT = 8;
    // Cache entries: the simple states, then each stage's complex states.
    static constexpr int ENTRY_COUNT = SIMPLE_COUNT + COMPLEX_COUNT * STAGE_COUNT;

    // Groups of states the hardware takes in one call; a flush applies each changed group once.
    enum Group {
        GROUP_DEPTH = 0,
        GROUP_ALPHA_TEST = 1,
        GROUP_BLENDING = 2,
        GROUP_FOG = 3,
        // Lighting and the order of the texture stages.
        GROUP_LIGHTING = 4,
        // Per stage s: GROUP_STAGE_FIRST + GROUP_STAGE_STRIDE * s + one of the offsets.
        GROUP_STAGE_FIRST = 5,
    };
    static constexpr int GROUP_STAGE_STRIDE = 4;
    static constexpr int GROUP_OFFSET_COLOR_COMBINER = 0;
    static constexpr int GROUP_OFFSET_ALPHA_COMBINER = 1;
    static constexpr int GROUP_OFFSET_TEXCOORD = 2;
    static constexpr int GROUP_OFFSET_SAMPLER = 3;
    static constexpr int GROUP_COUNT = GROUP_STAGE_FIRST + GROUP_STAGE_STRIDE * STAGE_COUNT;

    static constexpr int StageGroup(int stage, int offset) {
        return GROUP_STAGE_FIRST + GROUP_STAGE_STRIDE * stage + offset;
    }
    static constexpr bool IsComplex(int state) { return state >= SIMPLE_COUNT && state < STATE_COUNT; }

    // The hardware's compare functions have the same numbers.
    enum Compare {
        COMPARE_NEVER = 0,
        COMPARE_LESS = 1,
        COMPARE_EQUAL = 2,
        COMPARE_LESSEQUAL = 3,
        COMPARE_GREATER = 4,
        COMPARE_NOTEQUAL = 5,
        COMPARE_GREATEREQUAL = 6,
        COMPARE_ALWAYS = 7,
    };
    // The hardware's blend factors, in which source and destination colour share a number.
    enum Blend {
        BLEND_ZERO = 0,
        BLEND_ONE = 1,
        BLEND_SOURCECOLOR = 2,
        BLEND_INVSOURCECOLOR = 3,
        BLEND_SOURCEALPHA = 4,
        BLEND_INVSOURCEALPHA = 5,
        BLEND_DESTINATIONALPHA = 6,
        BLEND_INVDESTINATIONALPHA = 7,
        BLEND_DESTINATIONCOLOR = 2,
        BLEND_INVDESTINATIONCOLOR = 3,
    };
    enum CombinerOperation {
        COMBINEROP_DISABLE = 0,
        COMBINEROP_SELECTARG1 = 1,
        COMBINEROP_SELECTARG2 = 2,
        COMBINEROP_MODULATE = 3,
        COMBINEROP_MODULATE_2X = 4,
        COMBINEROP_MODULATE_4X = 5,
        COMBINEROP_ADD = 6,
        COMBINEROP_ADD_SIGNED = 7,
        COMBINEROP_SUBTRACT = 8,
        COMBINEROP_BLENDCOLORALPHA = 9,
        COMBINEROP_BLENDTEXTUREALPHA = 10,
        COMBINEROP_BLENDCURRENTALPHA = 11,
    };
    enum CombinerArgument {
        COMBINERARG_CURRENT = 0,
        COMBINERARG_COLOR = 1,
        COMBINERARG_COLOR1 = 1,
        COMBINERARG_COLOR2 = 2,
        COMBINERARG_TEXTURE = 3,
        COMBINERARG_CONSTANT = 4,
    };
    enum SamplerFilter {
        FILTER_POINT = 0,
        FILTER_LINEAR = 1,
        FILTER_NONE = 2,
    };
    // The hardware's wrap modes have the same numbers.
    enum Address {
        ADDRESS_CLAMP = 0,
        ADDRESS_WRAP = 1,
        ADDRESS_MIRROR = 2,
    };

    // Writes every default through the cache and forces them all onto the hardware
    // (RenderStatesCache::InitDefaults runs it once the entries are named).
    static void InitDefaults();
    template <class Cache>
    static void InitDefaults();
};

template <class Cache>
void RenderStates::InitDefaults() {
    Cache::Set(CULLING, 2, 0);
    Cache::Set(ZTEST, 1, 0);
    Cache::Set(ZWRITE, 1, 0);
    Cache::Set(ZCOMPARE, int(COMPARE_LESSEQUAL), 0);
    Cache::Set(ALPHA_TEST, 0, 0);
    Cache::Set(ALPHA_COMPARE, int(COMPARE_GREATEREQUAL), 0);
    Cache::Set(ALPHA_REFERENCE, 128, 0);
    Cache::Set(ALPHA_BLENDING, 1, 0);
    Cache::Set(SOURCE_BLEND, int(BLEND_SOURCEALPHA), 0);
    Cache::Set(DESTINATION_BLEND, int(BLEND_INVSOURCEALPHA), 0);
    Cache::Set(FOG, 0, 0);
    // GX_FOG_LIN.
    Cache::Set(FOG_MODE, 2, 0);
    Cache::Set(FOG_COLOR, Color(1.0f, 1.0f, 1.0f, 1.0f), 0);
    Cache::Set(FOG_START, 10.0f, 0);
    Cache::Set(FOG_END, 100.0f, 0);
    Cache::Set(DEPTHBIAS, 0.0f, 0);
    Cache::Set(DITHERING, 0, 0);
    Cache::Set(POINT_SIZE, 1.0f, 0);
    Cache::Set(COLOR_WRITE, 1, 0);
    Cache::Set(ALPHA_WRITE, 0, 0);
    Cache::Set(LIGHTING, 0, 0);
    Cache::Set(AMBIENT, Color(0.0f, 0.0f, 0.0f, 0.0f), 0);

    for (int s = 0; s < STAGE_COUNT; ++s) {
        const unsigned char stage = static_cast<unsigned char>(s);
        Cache::Set(TEXTURE, static_cast<Texture*>(nullptr), stage);
        Cache::Set(COMBINER_COLOROP, int(COMBINEROP_DISABLE), stage);
        Cache::Set(COMBINER_COLORARG1, int(COMBINERARG_CURRENT), stage);
        Cache::Set(COMBINER_COLORARG2, int(COMBINERARG_CURRENT), stage);
        Cache::Set(COMBINER_ALPHAOP, int(COMBINEROP_DISABLE), stage);
        Cache::Set(COMBINER_ALPHAARG1, int(COMBINERARG_CURRENT), stage);
        Cache::Set(COMBINER_ALPHAARG2, int(COMBINERARG_CURRENT), stage);
        Cache::Set(COMBINER_CONSTANT, Color(1.0f, 1.0f, 1.0f, 1.0f), stage);
        Cache::Set(COMBINER_TEXCOORDSOURCE, s, stage);
        Cache::Set(COMBINER_TRANSFORM, 0, stage);
        Cache::Set(SAMPLER_MINFILTER, int(FILTER_LINEAR), stage);
        Cache::Set(SAMPLER_MAGFILTER, int(FILTER_LINEAR), stage);
        Cache::Set(SAMPLER_MIPFILTER, int(FILTER_LINEAR), stage);
        Cache::Set(SAMPLER_MAXANISOTROPY, 1, stage);
        Cache::Set(SAMPLER_ADDRESSU, int(ADDRESS_WRAP), stage);
        Cache::Set(SAMPLER_ADDRESSV, int(ADDRESS_WRAP), stage);
    }
    // Stage 0 passes the vertex colour on; every other stage starts disabled.
    Cache::Set(COMBINER_COLOROP, int(COMBINEROP_SELECTARG1), 0);
    Cache::Set(COMBINER_COLORARG1, int(COMBINERARG_COLOR), 0);

    Cache::ForceFlush();
    Cache::ForceFlushTextureStages(STAGE_COUNT);
}
