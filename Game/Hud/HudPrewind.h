#pragma once
#include "Game/Hud/HudItem.h"
#include "Library/Math/Vector2.h"

// The prewind selector of the freestyle disciplines: a dot that the player moves with the
// remote or the balance board inside a rectangle with four spots. Reaching a spot locks that
// choice until the next Reset; the spot the game asks for is marked as the target.
class HudPrewind : public HudItem {
public:
    static constexpr int SPOT_COUNT = 4;
    // A spot locks once the dot is closer than the root of this.
    static constexpr float LOCK_DISTANCE_SQUARED = 40.0f;

    HudPrewind(MenuItem* item, const String& name, bool dynamic);
    ~HudPrewind() override = default;

    // A new start: the dot at its start point, no spot locked or targeted, the spots' plain
    // pictures shown and the HUD's selection cleared.
    void Reset();
    // Moves the dot by the step, while no spot is locked.
    void MovePosition(float dx, float dy);
    // Draws the dot towards a point of the area given from -1 to 1 on each axis (the balance
    // board's lean), while no spot is locked.
    void SetRelativePosition(float x, float y);
    // The spot the player should reach; shows its target mark.
    void SetTarget(int index);
    // The balance board starts the dot in the middle, the remote on a diagonal.
    void SetBalanceBoardActive(bool active);

    MenuItem* prewindDot;
    Vector2 dotAnchor;
    Vector2 center;
    Vector2 bounds;
    Vector2 prewindOffsets[SPOT_COUNT];
    Vector2 currentPosition;
    int targetPrewind = -1;
    int currentPrewind = -1;
    bool balanceBoard = false;
    float balanceBoardSpeed = 0.07f;

private:
    void CalculateStartPosition();
    // Locks the first spot in reach, else keeps the dot inside the area.
    void UpdatePosition();
    void LockSpot(int index);
    void PlaceDot();
    // The spot's item of the kind ("PrewindBgDot", ...), looked up once; null for an index
    // outside the four.
    MenuItem* SpotItem(MenuItem* const (&items)[SPOT_COUNT], int index) const;
    // Selects the item of the HUD menu by its name, the kind with the spot's number.
    static void ForceSelect(const char* kind, int index);

    MenuItem* backgroundDots[SPOT_COUNT];
    MenuItem* highlightDots[SPOT_COUNT];
    MenuItem* targetDots[SPOT_COUNT];
};
