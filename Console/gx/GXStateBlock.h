#pragma once
#include "Console/gx/GXDrawBlocks.h"
#include "Console/gx/GXSnapshotAllocator.h"

#include <cstring>
#include <memory>

// The caller's side of one kind of state block: the copy the draws share, made anew only when
// a call changed the values since (a call that sets them back to what they were makes none),
// and which copy the render thread was sent last. Copies come from recycled host blocks, one
// pool per kind, so a steady frame allocates none.
template <class Block>
class GXStateBlock {
public:
    using Shared = GXDrawBlocks::Shared<Block>;

    // A call may have changed the values: the next draw compares them with the shared copy.
    void Touch() { touched = true; }

    // The copy of values the draws share now.
    const Shared& Current(const Block& values) {
        // Bytes, not members: only a copy the render thread would see no difference in is
        // shared (padding that differs merely costs a copy).
        if (!shared || (touched && std::memcmp(&shared->value, &values, sizeof(Block)) != 0)) {
            shared = std::allocate_shared<const GXVersionedBlock<Block>>(
                GXSnapshotAllocator<GXVersionedBlock<Block>>(), GXVersionedBlock<Block>::NextVersion(), values);
        }
        touched = false;
        return shared;
    }

    // Sets out to the current copy unless the render thread holds it already; marks it sent.
    void ToSend(const Block& values, Shared& out) {
        const Shared& current = Current(values);
        if (current->version == sentVersion) {
            return;
        }
        sentVersion = current->version;
        out = current;
    }

    // The render thread no longer holds what was sent.
    void ForgetSent() { sentVersion = 0; }

private:
    Shared shared;
    bool touched = false;
    u64 sentVersion = 0;
};
