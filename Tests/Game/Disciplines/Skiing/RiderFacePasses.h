#pragma once
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Tests/Support/PassCounter.h"

// Counts passes of the face technique alone: only a drawn figure's head asks for it, once per
// draw, so the count says how often a frame drew the rider.
inline Technique* BuildRiderFaceCounter(TechniqueManager::TechniqueType type) {
    return type == TechniqueManager::TT_FACE ? new PassCounter() : nullptr;
}

// The heads drawn by one frame of a slope discipline: the element containers' passes, then the
// state's own drawing of its rider controller.
template <typename Controller>
int RiderHeadsInOneFrame(Controller& drawn) {
    PassCounter::passes = 0;
    GameElementContainer::Instance()->RenderOpaque();
    GameElementContainer::Instance()->RenderTransparent();
    drawn.Render();
    return PassCounter::passes;
}
