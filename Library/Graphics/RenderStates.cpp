/*
 * Binds the plain InitDefaults to the template one, run on StatesCache.
 */
#include "Library/Graphics/RenderStates.h"

#include "Library/Graphics/RenderStatesCache.h"
#include "Library/Graphics/RenderStatesSetter.h"

void RenderStates::InitDefaults() {
    InitDefaults<StatesCache>();
}
