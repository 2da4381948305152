/*
 * Computes the blend weight from easing.Advance, then builds the blended camera's view from a
 * slerped orientation and a linearly mixed eye position.
 */
#include "Library/Graphics/Camera/InterpolationController.h"

#include "Library/Graphics/Camera/Camera.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

void InterpolationController::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("InterpolationController", section);
    serializer->Update("Quaternion from", &quatFrom);
    serializer->Update("Translation from", &translationFrom);
    serializer->Update("Quaternion to", &quatTo);
    serializer->Update("Translation to", &translationTo);
    serializer->Update("Interpolation time", &easing.interpolationTime);
    serializer->SectionEnd();
}

void InterpolationController::Update(float deltaTime, Camera* camera) {
    const float weight = easing.Advance(deltaTime);
    // At weight 0.5, an eye going from (0,0,0) to (10,0,0) sits at (5,0,0), and the orientation is
    // halfway along the arc.
    const Quaternion orientation = quatFrom.Slerp(quatTo, weight);
    const Vector3 eye = translationFrom * (1.0f - weight) + translationTo * weight;
    Matrix4 view;
    // The look and up directions are the blended orientation applied to the Z and Y axes.
    view.BuildLookDir(eye, orientation.Rotate(Vector3::Z_AXIS), orientation.Rotate(Vector3::Y_AXIS));
    camera->SetViewMatrix(view);
}

// Keeps only the rotation, as a quaternion, and the translation of the matrix.
void InterpolationController::SetInterpolationStart(const Matrix4& transformation) {
    quatFrom = Quaternion(transformation.GetRotation());
    translationFrom = transformation.GetTranslation();
}

void InterpolationController::SetInterpolationEnd(const Matrix4& transformation) {
    quatTo = Quaternion(transformation.GetRotation());
    translationTo = transformation.GetTranslation();
}
