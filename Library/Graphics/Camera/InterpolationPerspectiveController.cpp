/*
 * Blends the four projection values with their own easing, which CameraStack resets and times
 * together with the view's, so both advance by the same weight.
 */
#include "Library/Graphics/Camera/InterpolationPerspectiveController.h"

#include "Library/Graphics/Camera/Camera.h"
#include "Library/Math/Math.h"
#include "Library/Serialization/Serializer.h"

namespace {

// The base's own values, which the blend never uses.
constexpr float BASE_FOV = Math::PI * 0.25f;
constexpr float BASE_ASPECT = 1.333f;
constexpr float BASE_NEAR = 2.0f;
constexpr float BASE_FAR = 2000.0f;

// A weight of 0.25 from 1.0 to 2.0 gives 1.25.
float Blend(float from, float to, float weight) {
    return from * (1.0f - weight) + to * weight;
}

}  // namespace

InterpolationPerspectiveController::InterpolationPerspectiveController()
    : PerspectiveController(BASE_FOV, BASE_ASPECT, BASE_NEAR, BASE_FAR) {}

// Writes both endpoint sets and the blend's length. How far the easing has run is not saved.
void InterpolationPerspectiveController::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("InterpolationPerspectiveController", section);
    serializer->Update("Fov from", &paramsFrom.fov);
    serializer->Update("Aspect from", &paramsFrom.aspect);
    serializer->Update("Near from", &paramsFrom.nearClip);
    serializer->Update("Far from", &paramsFrom.farClip);
    serializer->Update("Fov to", &paramsTo.fov);
    serializer->Update("Aspect to", &paramsTo.aspect);
    serializer->Update("Near to", &paramsTo.nearClip);
    serializer->Update("Far to", &paramsTo.farClip);
    serializer->Update("Interpolation time", &easing.interpolationTime);
    serializer->SectionEnd();
}

// Unlike the base Update, this does not read the window size: the aspect comes from the two
// cameras' own values.
void InterpolationPerspectiveController::Update(float deltaTime, Camera* camera) {
    const float weight = easing.Advance(deltaTime);
    camera->projectionMatrix.BuildPerspective(
        Blend(paramsFrom.fov, paramsTo.fov, weight), Blend(paramsFrom.aspect, paramsTo.aspect, weight),
        Blend(paramsFrom.nearClip, paramsTo.nearClip, weight), Blend(paramsFrom.farClip, paramsTo.farClip, weight),
        true);
}

// Replaces all four start values at once. CameraStack calls this every frame of a blend to follow
// the source.
void InterpolationPerspectiveController::SetInterpolationStart(float fov, float aspect, float nearClip,
                                                               float farClip) {
    paramsFrom = {fov, aspect, nearClip, farClip};
}

void InterpolationPerspectiveController::SetInterpolationEnd(float fov, float aspect, float nearClip, float farClip) {
    paramsTo = {fov, aspect, nearClip, farClip};
}
