/*
 * Drives a chain transition with one reused crossfade. Play sets that crossfade up from the start
 * sequence to the first part. Each Update, once the crossfade's blend is complete, StepToNextPart
 * re-creates it from the current part to the next part, or to the end sequence after the last
 * part. Pause, Resume, Stop and sync-point updates are passed straight to that crossfade.
 */
#include "Library/AnimationSystem/AnimationTransitionChain.h"

#include "Library/AnimationSystem/AnimationTransitionCrossfade.h"
#include "Library/Debug/Debug.h"
#include "Library/Xml/XmlNode.h"

// The crossfade is made here with the chain's library, so every method can use currentTransition
// without a null check, even before Create or Play.
AnimationTransitionChain::AnimationTransitionChain(AnimationLibrary* library_)
    : AnimationTransition(library_), currentTransition(std::make_unique<AnimationTransitionCrossfade>(library_)) {
    type = AST_TRANSITION_CHAIN;
}

AnimationTransitionChain::~AnimationTransitionChain() = default;

// An absent attribute leaves the String default-constructed, and Text() later reads that as "".
static String OptionalText(XmlNode* node, const char* attribute) {
    return node->HasAttribute(attribute) ? String(node->GetAttributeValue(attribute, "")) : String();
}

// Children other than AnimationChainPart are reported and skipped. The name is built even when the
// chain then fails: start "idle" and end "run" give "chain_idle_run".
bool AnimationTransitionChain::Create(XmlNode* node) {
    startSequenceName = node->GetAttributeValue("startSequenceName", "");
    endSequenceName = node->GetAttributeValue("endSequenceName", "");
    fadeStart = node->GetAttributeValueFloat("fadeStart", 0.0f);
    duration = node->GetAttributeValueFloat("duration", 0.0f);
    syncPoint = OptionalText(node, "syncPoint");
    destinationSyncPoint = OptionalText(node, "destinationSyncPoint");
    for (XmlNode* child : node->nodes) {
        if (!child->HasName("AnimationChainPart")) {
            Warning("Invalid AnimationTransitionChain node '%s'.", child->nodeName.c_str());
            continue;
        }
        AnimationChainPart part;
        part.sequenceName = child->GetAttributeValue("sequenceName", "");
        part.fadeStart = child->GetAttributeValueFloat("fadeStart", 0.0f);
        part.duration = child->GetAttributeValueFloat("duration", 0.0f);
        part.delay = child->GetAttributeValueFloat("delay", 0.0f);
        part.syncPoint = OptionalText(child, "syncPoint");
        part.destinationSyncPoint = OptionalText(child, "destinationSyncPoint");
        chainParts.push_back(part);
    }
    name = "chain_";
    name += Text(startSequenceName);
    name += "_";
    name += Text(endSequenceName);
    if (chainParts.empty()) {
        Error("Animation transition chain has no chain parts!");
        return false;
    }
    return true;
}

// Without parts the chain is only marked playing and its crossfade is left as it was.
void AnimationTransitionChain::Play(GrannyModel* newModel) {
    isPlaying = true;
    model = newModel;
    currentPart = 0;
    if (chainParts.empty()) {
        return;
    }
    // The chain's own attributes time the first step, from the start sequence into the first part.
    currentTransition->Create(startSequenceName, chainParts.front().sequenceName, fadeStart, duration, syncPoint,
                              destinationSyncPoint);
    currentTransition->Play(model);
}

void AnimationTransitionChain::Pause() {
    isPlaying = false;
    currentTransition->Pause();
}

void AnimationTransitionChain::Resume() {
    isPlaying = true;
    currentTransition->Resume();
}

void AnimationTransitionChain::Stop(const char* nextStart, const char* nextEnd) {
    isPlaying = false;
    currentTransition->Stop(nextStart, nextEnd);
}

// Needs currentPart < chainParts.size(). With parts A and B, start S and end E: Play blends S into
// A; the first step blends A into B (currentPart becomes 1); the second blends B into E
// (currentPart becomes 2).
void AnimationTransitionChain::StepToNextPart() {
    const AnimationChainPart& part = chainParts[currentPart];
    const bool last = currentPart + 1 >= static_cast<int>(chainParts.size());
    const String next = last ? endSequenceName : chainParts[currentPart + 1].sequenceName;
    // Stops the running crossfade, passing its end sequence the names of the step that follows,
    // before re-creating it.
    currentTransition->Stop(Text(part.sequenceName), Text(next));
    currentTransition->Create(part.sequenceName, next, part.fadeStart, part.duration, part.syncPoint,
                              part.destinationSyncPoint);
    currentTransition->Play(model);
    ++currentPart;
}

void AnimationTransitionChain::Update(float dt) {
    currentTransition->Update(dt);
    const int partCount = static_cast<int>(chainParts.size());
    // The bound check stops stepping once the last part has led to the end sequence.
    if (currentTransition->CanStartNextChain() && currentPart < partCount) {
        StepToNextPart();
    }
    reachedTarget = false;
    isFinished = false;
    // Both flags stay false until currentPart reaches the last part's index. reachedTarget then
    // also needs the crossfade to be showing the end sequence itself.
    if (partCount > 0 && currentPart >= partCount - 1) {
        reachedTarget = endSequenceName == currentTransition->GetPlayingSequenceName();
        isFinished = currentTransition->IsFinished();
    }
}

void AnimationTransitionChain::UpdateSyncPoints(float dt) { currentTransition->UpdateSyncPoints(dt); }

const char* AnimationTransitionChain::GetPlayingSequenceName() const {
    return currentTransition->GetPlayingSequenceName();
}

// Only the chain's pointer is cleared here; the crossfade's sequences are not told.
void AnimationTransitionChain::ForgetModel(GrannyModel* gone) {
    if (model == gone) {
        model = nullptr;
    }
}
