/*
 * Moves the prewind dot over the HUD item and locks it onto a spot. The constructor looks up the
 * dot and each spot's three items by name, takes each spot's place from the centre of its
 * background item, and ends with Reset. MovePosition and SetRelativePosition both shift
 * currentPosition and go through UpdatePosition. UpdatePosition either locks the first spot in
 * reach through LockSpot, or clamps the dot and moves its item with PlaceDot. Once a spot is
 * locked, currentPrewind is 0 or more and both movers return at once until Reset sets it back to
 * -1.
 */
#include "Game/Hud/HudPrewind.h"

#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"

#include <cstdio>

namespace {

constexpr const char* HUD_MENU = "gamehud";
constexpr const char* BACKGROUND_DOT = "PrewindBgDot";
constexpr const char* HIGHLIGHT_DOT = "PrewindHighlightDot";
constexpr const char* TARGET_DOT = "PrewindTargetDot";
// Room for the longest kind and any int.
constexpr int NAME_SIZE = 48;

// A null item gives a zero size, so a missing dot or HUD item leaves the anchor, centre or bounds
// at zero instead of failing.
Vector2 SizeOf(const MenuItem* item) {
    return item != nullptr ? Vector2(item->rect.rect.width, item->rect.rect.height) : Vector2();
}

// Unlike SizeOf, this reads the item directly and needs it non-null; the constructor checks before
// calling it.
Vector2 CentreOf(const MenuItem* item) {
    return Vector2(item->rect.rect.x, item->rect.rect.y) + SizeOf(item) * 0.5f;
}

Menu* HudMenu() {
    return MenuManager::Instance()->GetMenu(HUD_MENU, false);
}

}  // namespace

HudPrewind::HudPrewind(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic), prewindDot(ChildAs<MenuItem>("PrewindDot")) {
    char childName[NAME_SIZE];
    for (int i = 0; i < SPOT_COUNT; ++i) {
        std::snprintf(childName, sizeof(childName), "%s%i", BACKGROUND_DOT, i);
        backgroundDots[i] = ChildAs<MenuItem>(childName);
        std::snprintf(childName, sizeof(childName), "%s%i", HIGHLIGHT_DOT, i);
        highlightDots[i] = ChildAs<MenuItem>(childName);
        std::snprintf(childName, sizeof(childName), "%s%i", TARGET_DOT, i);
        targetDots[i] = ChildAs<MenuItem>(childName);
        // A missing background item leaves a zero offset, which UpdatePosition never checks
        // because it skips that spot.
        prewindOffsets[i] = backgroundDots[i] != nullptr ? CentreOf(backgroundDots[i]) : Vector2();
    }
    const Vector2 dotSize = SizeOf(prewindDot);
    // Worked example: an item of 200 by 100 with a 20 by 20 dot gives an anchor of 10,10, a centre
    // of 100,50 and bounds of 180,80. The dot's centre then ranges over 10..190 by 10..90.
    dotAnchor = dotSize * 0.5f;
    center = SizeOf(item) * 0.5f;
    bounds = SizeOf(item) - dotSize;
    // Reset reads center, bounds and dotAnchor, so it must come after they are set.
    Reset();
}

// The range check lets callers pass targetPrewind while it is still -1.
MenuItem* HudPrewind::SpotItem(MenuItem* const (&items)[SPOT_COUNT], int index) const {
    return index >= 0 && index < SPOT_COUNT ? items[index] : nullptr;
}

// Builds a name such as "PrewindTargetDot2", then does nothing if the HUD menu is not found.
void HudPrewind::ForceSelect(const char* kind, int index) {
    Menu* const hud = HudMenu();
    if (hud == nullptr) {
        return;
    }
    char itemName[NAME_SIZE];
    std::snprintf(itemName, sizeof(itemName), "%s%i", kind, index);
    hud->ForceSelect(itemName, false);
}

