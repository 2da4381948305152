#pragma once
#include "Game/Menu/MenuPopEffect.h"

// Pops an item in and out along the helper's "Blob" curves: scaled between offsetStart and
// offsetTarget, turned and faded by the curves' way in when started and by their way out when
// ended. The game's buttons and panels enter this way.
class MenuBlobEffect : public MenuPopEffect {
public:
    static constexpr const char* CLASS_NAME = "MenuBlobEffect";

    MenuBlobEffect();

    MenuEffect* Clone() const override;

private:
    MenuBlobEffect(const MenuBlobEffect& other) = default;
};
