#pragma once
#include "Console/gx/GXDrawState.h"

#include <cstddef>

// The part of the draw state a generated program depends on; the rest (matrices, colours,
// registers, references) travels as uniforms. Bytes only, so that the whole record is
// compared and hashed as memory without padding.
struct ShaderKey {
    struct Stage {
        u8 texCoord;
        u8 texMap;
        u8 channel;
        u8 colorIn[4];
        u8 alphaIn[4];
        u8 colorOp[5];
        u8 alphaOp[5];
        u8 kColorSel;
        u8 kAlphaSel;
        u8 rasSwap[4];
        u8 texSwap[4];
    };

    u8 numTexGens;
    u8 numChans;
    u8 numTevStages;
    u8 alphaOp;
    u8 texGenType[GX_MAX_TEXCOORD];
    u8 texGenSrc[GX_MAX_TEXCOORD];
    // Normalised after the matrix; taken through a post-transform matrix.
    u8 texGenNormalize[GX_MAX_TEXCOORD];
    u8 texGenPost[GX_MAX_TEXCOORD];
    // Per channel (colour 0, colour 1, alpha 0, alpha 1): enable, ambient source, material
    // source, diffuse function, light mask.
    u8 channel[4][5];
    u8 alphaComp[2];
    u8 alphaTest;
    u8 fog;
    // Draws a run of draws at once, each vertex with the position and normal matrix of its draw
    // (see GXDrawRun), rather than one draw with one matrix.
    u8 merged;
    Stage stages[GX_MAX_TEVSTAGE];

    // The state blocks a program depends on; the others only feed its uniforms.
    struct Blocks {
        const GXDrawState::TexGens& texGen;
        const GXDrawState::Channels& channels;
        const GXDrawState::Tev& tev;
        const GXDrawState::Pixel& pixel;
    };

    // With withAlphaTest false the key has no alpha test (the depth pass of a draw that
    // tests depth before texturing); merged: the program of a run of draws.
    static ShaderKey From(const Blocks& state, bool withAlphaTest, bool merged = false);
    // Whether the alpha test can fail at all.
    static bool AlphaTestActive(const GXDrawState::Pixel& pixel);

    bool operator==(const ShaderKey& other) const;
    size_t Hash() const;
};
