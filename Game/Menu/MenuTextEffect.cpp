/*
 * Ties the pop effect to the helper's three text curves; all of its behaviour is the pop effect's.
 */
#include "Game/Menu/MenuTextEffect.h"

MenuTextEffect::MenuTextEffect()
    : MenuPopEffect({CLASS_NAME, MenuHelper::TEXT_SCALE, MenuHelper::TEXT_ALPHA, MenuHelper::TEXT_ANGLE}) {}

MenuEffect* MenuTextEffect::Clone() const {
    return new MenuTextEffect(*this);
}
