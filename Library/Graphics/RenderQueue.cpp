#include "Library/Graphics/RenderQueue.h"

void RenderQueue::Clear(int /*flushMask*/) {}
