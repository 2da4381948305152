/*
 * Gives each discipline character its model, its animation library and its render pass. Every
 * animation call goes to the animation system's single instance, keyed by animLibName and by the
 * base model of characterModel. Most calls first check for a character without a model or library
 * and then return null or do nothing. The library's life runs from SetAnimationLibrary through
 * RemoveAnimationLibrary or the destructor, and animLibName must be set before the first of these.
 * Each frame, Update hands the element's matrix to the model before the model advances, and Render
 * may swap in a depth-biased projection around the draw.
 */
#include "Game/Disciplines/BaseCharacter.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Game/VisualFx/DecalShader.h"
#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/AnimationSystem/AnimationSystem.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannySkeleton.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

#include <cstdio>

BaseCharacter::BaseCharacter() {
    SetStatus(STATUS_NO_UPDATE, true);
}

BaseCharacter::~BaseCharacter() {
    delete characterModel;
    characterModel = nullptr;
    // The library is taken out by name, and only when one was fetched, so the name is cleared only
    // after the removal that needs it.
    if (animLib != nullptr) {
        AnimationSystem::Instance()->RemoveLibrary(animLibName.c_str());
        animLib = nullptr;
    }
    animLibName = "";
}

// The three values are written or read by name, in this order, inside this class's own section.
void BaseCharacter::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("BaseCharacter", name);
    serializer->Hint("Unknown", "");
    serializer->Update("Use Bias Matrix", &useBiasMatrix);
    serializer->Update("Depth Bias", &depthBias);
    serializer->Update("ScaleFactor", &scaleFactor);
    serializer->SectionEnd();
}

// Null for a character without a model; every model lookup below goes through here.
GrannyModel* BaseCharacter::Model() const {
    return characterModel != nullptr ? characterModel->GetBaseModel() : nullptr;
}

GrannyModel* BaseCharacter::GetModel() {
    return Model();
}

// ---- animation ----

void BaseCharacter::SetAnimationLibrary(const String& fileName) {
    // The library is registered under animLibName, so a subclass must set the name first. It loads
    // against the model's scene, or a null scene when there is no model. The trackers are then
    // synced without a reset, so the model's trackers follow the template once the library is in.
    AnimationSystem* const animations = AnimationSystem::Instance();
    animations->AddLibrary(fileName.c_str(), animLibName.c_str(),
                           characterModel != nullptr ? characterModel->GetScene() : nullptr);
    animLib = animations->GetLibrary(animLibName.c_str());
    SyncAllAnimationTrackers(false);
}

// Nothing to do when no library was fetched. An active sequence is stopped first, so that none
// stays on the model once its library is gone.
void BaseCharacter::RemoveAnimationLibrary() {
    if (animLib == nullptr) {
        return;
    }
    AnimationSystem* const animations = AnimationSystem::Instance();
    if (GrannyModel* const model = Model(); model != nullptr && animations->GetActiveSequence(model) != nullptr) {
        animations->StopSequence(model, nullptr, nullptr);
    }
    animations->RemoveLibrary(animLibName.c_str());
    animLib = nullptr;
}

void BaseCharacter::PlayAnimation(const String& name) {
    AnimationSystem::Instance()->PlaySequence(animLibName.c_str(), name.c_str(), Model());
}

void BaseCharacter::ForceAnimation(const String& name) {
    AnimationSystem::Instance()->ForceSequence(animLibName.c_str(), name.c_str(), Model());
}

void BaseCharacter::StopAnimation() {
    GrannyModel* const model = Model();
    if (model != nullptr && AnimationSystem::Instance()->GetActiveSequence(model) != nullptr) {
        AnimationSystem::Instance()->StopSequence(model, "", "");
    }
}

void BaseCharacter::PlayOverlayAnimation(const String& name, float easeIn) {
    AnimationSystem::Instance()->StartOverlayAnimation(animLibName.c_str(), name.c_str(), Model(), easeIn);
}

void BaseCharacter::StopOverlayAnimation(const String& name, float easeOut) {
    AnimationSystem::Instance()->StopOverlayAnimation(animLibName.c_str(), name.c_str(), Model(), easeOut);
}

// Null when there is no model, when no overlay of that name is active, or when the overlay's
// sequence is not an Animation.
Animation* BaseCharacter::GetOverlayAnimation(const String& name) const {
    GrannyModel* const model = Model();
    const AnimationSystem::OverlaySequence* const overlay =
        model != nullptr ? AnimationSystem::Instance()->GetActiveOverlay(model, name.c_str()) : nullptr;
    return overlay != nullptr ? dynamic_cast<Animation*>(overlay->sequence) : nullptr;
}

