#include "Game/Hud/HudMap.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Hud/HudMapSettings.h"
#include "Library/File/FileSystem.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Math.h"
#include "Library/Menu/MenuImage.h"

#include <algorithm>

namespace {

// The bounding box of the spline's points after the transform.
void BoundsOf(const EditableSpline& course, const Matrix4& transform, Vector3& low, Vector3& high) {
    low = high = transform * course.GetPoint(0);
    for (unsigned int i = 1; i < course.GetPointCount(); ++i) {
        const Vector3 p = transform * course.GetPoint(i);
        low = Vector3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = Vector3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
}

// The heading from the first point to the last on the ground. A course that ends where it
// starts has none: it keeps the heading that needs no turn rather than one divided by zero.
Vector3 CourseHeading(const EditableSpline& course) {
    Vector3 first = course.GetPoint(0);
    Vector3 last = course.GetPoint(course.GetPointCount() - 1);
    first.y = 0.0f;
    last.y = 0.0f;
    Vector3 heading = last - first;
    if (heading.SquaredLength() <= 0.0f) {
        return Vector3(0.0f, 0.0f, 1.0f);
    }
    heading.Normalize();
    return heading;
}

}  // namespace

HudMap::HudMap(MenuItem* item, const String& name, bool dynamic)
    : HudItem(item, name, dynamic), mapItem(ChildAs<MenuImage>("Map")), playerItem(ChildAs<MenuImage>("Player")) {
    ShowItem(playerItem, false);
    // Where the menu file puts the marker, before the first update moves it.
    if (playerItem != nullptr) {
        playerItemOffset = Vector2(playerItem->rect.rect.x, playerItem->rect.rect.y);
    }
    LoadEventMap();
}

void HudMap::LoadEventMap() {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    if (event == nullptr || mapItem == nullptr) {
        return;
    }
    const char* const competition = DisciplineEvent::StringFromCompetition(event->competitionType);
    const String file = String::Create(MAP_PATH, competition != nullptr ? competition : "", event->event);
    const String path = TextureManager::Instance()->GetDataPath(file.c_str());
    if (!FileSystem::Instance()->FileExists(path.c_str(), true)) {
        return;
    }
    mapItem->ChangeTexture(path, 0);
    ShowItem(playerItem, true);
}

bool HudMap::BuildMapSpace(const EditableSpline& course, Matrix4& mapSpace, Vector3& center, Vector3& dimension,
                           Vector3& ratio) {
    if (course.GetPointCount() < 2) {
        return false;
    }
    Vector3 low;
    Vector3 high;
    BoundsOf(course, Matrix4::IDENTITY, low, high);
    center = (low + high) * 0.5f;

    const float angle = Math::GetYAngleBetweenDirections(Vector3(0.0f, 0.0f, -1.0f), CourseHeading(course));
    const Matrix4 turn = Matrix4::CreateRotationY(angle);
    const Matrix4 centred = Matrix4::CreateTranslation(-center.x, -center.y, -center.z) * turn;
    BoundsOf(course, centred, low, high);
    dimension = high - low;
    const Vector3 middle = (low + high) * 0.5f;

    const float longer = std::max(dimension.x, dimension.z);
    // A course of a single spot has no size to fit: it sits in the middle of the map.
    const float s = longer > 0.0f ? 1.0f / longer : 0.0f;
    ratio = Vector3(1.0f, 0.0f, 1.0f);
    if (longer > 0.0f) {
        if (dimension.x < dimension.z) {
            ratio.x = dimension.x / dimension.z;
        } else {
            ratio.z = dimension.z / dimension.x;
        }
    }
    mapSpace = centred * Matrix4::CreateTranslation(-middle.x, -middle.y, -middle.z) * Matrix4::CreateScale(s, 0.0f, s);
    return true;
}

Matrix4 HudMap::MapToPicture(const Vector3& ratio, const Vector2& scale) {
    const float fill = COURSE_SHARE * MAP_SIZE;
    const float tx = COURSE_SHARE * 0.5f * ratio.x * scale.x + BORDER_SHARE;
    const float tz = COURSE_SHARE * 0.5f * ratio.z * scale.y + BORDER_SHARE;
    return Matrix4::CreateScale(fill * scale.x, 0.0f, -fill * scale.y) *
           Matrix4::CreateTranslation(-MAP_SIZE * tx, 0.0f, MAP_SIZE * tz);
}

void HudMap::Init(EditableSpline* newSpline, HudMapSettings* newSettings, bool middle) {
    spline = newSpline;
    settings = newSettings;
    if (spline == nullptr || !BuildMapSpace(*spline, mapSpace, center, dimension, ratio)) {
        return;
    }
    // The marker's offset is its place in the menu file, not where the last update moved it:
    // a map set up again (a restarted race) keeps its marker on the course.
    playerItemOffset.y = PlaceImages(middle);
    initialized = true;
}

float HudMap::PlaceImages(bool middle) {
    const Align2d::Anchor anchor = middle ? Align2d::ANCHOR_MIDDLE_RIGHT : Align2d::ANCHOR_TOP_RIGHT;
    const float y = middle ? -0.5f * MAP_SIZE * ratio.z : 0.0f;
    for (MenuImage* image : {mapItem, playerItem}) {
        if (image != nullptr) {
            image->alignment.anchor = anchor;
            image->rect.rect.y = y;
        }
    }
    return y;
}

void HudMap::AddMarker(const Vector3& position, const Color& color) {
    markers.push_back(Marker{position, color});
}

bool HudMap::HasCourse() const {
    return spline != nullptr && spline->GetPointCount() >= 2;
}

void HudMap::Update(float) {
    if (!HasCourse() || playerItem == nullptr) {
        return;
    }
    // The discipline always gives its settings; without them the map keeps its full size.
    const Vector2 scale = settings != nullptr ? settings->scale : Vector2(1.0f, 1.0f);
    const Matrix4 toPicture = mapSpace * MapToPicture(ratio, scale);
    const Vector3 p = toPicture * spline->GetPosition(spline->GetClosestPointOnSpline(playerPosition));
    const float size = MARKER_SHARE * MAP_SIZE;
    playerItem->rect.rect = FRect(p.x + playerItemOffset.x - 0.5f * size, p.z + playerItemOffset.y - 0.5f * size,
                                  size, size);
}
