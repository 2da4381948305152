/*
 * Loads a prop's named animation, starts one of its model's animation trackers, and then each
 * frame varies that tracker's speed with Perlin noise. Serialize reads the animation name and
 * rebuilds the animation, then handles the tracker choice, the speed and the variation. Only after
 * all of these are read does it start the tracker, so the tracker begins at the speed just read.
 */
#include "Game/GameElements/AnimatedProp.h"

#include "Game/Assets/AssetManager.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Perlin.h"
#include "Library/Math/Random.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>

AnimatedProp::AnimatedProp() = default;

AnimatedProp::~AnimatedProp() {
    DestroyAnimation();
}

void AnimatedProp::CreateAnimation() {
    if (!animationName.IsEmpty() && model != nullptr) {
        animation = AssetManager::LoadGrannyAnimation(animationName.c_str(), model, nullptr);
    }
}

AnimationTracker* AnimatedProp::GetDrivenTracker() const {
    // animationId counts from 1 and 0 means none: id 3 picks tracker index 2, and any id above the
    // tracker count gives null.
    if (model == nullptr || animationId <= 0 ||
        static_cast<unsigned int>(animationId) > model->GetAnimationTrackerCount()) {
        return nullptr;
    }
    return model->GetAnimationTracker(static_cast<unsigned int>(animationId - 1));
}

float AnimatedProp::NoisySpeed() const {
    // Example: speed 1, variation 2 and noise -0.75 give -0.5, which is clamped to 0.
    return std::max(0.0f, speed + variation * Perlin::noise.PerlinNoise1D(perlinCounter));
}

void AnimatedProp::Update(float deltaTime) {
    Prop::Update(deltaTime);
    // Far props and props with no variation keep the speed they started with, and their place in
    // the noise stays where it is.
    if (GetLod() == LOD_FAR || variation <= 0.0f) {
        return;
    }
    // At 0.01, one hundred seconds of play move one unit along the noise.
    perlinCounter += NOISE_RATE * deltaTime;
    AnimationTracker* const tracker = GetDrivenTracker();
    if (tracker != nullptr && tracker->IsActive()) {
        tracker->SetSpeed(NoisySpeed());
    }
}

void AnimatedProp::SerializeTrackerChoice(Serializer* serializer) {
    if (model != nullptr) {
        // The prompt comes first, then one entry for each tracker in index order, left empty where
        // a tracker is null.
        String choice = "combobox [Select an animation]";
        for (unsigned int i = 0; i < model->GetAnimationTrackerCount(); ++i) {
            const AnimationTracker* const tracker = model->GetAnimationTracker(i);
            choice += "[";
            choice += tracker != nullptr ? tracker->GetName() : "";
            choice += "]";
        }
        serializer->Hint(choice.c_str(), "");
    }
    serializer->Update("AnimationTracker", &animationId);
}

void AnimatedProp::StartDrivenTracker() {
    AnimationTracker* const tracker = GetDrivenTracker();
    if (tracker == nullptr) {
        return;
    }
    // A tracker that is already running keeps its weight, loop count and speed.
    if (!tracker->IsActive()) {
        tracker->SetWeight(1.0f);
        tracker->SetLoopCount(0);
        tracker->SetSpeed(speed);
        tracker->Start(0.0f);
    }
    // Each prop starts at its own place in the noise.
    perlinCounter = Random::Unit();
    // A zero-time update and new bounding volumes follow the start, so both reflect the tracker
    // before the first frame.
    Prop::Update(0.0f);
    CalculateBoundingVolumes();
}

void AnimatedProp::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    Prop::Serialize(serializer, name);
    serializer->Section("Animation", name);
    serializer->Hint("filename", "");
    serializer->Update("animationName", animationName);
    if (serializer->IsReading()) {
        // With an empty name or no model, the animation stays null.
        DestroyAnimation();
        CreateAnimation();
    }
    SerializeTrackerChoice(serializer);
    serializer->Update("AnimationSpeed", &speed);
    serializer->Update("SpeedVariation", &variation);
    if (serializer->IsReading()) {
        StartDrivenTracker();
    }
    serializer->SectionEnd();
    serializer->SectionEnd();
}
