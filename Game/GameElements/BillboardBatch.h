#pragma once
#include "Game/GameElements/BillboardQuad.h"

#include <array>
#include <cstddef>

class Texture;

// Billboards drawn in runs: billboards with the same picture and depth writing go to the
// graphics stream as one draw, each quad carrying its tint in its vertex colour. A draw, a
// state flush and a matrix upload for every billboard, its tint set as the combiner's constant
// colour, were a large part of the main thread's race frame.
//
// Blended billboards keep their order: only consecutive ones share a draw, and a draw's
// triangles are drawn in order, so they cover each other exactly as one draw each did.
// Opaque ones (alpha-tested against the depth buffer, whose picture no order changes) are
// drawn by picture, each picture's billboards in one draw, in the order the pictures came.
//
// The caller's states are those of the whole pass, with stage 0 taking the tint as its second
// argument (the constant colour, which the batch replaces by the unlit vertex colour); the
// corners are world positions.
class BillboardBatch {
public:
    enum class Order {
        // Blended: drawn in the order added.
        ADDED,
        // Opaque: drawn by picture.
        BY_PICTURE,
    };
    // Billboards held before they are drawn.
    static constexpr size_t kCapacity = 128;
    // Depth writing left as the caller's states have it.
    static constexpr int kDepthAsSet = -1;

    // What the billboards of one draw share: the picture, and depth writing on (1), off (0)
    // or as set.
    struct Look {
        Texture* texture = nullptr;
        int depthWrite = kDepthAsSet;
        bool operator==(const Look&) const = default;
    };

    explicit BillboardBatch(Order order) : order(order) {}
    BillboardBatch(const BillboardBatch&) = delete;
    BillboardBatch& operator=(const BillboardBatch&) = delete;

    // Adds a billboard. In the order added, one of another look first draws those before it.
    void Add(const Look& look, const BillboardQuad& quad);
    // Draws the billboards added so far, one draw for each look (one for each run of a look in
    // the order added); nothing when there are none. Before anything else is drawn that must
    // come after them.
    void Flush();

private:
    // Draws the held billboards of one look: count of them, those of indices first .. end.
    void Draw(const Look& look, size_t first, size_t count);

    const Order order;
    std::array<Look, kCapacity> looks;
    std::array<BillboardQuad, kCapacity> quads;
    std::array<bool, kCapacity> drawn{};
    size_t count = 0;
};
