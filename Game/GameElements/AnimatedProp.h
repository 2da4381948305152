#pragma once
#include "Game/GameElements/Prop.h"

class AnimationTracker;
class GrannyAnimation;

// A prop that plays one looping animation whose speed wanders with noise, so that rows of
// identical props (flags, trees in the wind) do not move in step.
class AnimatedProp : public Prop {
public:
    static constexpr const char* CLASS_NAME = "AnimatedProp";
    // How fast the noise is walked per second of play.
    static constexpr float NOISE_RATE = 0.01f;

    AnimatedProp();
    ~AnimatedProp() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;

    void CreateAnimation();
    // The animation belongs to the model's file; the prop only forgets it.
    void DestroyAnimation() { animation = nullptr; }
    // The tracker that "AnimationTracker" names (counted from 1), or null.
    AnimationTracker* GetDrivenTracker() const;
    // The speed the noise gives at the current place: never below 0.
    float NoisySpeed() const;

    String animationName;
    int animationId = 0;
    float speed = 1.0f;
    float perlinCounter = 0.0f;
    float variation = 0.0f;
    GrannyAnimation* animation = nullptr;

private:
    void SerializeTrackerChoice(Serializer* serializer);
    void StartDrivenTracker();
};
