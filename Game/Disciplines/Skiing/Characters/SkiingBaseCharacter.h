#pragma once
#include "Game/Disciplines/BaseCharacter.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/String.h"

class AnimationGroup;
class AnimationLayer;
class TrackMask;

// The rider of every slope discipline. The rider controller sets where the rider leans, how
// hard it rides and how fast it goes, and calls the action operations; the character eases the
// lean and the speed factor, chains the animations of its actions (a jump's start into its
// middle, a landing or a stand-up back into riding) and scrubs the drive group by the lean.
// The subclasses add their model, library, overlays and the blend of their drive group.
class SkiingBaseCharacter : public BaseCharacter {
public:
    enum State {
        STATE_NONE = 0,
        STATE_START = 1,
        STATE_DRIVE = 2,
        STATE_TRICK = 3,
        STATE_CRASH = 4,
        STATE_STANDUP = 5,
        STATE_JUMP = 6,
        STATE_LANDING = 7,
        STATE_HOP = 8,
        STATE_BOUNCING = 9,
        STATE_DONE = 10,
        STATE_COUNT = 11,
    };
    enum JumpType {
        // A jump the player triggered.
        JUMPTYPE_LARGE_ACTIVE = 0,
        // A jump thrown by a jump trigger of the course.
        JUMPTYPE_LARGE_PASSIVE = 1,
        JUMPTYPE_SMALL = 2,
        JUMPTYPE_COUNT = 3,
    };
    enum CrashType {
        CRASH_FAST = 0,
        CRASH_SLOW = 1,
    };

    // Appended to "jumpStart", "jumpMiddle" and "jumpEnd", by jump type.
    static const char* const jumpSuffixes[JUMPTYPE_COUNT];
    // The push-off from the start and the getting up after a crash: the rider drives on when
    // either has ended.
    static constexpr const char* START_ANIMATION = "rideStart";
    static constexpr const char* STAND_UP_ANIMATION = "reset";
    // The rider's one-shot sounds: variants drawn at random, no more than once in this time.
    static constexpr float SOUND_MIN_INTERVAL = 0.2f;
    // Below this remaining time an animation counts as ended.
    static constexpr float ANIMATION_END_TIME = 0.001f;
    // The countdown that PlayerConfirm holds the start animation ahead of its sync point.
    static constexpr float CONFIRM_LEAD_TIME = 3.0f;

    SkiingBaseCharacter() = default;
    ~SkiingBaseCharacter() override = 0;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void UpdateModelMatrices() override;
    void Render() override;
    void Reset() override;

    virtual void SetSpeedFactor(float factor);
    virtual float GetSpeedFactor() const;
    virtual void SetCurrentSpeed(float speed);
    virtual void SetLeanFactor(float factor);
    virtual float GetLeanFactor() const;
    virtual void Crash(CrashType type);
    virtual void StandUp();
    virtual void Drive();
    virtual void Finish();
    // The race time, negative during the countdown: the start animation reaches its
    // "AccelerateStart" sync point when the race time reaches 0.
    virtual void Start(float raceTime);
    virtual void StartJump(JumpType type);
    virtual void Land();
    virtual void Hop();
    virtual Vector3 GetCenterPosition() const;
    virtual void Reverse() {}
    virtual bool IsReversed() const { return false; }
    virtual void Bounce(float) {}
    virtual void ResetReversed() {}
    // The world matrix (model scale included) of the skeleton's bone of that full name;
    // false, leaving out as it was, when the model has no such bone. Looked up by name on
    // every call: a rider's look can change its model.
    virtual bool FindBoneMatrix(const char* boneName, Matrix4& out) const;

    // Eases current towards target at tightness per second; not clamped, so a step of
    // dt x tightness above 1 overshoots.
    static float InterpolateValue(float target, float current, float tightness, float dt);
    // Holds the start animation at the countdown's beginning, whatever the rider did before.
    void PlayerConfirm();
    // The forearms' world positions; valid after an update found the bones.
    Vector3 GetLeftArmPosition() const;
    Vector3 GetRightArmPosition() const;

