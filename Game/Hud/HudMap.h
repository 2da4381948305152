#pragma once
#include "Game/Hud/HudItem.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"

#include <vector>

class EditableSpline;
class HudMapSettings;
class MenuImage;

// The course mini-map of the slope disciplines: the event's map picture with the player's
// marker on it. The course spline is turned so that it runs from start to finish up the map
// and fitted into a square of the map; the discipline writes the player's position every
// frame and the marker follows the nearest point of the course.
class HudMap : public HudItem {
public:
    struct Marker {
        Vector3 position;
        Color color;
    };

    // The map picture's side and the share of it that the course fills, in reference units.
    static constexpr float MAP_SIZE = 256.0f;
    static constexpr float COURSE_SHARE = 0.8f;
    static constexpr float BORDER_SHARE = 0.1f;
    static constexpr float MARKER_SHARE = 0.075f;
    // Where a race's map picture lies: the competition's name and the event's number.
    static constexpr const char* MAP_PATH = "<CP>//Hud//Maps//map_%s_%i.tga";

    HudMap(MenuItem* item, const String& name, bool dynamic);
    ~HudMap() override = default;

    // Takes the course; a spline of fewer than two points leaves the map without one.
    // middle hangs the map from the middle of the screen's right edge instead of its top.
    void Init(EditableSpline* newSpline, HudMapSettings* newSettings, bool middle);
    // Kept, not drawn.
    void AddMarker(const Vector3& position, const Color& color);
    // Places the marker at the course point nearest to playerPosition.
    void Update(float deltaTime) override;

    // The course's own map space: centred, turned so that its first point lies straight
    // before its last along +z, and scaled so that its longer side spans 1. False, changing
    // nothing, for a spline of fewer than two points.
    static bool BuildMapSpace(const EditableSpline& course, Matrix4& mapSpace, Vector3& center, Vector3& dimension,
                              Vector3& ratio);
    // From the map space to the map picture's units (x from its right edge leftwards as
    // negative values, z down from its top), the course filling its square by the scale.
    static Matrix4 MapToPicture(const Vector3& ratio, const Vector2& scale);

    EditableSpline* spline = nullptr;
    Vector3 playerPosition;
    Matrix4 mapSpace = Matrix4::IDENTITY;
    Vector3 center;
    Vector3 dimension;
    Vector3 ratio;
    std::vector<Marker> markers;
    MenuImage* mapItem;
    MenuImage* playerItem;
    Vector2 playerItemOffset;
    HudMapSettings* settings = nullptr;
    bool initialized = false;

private:
    bool HasCourse() const;
    // The current event's map picture, when the disc has one; the marker shows only then.
    void LoadEventMap();
    // Hangs both images from the screen's edge; answers their new y.
    float PlaceImages(bool middle);
};
