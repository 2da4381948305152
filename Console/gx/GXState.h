#pragma once
#include "Console/gx/GXBlockSet.h"
#include "Console/gx/GXColor.h"
#include "Console/gx/GXDrawState.h"
#include "Console/gx/GXEnum.h"
#include "Console/gx/GXStateBlock.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

// The CPU side of the graphics library's state machine: what the calls have set, kept on the
// caller's side so that each command carries the state it needs and the render thread never
// reads this record. The game makes its GX calls under its render lock, one thread at a time.
struct GXState {
    struct Rect {
        u32 x = 0;
        u32 y = 0;
        u32 width = 0;
        u32 height = 0;
    };

    // Viewport and scissor, top-left origin as the console has them; kept for the drawing
    // to come.
    float viewport[6] = {0, 0, 0, 0, 0, 1};
    Rect scissor;

    // The clear of a copy and the write masks that gate it.
    GXColor clearColor = {0, 0, 0, 0};
    u32 clearZ = GX_MAX_Z24;
    bool colorUpdate = true;
    bool alphaUpdate = true;
    bool zEnable = true;
    GXCompare zFunc = GX_LEQUAL;
    bool zUpdate = true;

    // The display copy: an EFB rectangle into a frame buffer of the destination's size.
    // A zero-sized source or destination means the whole EFB.
    Rect dispCopySrc;
    u32 dispCopyDstWidth = 0;
    u32 dispCopyDstHeight = 0;
    // 1: the destination's height decides the lines.
    float dispCopyYScale = 1.0f;
    GXPixelFmt pixelFormat = GX_PF_RGB8_Z24;
    GXZFmt16 depthFormat = GX_ZC_LINEAR;

    // The position and normal matrices. A draw carries only the slots loaded since the last
    // draw that carried any: the render thread keeps the ones it was sent. A draw a frame loads
    // a slot or two of the ten, and copying all of them, twice a draw, cost more than the rest
    // of the draw's state.
    const GXDrawState::PosMatrices& Matrices() const { return matrices; }
    float* EditPosMatrix(u32 slot) {
        matricesChanged |= 1u << slot;
        return matrices.pos[slot];
    }
    float* EditNrmMatrix(u32 slot) {
        matricesChanged |= 1u << (GXDrawState::PosMatrices::kNrmBits + slot);
        return matrices.nrm[slot];
    }
    void SetCurrentMatrix(u32 id) {
        matricesChanged |= GXDrawState::PosMatrices::kCurrentBit;
        matrices.current = id;
    }

