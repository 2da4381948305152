#pragma once
#include "Game/Menu/MenuPopEffect.h"

// Pops a text in and out along the helper's "Text" curves: scaled between offsetStart and
// offsetTarget, turned and faded by the curves' way in when started and by their way out when
// ended. The game's titles and captions enter this way.
class MenuTextEffect : public MenuPopEffect {
public:
    static constexpr const char* CLASS_NAME = "MenuTextEffect";

    MenuTextEffect();

    MenuEffect* Clone() const override;

private:
    MenuTextEffect(const MenuTextEffect& other) = default;
};
