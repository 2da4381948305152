/*
 * Forwards the chosen frame to the wrapped image; without an image of that class nothing happens.
 */
#include "Game/Hud/HudImage.h"

#include "Library/Menu/MenuImage.h"

HudImage::HudImage(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic), imageItem(ItemAs<MenuImage>()) {}

void HudImage::SetFrame(int frame) {
    if (imageItem != nullptr) {
        imageItem->SetFrame(frame);
    }
}
