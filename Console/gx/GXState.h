#pragma once
#include "Console/gx/GXColor.h"
#include "Console/gx/GXDrawState.h"
#include "Console/gx/GXEnum.h"
#include "Console/gx/GXSnapshotAllocator.h"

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

    // The position and normal matrices. A draw carries them only when they changed since the
    // last draw that did: the render thread keeps the ones it was sent.
    const GXDrawState::PosMatrices& Matrices() const { return matrices; }
    GXDrawState::PosMatrices& EditMatrices() {
        matricesSent = false;
        return matrices;
    }

    // Everything else a draw carries: vertex description, projection, texture matrices,
    // channels, TEV and pixel state. Every change goes through EditDraw, which drops the
    // snapshot, so that the next draw takes a fresh one; draws in between share it.
    const GXDrawState& Draw() const { return draw; }
    GXDrawState& EditDraw() {
        snapshot.reset();
        return draw;
    }
    // The vertex description (vtxDesc, vtxFormat, arrays) never goes with the snapshot: its
    // changes, which come with nearly every batch, keep it. Immediate vertices are decoded on
    // this side; a display list carries the description's parts that changed since the last
    // list that carried them (DescriptionToSend, ArraysToSend), so the snapshot's copy may lag
    // behind and nothing reads it.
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
    // From recycled host blocks (the render thread lets go of it).
    std::shared_ptr<const GXDrawState> Snapshot() {
        if (!snapshot) {
            snapshot = MakeSnapshot();
        }
        return snapshot;
    }

    // What a draw must carry, given what the draws before it carried; marks it carried. The
    // render thread keeps the last snapshot and matrices it received, so a draw with the same
    // ones carries neither: no copy of the matrices and no reference count traffic between the
    // threads for the snapshot.
    bool SnapshotToSend(std::shared_ptr<const GXDrawState>& out) {
        if (!snapshot) {
            snapshot = MakeSnapshot();
        }
        if (snapshot.get() == sentSnapshot) {
            return false;
        }
        // The render thread holds the last one sent until a newer one arrives, so its address
        // stays taken while it is remembered here.
        sentSnapshot = snapshot.get();
        out = snapshot;
        return true;
    }
    bool MatricesToSend() {
        const bool send = !matricesSent;
        matricesSent = true;
        return send;
    }
    // The render thread no longer holds what was sent (it stopped, or a draw never reached it).
    void ForgetSent() {
        sentSnapshot = nullptr;
        matricesSent = false;
        descriptionSent = false;
        arraysSent = false;
    }

private:
    std::shared_ptr<const GXDrawState> MakeSnapshot() const {
        return std::allocate_shared<const GXDrawState>(GXSnapshotAllocator<GXDrawState>(), draw);
    }

    GXDrawState draw;
    std::shared_ptr<const GXDrawState> snapshot;
    GXDrawState::PosMatrices matrices;
    const GXDrawState* sentSnapshot = nullptr;
    bool matricesSent = false;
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
