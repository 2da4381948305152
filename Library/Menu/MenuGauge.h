#pragma once
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

#include <vector>

class Texture;

// A display-only bar: the empty and the filled texture split at the current value, the filled
// part growing in one of four directions, with marker images pinned at fixed values (boost
// and power bars of the HUD). The bar graphic may cover only part of the texture's length,
// from barStartsAt to barEndsAt in value units; the value is then mapped into that stretch.
//
// Every part is laid out in the item's own design units and scaled into its aligned
// rectangle, so a bar keeps its proportions on any screen.
class MenuGauge : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuGauge";
    // Far more markers than any bar shows; a file asking for more gets this many.
    static constexpr int MAX_MARKERS = 64;
    // Value bounds from files stay where products with screen lengths cannot overflow.
    static constexpr int MAX_BOUND = 1000000;

    enum Direction : int {
        DIRECTION_RIGHT = 0,
        DIRECTION_LEFT = 1,
        DIRECTION_UP = 2,
        DIRECTION_DOWN = 3,
    };

    struct Marker {
        String textureName;
        Texture* texture = nullptr;
        // In texels; a zero width or height takes the filled texture's when first drawn.
        FRect uvRect;
        // The point of the marker image that sits on the value.
        Vector2 anchor;
        // A fraction of maxValue.
        float value = 0.0f;
    };

    MenuGauge();
    ~MenuGauge() override;

    void Serialize(Serializer* serializer, const char* section) override;
    void LoadAssets() override;
    void UnloadAssets() override;
    void DoUpdate(MenuTraversalState* state) override;
    void DoRender(MenuTraversalState* state) override;

    // Clamped to minValue..maxValue.
    void SetValue(int newValue);
    int GetValue() const { return value; }
    // Drops the marker textures and empties the list.
    void ClearMarkers();
    // New markers are empty; surplus ones are dropped from the end with their textures. Held
    // within MAX_MARKERS.
    void SetMarkerCount(int count);
    int GetMarkerCount() const { return static_cast<int>(markers.size()); }

    // The empty (filled false) or the filled part of the bar at the current value: its
    // rectangle in the item's design units (relative to the item) and its rectangle of texels.
    void Split(bool filled, FRect& part, FRect& texels) const;
    // Where the marker's image goes, in the item's design units: its anchor on its value.
    FRect MarkerRect(const Marker& marker) const;

    int minValue = 0;
    int maxValue = 100;
    float barStartsAt = 0.0f;
    float barEndsAt = 0.0f;
    int direction = DIRECTION_UP;
    String textureName;
    String filledName;
    // Texels of the bar in both textures; a zero width or height takes the filled texture's
    // size when first drawn.
    FRect uvRect;
    std::vector<Marker> markers;

private:
    // The value as it lies on the bar graphic (the remap between barStartsAt and barEndsAt).
    float Remap(float v) const;
    // length × v / maxValue, kept within 0..length. A bar without a range (maxValue 0) is a
    // step: empty below the value 0, full from it on.
    float Share(float length, float v) const;
    // Fills a zero size of a texel rectangle with the filled texture's, stored.
    void CompleteRect(FRect& texels) const;
    // Draws a rectangle of the item's design units with the drawn texture; the texels are
    // counted in texelSpace's size.
    void RenderPart(MenuTraversalState* state, const FRect& part, const FRect& texels, Texture* texelSpace,
                    Texture* drawn) const;
    void RenderMarker(MenuTraversalState* state, Marker& marker) const;
    void DropTextures();

    int value = 70;
    Texture* texture = nullptr;
    Texture* filled = nullptr;
};
