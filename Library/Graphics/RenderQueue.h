#pragma once
#include "Library/Util/Singleton.h"

// Collects the batches of the streamed level geometry during a frame and draws them later,
// opaque ones grouped by technique front to back, then transparent ones back to front. So far
// it is only emptied as a state ends; the items, their sorting and drawing come with the
// streamed level models.
class RenderQueue : public Singleton<RenderQueue> {
public:
    // Mask 1 empties the opaque items, 2 the transparent ones, 0 both, without drawing them;
    // any other mask empties nothing. Nothing queues items yet, so there is nothing to empty.
    void Clear(int flushMask);

private:
    friend class Singleton<RenderQueue>;
    RenderQueue() = default;
};