    float targetLeanFactor = 0.0f;
    float targetSpeedFactor = 0.0f;
    float currentLeanFactor = 0.0f;
    float currentSpeedFactor = 0.0f;
    float currentSpeed = 0.0f;
    // Lives in the animation library.
    AnimationGroup* driveGroup = nullptr;
    State state = STATE_NONE;
    JumpType jumpType = JUMPTYPE_SMALL;
    String driveGroupName = "Drive";
    float leaningTightness = 2.0f;
    float speedFactorTightness = 2.0f;
    int leftArmBoneIndex = -1;
    int rightArmBoneIndex = -1;

protected:
    // What the drive blend of a rider class needs to know of it.
    struct BlendStyle {
        // Added to the current speed for the overlays' speed.
        float overlaySpeedAddend;
        // Below this current speed no overlay plays.
        float overlaySpeedFloor;
        float overlayFade;
        // How far the lean scrubs the drive group away from its middle.
        float leanScale;
    };
    // How the three-part riders weigh their drive group's parts.
    enum class PartWeights { LINEAR, SHARPENED };
    static constexpr int MAX_OVERLAYS = 3;
    static constexpr float CUSTOMIZATION_OVERLAY_FADE = 0.1f;

    // What the drive cycle below waits for: the start, getting up, the hop and the landing of
    // each jump type. The skier's and the snowboarder's.
    std::vector<String> DriveCycleSequences() const;
    // The common construction of the race riders: the model of the type in the default look,
    // the library registered under its file name, the drive group found.
    void Build(int characterType, const char* library, bool freeStyle = false);
    // The layer the freestyle tricks blend on, added to the rider's model once and found again
    // after a new look: every bone follows it but the root and the camera bone, so a trick never
    // moves the rider or the view. Leaves both null without a model.
    void BuildTrickLayer(AnimationLayer*& layer, TrackMask*& mask) const;
    // Dressing a freestyle rider; the skier's poles are hidden.
    void CustomizeFreeStyle(const CustomizationOptions& options, const char* library, bool hidePoles);
    // Freestyle skiers carry no poles.
    void HidePoles() const;
    // The overlays played over the drive group, by index of the blend's choice.
    void SetOverlays(const char* const* names, int count);
    // The common steps of dressing a race rider: overlays stopped, library reloaded for the
    // new look, then the drive group found again and played.
    void Customize(const CustomizationOptions& options, const char* library);

    // The current event's discipline and competition, when an event is current.
    static bool IsCurrentDiscipline(int discipline);
    static bool IsCurrentCompetition(int competition);
    void PlayRiderSound(const char* name, int variants) const;
    // The active animation has less than ANIMATION_END_TIME left; false while none plays.
    bool ActiveAnimationEnded() const;
    // Plays a jump animation ("jumpStart", ...) with the suffix of the current jump type.
    void PlayJumpAnimation(const char* prefix);
    // The jump animation's name: the prefix with the jump type's suffix.
    static String JumpAnimation(const char* prefix, JumpType type);
    // The library's group of driveGroupName (null when it has none).
    AnimationGroup* FindDriveGroup() const;

    // The drive blend of the skier, the snowboarder and the sled rider (overlays 0, 1, 2 are
    // slow, mid and fast).
    void BlendThreeParts(const BlendStyle& style, PartWeights weights);
    // Sets the drive group's clock by the lean.
    void ScrubDriveGroup(const BlendStyle& style) const;
    float OverlaySpeed(const BlendStyle& style) const;
    // Whether the overlays may run: driving, at least at the floor speed.
    bool OverlaysRun(const BlendStyle& style) const;
    // Plays the overlay of that index at the given speed with the fade and stops the others
    // with it; -1 stops them all.
    void SelectOverlay(int playing, float speed, float fade);
    void StopOverlays(float fade);

    // The bone's world position (GetBoneMatrix without the model's scale).
    Vector3 BonePosition(int boneIndex) const;

private:
    void FindArmBones();
    void ChainAnimations();

    // Kept as strings so that a steady frame's overlay choice allocates nothing.
    String overlays[MAX_OVERLAYS];
    int overlayCount = 0;
};
