/*
 * Wraps an optional model. Each placement call goes to the model when one is loaded, and otherwise
 * to the bird's own placement matrix. Animation calls do nothing when there is no model or no
 * tracker. Loads are counted in the props allocation group.
 */
#include "Game/GameElements/Boid.h"

#include "Game/Assets/AssetManager.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/FogHorizon.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Quaternion.h"
#include "Library/Platform/MemoryLayer.h"

Boid::Boid(const String& modelName, const String& animationName) {
    // Every allocation made while loading the model and animation falls in this group until
    // EndAllocGroup.
    BeginAllocGroup(ALLOCGROUP_PROPS_GEOMETRY_TEXTURES);
    if (!modelName.IsEmpty()) {
        model = AssetManager::CreateGrannyModel(modelName.c_str(), nullptr, false, nullptr);
    }
    // An animation is loaded only onto a model; without one, the bird stays still.
    if (!animationName.IsEmpty() && model != nullptr) {
        animation = AssetManager::LoadGrannyAnimation(animationName.c_str(), model, nullptr);
        // Tracker 0 is the one that StartAnimation and IsAnimating use later.
        if (AnimationTracker* const tracker = model->GetAnimationTracker(0u)) {
            tracker->SetWeight(1.0f);
            tracker->SetLoopCount(0);
            tracker->SetSpeed(1.0f);
        }
    }
    EndAllocGroup();
}

Boid::~Boid() {
    // Only the model is owned; the animation pointer is not deleted here.
    delete model;
}

void Boid::StartAnimation() {
    if (model == nullptr || model->GetAnimationTrackerCount() == 0) {
        return;
    }
    if (AnimationTracker* const tracker = model->GetAnimationTracker(0u)) {
        // Starts from time 0, so a running animation starts over.
        tracker->Start(0.0f);
    }
}

bool Boid::IsAnimating() const {
    if (model == nullptr || model->GetAnimationTrackerCount() == 0) {
        return false;
    }
    const AnimationTracker* const tracker = model->GetAnimationTracker(0u);
    // A tracker that is inactive or finished counts as idle, so StartFlapping may start it again.
    return tracker != nullptr && tracker->IsActive() && !tracker->IsFinished();
}

void Boid::Update(float deltaTime) {
    if (model != nullptr) {
        model->Update(deltaTime);
    }
}

bool Boid::HiddenBy(const FogHorizon& horizon) const {
    // A bird without a model counts as hidden, so the render pass skips it.
    return model == nullptr || horizon.Hides(model->GetWorldBoundingSphere());
}

void Boid::Render() {
    if (model != nullptr) {
        model->Render();
    }
}

const Matrix4& Boid::GetMatrix() const {
    // Returns a reference into the model or into the bird's own placement, whichever holds the
    // matrix.
    return model != nullptr ? model->GetMatrix() : placement;
}

void Boid::SetMatrix(const Matrix4& newMatrix) {
    if (model != nullptr) {
        model->SetMatrix(newMatrix);
    } else {
        placement = newMatrix;
    }
}

Vector3 Boid::GetPosition() const {
    return model != nullptr ? model->GetPosition() : placement.GetTranslation();
}

void Boid::SetPosition(const Vector3& position) {
    if (model != nullptr) {
        model->SetPosition(position);
    } else {
        placement.SetTranslation(position.x, position.y, position.z);
    }
}

void Boid::SetRotation(const Matrix3& rotation) {
    if (model != nullptr) {
        // The model takes its rotation as a quaternion made from the matrix.
        model->SetRotation(Quaternion(rotation));
    } else {
        placement.SetRotation(rotation);
    }
}