    // Everything else a draw carries, block by block: each change goes through the edit of
    // its block, so that the next draw compares that block alone with the copy the draws
    // share and copies it only when it differs; the other blocks stay shared.
    const GXDrawState& Draw() const { return draw; }
    GXDrawState::Transform& EditTransform() { return Edit(holders.transform, draw.transform); }
    GXDrawState::TexGens& EditTexGens() { return Edit(holders.texGen, draw.texGen); }
    GXDrawState::Channels& EditChannels() { return Edit(holders.channels, draw.channels); }
    GXDrawState::Lights& EditLights() { return Edit(holders.lights, draw.lights); }
    GXDrawState::Tev& EditTev() { return Edit(holders.tev, draw.tev); }
    GXDrawState::TevColors& EditTevColors() { return Edit(holders.tevColors, draw.tevColors); }
    GXDrawState::Pixel& EditPixel() { return Edit(holders.pixel, draw.pixel); }
    // The whole record at once (restoring a saved one): every block and the vertex
    // description count as changed.
    GXDrawState& EditDraw() {
        Blocks([](auto& block, auto&) { block.Touch(); });
        typesTouched = true;
        formatsTouched = (1u << GX_MAX_VTXFMT) - 1;
        arraysTouched = true;
        return draw;
    }
    // The vertex description (vtxDesc, vtxFormat, arrays) is in no block: its changes come
    // with nearly every batch. Immediate vertices are decoded on this side; a display list
    // carries the description's parts that changed since the last list that carried them
    // (DescriptionToSend, ArraysToSend).
    GXDrawState& EditVertexTypes() {
        typesTouched = true;
        return draw;
    }
    GXDrawState& EditVertexFormat(u32 format) {
        formatsTouched |= 1u << format;
        return draw;
    }
    GXDrawState& EditArrays() {
        arraysTouched = true;
        return draw;
    }
    // Whether a display list must carry the attribute types and formats: they differ from
    // what the last list that carried them brought (which the render thread keeps). Marks them
    // carried. Setting them back to the same values (a vertex unit bound again) sends nothing,
    // and only the parts set since are compared.
    bool DescriptionToSend() {
        if (descriptionSent && !typesTouched && formatsTouched == 0) {
            return false;
        }
        bool send = !descriptionSent;
        if (typesTouched && !std::equal(draw.vtxDesc, draw.vtxDesc + GXDrawState::kAttrCount, sentDesc)) {
            send = true;
        }
        for (u32 formats = formatsTouched; formats != 0 && !send; formats &= formats - 1) {
            const int format = std::countr_zero(formats);
            send = std::memcmp(draw.vtxFormat[format], sentFormat[format], sizeof sentFormat[format]) != 0;
        }
        typesTouched = false;
        formatsTouched = 0;
        if (send) {
            std::copy(draw.vtxDesc, draw.vtxDesc + GXDrawState::kAttrCount, sentDesc);
            std::memcpy(sentFormat, draw.vtxFormat, sizeof sentFormat);
            descriptionSent = true;
        }
        return send;
    }
    // The same for the arrays.
    bool ArraysToSend() {
        if (arraysSent && !arraysTouched) {
            return false;
        }
        bool send = !arraysSent;
        const auto same = [](const GXDrawState::Array& a, const GXDrawState::Array& b) {
            return a.base == b.base && a.stride == b.stride;
        };
        if (arraysTouched && !std::equal(draw.arrays, draw.arrays + GXDrawState::kAttrCount, sentArrays, same)) {
            send = true;
        }
        arraysTouched = false;
        if (send) {
            std::copy(draw.arrays, draw.arrays + GXDrawState::kAttrCount, sentArrays);
            arraysSent = true;
        }
        return send;
    }
    // The copies the draws share now, made for the blocks changed since the last draw.
    GXDrawBlocks Current() {
        GXDrawBlocks current;
        Blocks([](auto& block, auto& values, auto& shared) { shared = block.Current(values); }, current);
        return current;
    }

    // What a draw must carry, given what the draws before it carried; marks it carried. The
    // render thread keeps the last block of each kind and the matrices it received, so a draw
    // carries only the blocks that changed since (no copy, and no reference count traffic
    // between the threads, for the others) and the matrices only when they changed.
    void BlocksToSend(GXDrawBlocks& out) {
        Blocks([](auto& block, auto& values, auto& sent) { block.ToSend(values, sent); }, out);
    }
    // The slots a draw carries (a PosMatrices mask; 0: none).
    u32 MatricesToSend() {
        const u32 send = matricesChanged;
        matricesChanged = 0;
        return send;
    }
    // The render thread no longer holds what was sent (it stopped, or a draw never reached it).
    void ForgetSent() {
        Blocks([](auto& block, auto&) { block.ForgetSent(); });
        matricesChanged = GXDrawState::PosMatrices::kAllSlots;
        descriptionSent = false;
        arraysSent = false;
    }

private:
    template <class Block>
    Block& Edit(GXStateBlock<Block>& block, Block& values) {
        block.Touch();
        return values;
    }
    // Calls visit(holder, values) for each kind of block.
    template <class Visit>
    void Blocks(Visit&& visit) {
        GXBlockSet<GXStateBlock>::Each(visit, holders, draw);
    }
    // The same with the matching block of out: visit(holder, values, block of out).
    template <class Visit>
    void Blocks(Visit&& visit, GXDrawBlocks& out) {
        GXBlockSet<GXStateBlock>::Each(visit, holders, draw, out);
    }

    GXDrawState draw;
    GXBlockSet<GXStateBlock> holders;
    GXDrawState::PosMatrices matrices;
    // The slots loaded since the last draw that carried any; at first, all of them.
    u32 matricesChanged = GXDrawState::PosMatrices::kAllSlots;
    // The attribute types, formats and arrays the last lists carried, and the ones set since.
    bool typesTouched = false;
    u32 formatsTouched = 0;
    bool arraysTouched = false;
    bool descriptionSent = false;
    bool arraysSent = false;
    u32 sentDesc[GXDrawState::kAttrCount] = {};
    GXDrawState::AttrFormat sentFormat[GX_MAX_VTXFMT][GXDrawState::kAttrCount];
    GXDrawState::Array sentArrays[GXDrawState::kAttrCount];
};