AnimationSequence* BaseCharacter::GetAnimationSequence(const String& name) const {
    // Null when there is no library or the library has no sequence of that name.
    return animLib != nullptr ? animLib->GetSequence<AnimationSequence>(name.c_str()) : nullptr;
}

Animation* BaseCharacter::GetAnimation(const String& name) const {
    // Null also when the named sequence is some other kind of AnimationSequence.
    return dynamic_cast<Animation*>(GetAnimationSequence(name));
}

bool BaseCharacter::HasAnimation(const String& name) const {
    return GetAnimationSequence(name) != nullptr;
}

AnimationSequence* BaseCharacter::GetActiveAnimationSequence() const {
    GrannyModel* const model = Model();
    return model != nullptr ? AnimationSystem::Instance()->GetActiveSequence(model) : nullptr;
}

Animation* BaseCharacter::GetActiveAnimation() const {
    return dynamic_cast<Animation*>(GetActiveAnimationSequence());
}

void BaseCharacter::SyncAnimationTrackers(GrannyModel* model, bool initTrackers) {
    if (model == nullptr) {
        return;
    }
    model->SynchronizeAnimationTrackersWithModelTemplate();
    if (!initTrackers) {
        return;
    }
    // Only with initTrackers: each tracker is reset so that it adds nothing until something gives
    // it weight.
    for (unsigned int i = 0; i < model->GetAnimationTrackerCount(); ++i) {
        AnimationTracker* const tracker = model->GetAnimationTracker(i);
        tracker->SetWeight(0.0f);
        tracker->SetLoopCount(0);
        tracker->SetSpeed(1.0f);
        tracker->Start(0.0f);
    }
}

void BaseCharacter::SyncAllAnimationTrackers(bool initTrackers) {
    SyncAnimationTrackers(Model(), initTrackers);
}

// ---- model and bones ----

void BaseCharacter::EnableEquipment(bool enable) {
    if (characterModel != nullptr) {
        characterModel->EnableEquipment(enable);
    }
}

// For example "bjLeftForeArm" is looked up as "bindRig1:bjLeftForeArm". Without a model or
// skeleton the result is -1. snprintf cuts a name that does not fit in 127 characters, and a null
// name looks up the bare prefix.
int BaseCharacter::CalcBoneIndex(const String& name) const {
    GrannyModel* const model = Model();
    const GrannySkeleton* const skeleton = model != nullptr ? model->GetSkeleton() : nullptr;
    if (skeleton == nullptr) {
        return -1;
    }
    char boneName[128];
    std::snprintf(boneName, sizeof(boneName), BONE_NAME_PATTERN, name.c_str() != nullptr ? name.c_str() : "");
    return skeleton->FindBone(boneName, -1);
}

void BaseCharacter::GetBoneMatrix(int boneIndex, Matrix4& outMatrix, bool useScale) const {
    GrannyModel* const model = Model();
    if (model == nullptr) {
        return;
    }
    Matrix4 bone;
    model->GetPosedBoneMatrix(boneIndex, bone);
    outMatrix = bone * Matrix4::CreateScale(scaleFactor, scaleFactor, scaleFactor);
    if (useScale) {
        outMatrix = outMatrix * Matrix4::CreateScale(model->GetScale());
    }
    outMatrix = outMatrix * model->GetWorldMatrix();
}

// ---- frame ----

void BaseCharacter::Update(float deltaTime) {
    // The matrix goes to the model before it advances, so the model updates from this frame's
    // placement.
    UpdateModelMatrices();
    if (characterModel != nullptr) {
        characterModel->Update(deltaTime);
    }
}

void BaseCharacter::UpdateModelMatrices() {
    if (characterModel != nullptr) {
        characterModel->SetMatrix(GetMatrix());
    }
}

void BaseCharacter::Render() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // The projection is pushed and popped only when the bias is on. ApplyMatrices makes the biased
    // projection the one the draw uses.
    if (useBiasMatrix) {
        graphics->PushMatrix(MATRIXSTACK_PROJECTION);
        graphics->SetMatrix(DecalShader::BuildDepthBiasProj(depthBias), MATRIXSTACK_PROJECTION);
        graphics->ApplyMatrices();
    }
    if (characterModel != nullptr) {
        // The scale is the drawn model's alone: setting the element's matrix passes it on to
        // the model, and the element gets its own back afterwards.
        const Matrix4 kept = GetMatrix();
        SetMatrix(Matrix4::CreateScale(scaleFactor, scaleFactor, scaleFactor) * kept);
        characterModel->Render();
        SetMatrix(kept);
    }
    if (useBiasMatrix) {
        graphics->PopMatrix(MATRIXSTACK_PROJECTION);
    }
}
