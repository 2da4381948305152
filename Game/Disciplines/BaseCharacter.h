#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Util/String.h"

#include <vector>

class AnimationLibrary;
class AnimationSequence;
class Animation;
class CharacterModel;
class CustomizationOptions;
class GrannyModel;
class Matrix4;
class Serializer;

// The base of every animated discipline character (skier, snowboarder, sledder, bobsledder,
// curler, biathlete): the character's model, the animation library it plays from by the name
// the subclass registers it under, and three render settings: a depth-biased projection
// against z-fighting with the ground, its amount, and a uniform scale that applies to the
// drawn model and to bone matrices but never to the element's own matrix.
class BaseCharacter : public GameElement {
public:
    // Bones of the characters' skeletons are named after their rig.
    static constexpr const char* BONE_NAME_PATTERN = "bindRig1:%s";

    BaseCharacter();
    // Deletes the model and takes the library out of the animation system.
    ~BaseCharacter() override;

    // Only this class's section: the subclasses write their own around it.
    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void UpdateModelMatrices() override;
    void Render() override;
    GrannyModel* GetModel() override;

    virtual void PlayAnimation(const String& name);
    virtual void ForceAnimation(const String& name);
    virtual void SetCustomizationOptions(const CustomizationOptions&) {}
    // The sequences of its library whose end the rider waits for before it moves on: without
    // one of them it stops for good. None for a rider that never waits.
    virtual std::vector<String> SequencesToMoveOn() const { return {}; }
    // The posed bone in world space: bone x scale(scaleFactor) x (useScale: the model's own
    // scale) x the model's world matrix. Untouched without a model.
    virtual void GetBoneMatrix(int boneIndex, Matrix4& outMatrix, bool useScale) const;

    // Registers the library under animLibName for this character's model.
    void SetAnimationLibrary(const String& fileName);
    void RemoveAnimationLibrary();
    void StopAnimation();
    void PlayOverlayAnimation(const String& name, float easeIn);
    void StopOverlayAnimation(const String& name, float easeOut);
    Animation* GetOverlayAnimation(const String& name) const;
    AnimationSequence* GetAnimationSequence(const String& name) const;
    Animation* GetAnimation(const String& name) const;
    bool HasAnimation(const String& name) const;
    AnimationSequence* GetActiveAnimationSequence() const;
    Animation* GetActiveAnimation() const;
    // The model's trackers follow its template; with initTrackers each is weightless, looping
    // forever at speed 1 from time 0.
    static void SyncAnimationTrackers(GrannyModel* model, bool initTrackers);
    void SyncAllAnimationTrackers(bool initTrackers);

    void EnableEquipment(bool enable);
    // The skeleton's index of the rig's bone of that name, or the skeleton's not-found value.
    int CalcBoneIndex(const String& name) const;

    AnimationLibrary* animLib = nullptr;
    String animLibName;
    // Owned.
    CharacterModel* characterModel = nullptr;
    bool useBiasMatrix = false;
    float depthBias = 0.01f;
    float scaleFactor = 1.0f;

private:
    GrannyModel* Model() const;
};
