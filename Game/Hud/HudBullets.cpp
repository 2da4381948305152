/*
 * Keeps the five bullet images in step with the rounds left: SetValue picks a frame for each image
 * from the count. An image missing from the menu is skipped.
 */
#include "Game/Hud/HudBullets.h"

#include "Library/Menu/MenuImage.h"

#include <algorithm>
#include <cstdio>

HudBullets::HudBullets(MenuItem* item, const String& name, bool dynamic) : HudItem(item, name, dynamic) {
    for (unsigned int i = 0; i < BULLET_COUNT; ++i) {
        char childName[16];
        // Looks up the children "Bullet0" to "Bullet4".
        std::snprintf(childName, sizeof(childName), "Bullet%u", i);
        images[i] = ChildAs<MenuImage>(childName);
    }
    // Starts with no rounds left, so every image shows the spent frame.
    SetValue(0);
}

void HudBullets::SetValue(unsigned int count) {
    bullets = std::min(count, BULLET_COUNT);
    // E.g. 3 rounds give next = 2: images 0 and 1 are spent, image 2 is next to fire, and 3 and 4
    // are loaded. 0 rounds give next = 5, so all are spent.
    const unsigned int next = BULLET_COUNT - bullets;
    for (unsigned int i = 0; i < BULLET_COUNT; ++i) {
        if (images[i] == nullptr) {
            continue;
        }
        const int frame = i < next ? FRAME_SPENT : (i == next ? FRAME_NEXT : FRAME_LOADED);
        // An image with fewer frames shows its last.
        images[i]->SetFrame(std::max(0, std::min(frame, images[i]->GetFrameCount() - 1)));
    }
}
