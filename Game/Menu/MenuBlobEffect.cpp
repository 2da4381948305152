/*
 * A MenuPopEffect built with the helper's Blob scale, alpha and angle curves.
 */
#include "Game/Menu/MenuBlobEffect.h"

MenuBlobEffect::MenuBlobEffect()
    : MenuPopEffect({CLASS_NAME, MenuHelper::BLOB_SCALE, MenuHelper::BLOB_ALPHA, MenuHelper::BLOB_ANGLE}) {}

MenuEffect* MenuBlobEffect::Clone() const {
    return new MenuBlobEffect(*this);
}
