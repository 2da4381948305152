#pragma once
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuItem.h"

// Where a whole run's pointer must rest to be on an item where the game drew it: the middle of
// the item's drawn rectangle (its screenRect, kept while calculateScreenRect is set), as a
// pointer place of the scripts and the live hands (-1..1 across the picture, from its middle).
// The remote's aim spans the render target, whose pixels the drawn rectangles are in.
class DrawnSpot {
public:
    // False while the item has not been drawn since it asked for its rectangle.
    static bool Of(const MenuItem& item, Vector2& pointer) {
        const RenderTarget* const target = GraphicsManager::Instance()->GetRenderTarget();
        if (target == nullptr || !item.wasScreenRectCalculated) {
            return false;
        }
        const FRect& drawn = item.screenRect;
        pointer = Vector2(2.0f * (drawn.x + 0.5f * drawn.width) / static_cast<float>(target->GetWidth()) - 1.0f,
                          2.0f * (drawn.y + 0.5f * drawn.height) / static_cast<float>(target->GetHeight()) - 1.0f);
        return true;
    }
};