void HudPrewind::CalculateStartPosition() {
    if (balanceBoard) {
        currentPosition = center;
        return;
    }
    // Anywhere on one of the two diagonals of the area the dot may move in.
    const bool falling = Random::Int(2) == 0;
    const float along = Random::Unit();
    // With the example numbers, the first diagonal runs from 10,10 to 190,90 and the second from
    // 190,10 to 10,90; along picks the point between its ends.
    const Vector2 from = falling ? dotAnchor : Vector2(bounds.x + dotAnchor.x, dotAnchor.y);
    const Vector2 to = falling ? bounds + dotAnchor : Vector2(dotAnchor.x, bounds.y + dotAnchor.y);
    currentPosition = from + (to - from) * along;
}

void HudPrewind::Reset() {
    CalculateStartPosition();
    targetPrewind = -1;
    currentPrewind = -1;
    for (int i = 0; i < SPOT_COUNT; ++i) {
        ShowItem(highlightDots[i], false);
        ShowItem(targetDots[i], false);
        ShowItem(backgroundDots[i], true);
    }
    PlaceDot();
    ShowItem(prewindDot, true);
    if (Menu* const hud = HudMenu()) {
        hud->DeselectAll();
    }
}

void HudPrewind::SetTarget(int index) {
    targetPrewind = index;
    // An index outside 0..3 still sets targetPrewind but shows no mark.
    ShowItem(SpotItem(targetDots, index), true);
}

void HudPrewind::SetBalanceBoardActive(bool active) {
    balanceBoard = active;
    CalculateStartPosition();
}

void HudPrewind::MovePosition(float dx, float dy) {
    // A zero step skips the spot check and the clamp as well as the move.
    if (currentPrewind >= 0 || (dx == 0.0f && dy == 0.0f)) {
        return;
    }
    currentPosition += Vector2(dx, dy);
    UpdatePosition();
}

void HudPrewind::SetRelativePosition(float x, float y) {
    if (currentPrewind >= 0) {
        return;
    }
    // Worked example, with centre 100,50 and bounds 180,80: x = 1 gives a goal x of 190, the right
    // end of the dot's range. Each call covers balanceBoardSpeed of the remaining distance, so the
    // dot glides toward the lean rather than jumping.
    const Vector2 goal = center + bounds * Vector2(x, y) * 0.5f;
    currentPosition += (goal - currentPosition) * balanceBoardSpeed;
    UpdatePosition();
}

void HudPrewind::UpdatePosition() {
    // Spots are tested in index order, so when two are in reach the lower index locks; the reach
    // is about 6.3 units.
    for (int i = 0; i < SPOT_COUNT; ++i) {
        // A spot the menu file lacks has no place to reach.
        if (backgroundDots[i] != nullptr && (prewindOffsets[i] - currentPosition).GetSquaredLength() < LOCK_DISTANCE_SQUARED) {
            LockSpot(i);
            return;
        }
    }
    // Clamping the centre between the anchor and bounds plus the anchor keeps the whole dot inside
    // the item.
    currentPosition.x = Math::Clamp(currentPosition.x, dotAnchor.x, bounds.x + dotAnchor.x);
    currentPosition.y = Math::Clamp(currentPosition.y, dotAnchor.y, bounds.y + dotAnchor.y);
    PlaceDot();
}

// Hides the moving dot and snaps the position onto the spot. A spot other than the target shows
// and selects its highlight and hides the target's mark. Reaching the target selects its target
// item and leaves its mark shown.
void HudPrewind::LockSpot(int index) {
    currentPrewind = index;
    ShowItem(prewindDot, false);
    currentPosition = prewindOffsets[index];
    if (index != targetPrewind) {
        ShowItem(highlightDots[index], true);
        if (highlightDots[index] != nullptr) {
            ForceSelect(HIGHLIGHT_DOT, index);
        }
        ShowItem(SpotItem(targetDots, targetPrewind), false);
        return;
    }
    if (targetDots[index] != nullptr) {
        ForceSelect(TARGET_DOT, index);
    }
}

// Turns the centre position into the item's top-left corner by taking off the anchor.
void HudPrewind::PlaceDot() {
    if (prewindDot != nullptr) {
        prewindDot->rect.rect.x = currentPosition.x - dotAnchor.x;
        prewindDot->rect.rect.y = currentPosition.y - dotAnchor.y;
    }
}
