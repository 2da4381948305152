#pragma once
#include "Library/GameElements/GameElementContainer.h"
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"

// Passes of the face technique: only a drawn figure's head asks for it, once per draw, so the
// count says how often a frame drew the rider.
inline int riderFacePasses = 0;

class RiderFacePassCounter : public Technique {
public:
    RiderFacePassCounter() : Technique(1) {}
    bool Pass(unsigned int, RenderStatesBuffer*) override {
        ++riderFacePasses;
        return true;
    }
};

inline Technique* BuildRiderFaceCounter(TechniqueManager::TechniqueType type) {
    return type == TechniqueManager::TT_FACE ? new RiderFacePassCounter() : nullptr;
}

// The heads drawn by one frame of a slope discipline: the element containers' passes, then the
// state's own drawing of its rider controller.
template <typename Controller>
int RiderHeadsInOneFrame(Controller& drawn) {
    riderFacePasses = 0;
    GameElementContainer::Instance()->RenderOpaque();
    GameElementContainer::Instance()->RenderTransparent();
    drawn.Render();
    return riderFacePasses;
}
