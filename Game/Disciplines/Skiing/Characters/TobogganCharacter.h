#pragma once
#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"

// The tube rider of the tube race: it neither jumps nor hops, bounces off obstacles and can
// ride backwards, turning the tube about at 360 degrees a second.
class TobogganCharacter : public SkiingBaseCharacter {
public:
    static constexpr const char* LIBRARY = "<CP>\\Characters\\Libraries\\Toboggan.xml";
    // Degrees a second the tube turns about.
    static constexpr float TURN_RATE = 360.0f;
    static constexpr float REVERSED_ANGLE = 180.0f;

    TobogganCharacter();
    ~TobogganCharacter() override = default;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;
    void Reset() override;
    void SetCustomizationOptions(const CustomizationOptions& options) override;
    std::vector<String> SequencesToMoveOn() const override;
    // Includes the tube's turn.
    void GetBoneMatrix(int boneIndex, Matrix4& outMatrix, bool useScale) const override;

    void Reverse() override { isReversed = !isReversed; }
    bool IsReversed() const override { return isReversed; }
    // The turn is undone at once.
    void ResetReversed() override;
    void Bounce(float) override;
    void Crash(CrashType) override;
    void StartJump(JumpType) override {}
    void Hop() override {}
    void Land() override;

    bool isReversed = false;
    // Degrees about y.
    float currentAngle = 0.0f;

private:
    void Turn(float deltaTime);
    void UpdatePose();
    Matrix4 TurnMatrix() const;
};
