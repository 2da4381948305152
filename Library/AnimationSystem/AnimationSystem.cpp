/*
 * Keeps the registry of animation libraries and, for each model, one active sequence plus any
 * number of named overlays, and advances them every frame. PlaySequence chooses between starting
 * fresh, playing a library transition, or a hard stop and start. Update steps active sequences,
 * replacing a transition that reached its target with its end sequence, then fades and steps
 * overlays. The constructor installs a callback that drops destroyed models through Instance. Sync
 * listeners are not owned and are told in the order they were added.
 */
#include "Library/AnimationSystem/AnimationSystem.h"

#include "Library/AnimationSystem/Animation.h"
#include "Library/AnimationSystem/AnimationLibrary.h"
#include "Library/AnimationSystem/AnimationSyncListener.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Granny/GrannyModelLifetime.h"

#include <algorithm>
#include <cstring>

namespace {
// A plain function for the lifetime callback; it reaches the system through Instance.
void ForgetDestroyedModel(GrannyModel* model) { AnimationSystem::Instance()->ForgetModel(model); }
}  // namespace

AnimationSystem::AnimationSystem() { GrannyModelLifetime::SetDestroyedCallback(ForgetDestroyedModel); }

AnimationSystem::~AnimationSystem() {
    // The callback is cleared first, so a model destroyed after this point no longer calls into
    // the system.
    GrannyModelLifetime::SetDestroyedCallback(nullptr);
    for (AnimationLibrary* library : registry) {
        delete library;
    }
}

// Libraries still registered are reported and deleted, and the active lists are emptied, since
// their entries point into those libraries.
void AnimationSystem::Exit() {
    for (AnimationLibrary* library : registry) {
        Warning("AnimationSystem: Library <%s> was not removed!", library->GetName());
        delete library;
    }
    registry.clear();
    activeSequences.clear();
    activeOverlays.clear();
}

void AnimationSystem::AddLibrary(const char* fileName, const char* libName, GrannyScene* scene) {
    // Library names are unique: a second library with the same name is refused and its file is not
    // read.
    if (ContainsLibrary(libName)) {
        Warning("Library <%s> is already registered. Didn't add the new library!", libName);
        return;
    }
    AnimationLibrary* library = new AnimationLibrary(libName);
    // The library is registered even when Load fails, so it stays present but empty.
    library->Load(fileName, scene);
    registry.push_back(library);
}

void AnimationSystem::RemoveLibrary(const char* libName) {
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        // Only the first library with the name is removed; a null name matches the empty name.
        if (std::strcmp((*it)->GetName(), libName != nullptr ? libName : "") == 0) {
            delete *it;
            registry.erase(it);
            return;
        }
    }
    Warning("Couldn't find library <%s> to be removed!", libName != nullptr ? libName : "");
}

bool AnimationSystem::ContainsLibrary(const char* libName) const {
    for (AnimationLibrary* library : registry) {
        if (std::strcmp(library->GetName(), libName != nullptr ? libName : "") == 0) {
            return true;
        }
    }
    return false;
}

AnimationLibrary* AnimationSystem::GetLibrary(const char* libName) const {
    for (AnimationLibrary* library : registry) {
        if (std::strcmp(library->GetName(), libName != nullptr ? libName : "") == 0) {
            return library;
        }
    }
    // Unlike ContainsLibrary, a miss here is reported as an error.
    Error("Couldn't find animation library <%s> in registry!", libName != nullptr ? libName : "");
    return nullptr;
}

void AnimationSystem::PlaySequence(const char* libName, const char* seqName, GrannyModel* model) {
    AnimationSequence* active = GetActiveSequence(model);
    if (active == nullptr) {
        StartSequence(libName, seqName, model);
        return;
    }
    const char* wanted = seqName != nullptr ? seqName : "";
    // The transition is looked up in the active sequence's own library, not in libName's, from
    // what is playing now to the wanted name.
    AnimationSequence* transition = active->GetLibrary()->GetTransition(active->GetPlayingSequenceName(), wanted);
    if (transition != nullptr) {
        // The transition already plays, so asking again every frame does not restart it.
        if (std::strcmp(transition->GetName(), active->GetName()) == 0) {
            return;
        }
        // The old sequence is told the transition's start and end names as the next names before
        // the transition takes its place.
        StopSequence(model, transition->GetStartSequenceName(), transition->GetEndSequenceName());
        transition->Play(model);
        activeSequences.emplace_back(model, transition);
        return;
    }
    // During a crossfade its target counts as what plays. A crossfade from walk to run, asked for
    // run, returns below without a change.
    const char* heading = active->GetType() == AnimationSequence::AST_TRANSITION_CROSSFADE
                              ? active->GetEndSequenceName()
                              : active->GetPlayingSequenceName();
    if (std::strcmp(heading, wanted) == 0) {
        return;
    }
    // With no transition the switch is hard: stop, then start the wanted sequence from libName.
    StopSequence(model, wanted, wanted);
    StartSequence(libName, wanted, model);
}

void AnimationSystem::StartSequence(const char* libName, const char* seqName, GrannyModel* model) {
    // A character whose model could not be loaded has none: a sequence kept for it could never
    // be stopped (a library's owner stops only its model's), and would play on after the
    // library that holds it is gone.
    if (model == nullptr) {
        return;
    }
    AnimationLibrary* library = GetLibrary(libName);
    // A missing library or sequence is reported by GetLibrary or FindSequence, and nothing is
    // added then.
    AnimationSequence* sequence = library != nullptr ? library->GetSequence<AnimationSequence>(seqName) : nullptr;
    if (sequence == nullptr) {
        return;
    }
    sequence->Play(model);
    // GetActiveSequence returns the first entry for a model, so the old entry must be stopped
    // before this; the callers in this file do so.
    activeSequences.emplace_back(model, sequence);
}

void AnimationSystem::StopSequence(GrannyModel* model, const char* nextStart, const char* nextEnd) {
    AnimationSequence* active = GetActiveSequence(model);
    if (active == nullptr) {
        return;
    }
    active->Stop(nextStart, nextEnd);
    RemoveActiveSequence(model);
}

void AnimationSystem::ForceSequence(const char* libName, const char* seqName, GrannyModel* model) {
    StopSequence(model, seqName, seqName);
    StartSequence(libName, seqName, model);
}

void AnimationSystem::StartOverlayAnimation(const char* libName, const char* seqName, GrannyModel* model,
                                            float easeInTime) {
    // An overlay of that name already on the model is left alone, because overlays are keyed by
    // model and sequence name.
    if (model == nullptr || GetActiveOverlay(model, seqName) != nullptr) {
        return;
    }
    AnimationLibrary* library = GetLibrary(libName);
    AnimationSequence* sequence = library != nullptr ? library->GetSequence<AnimationSequence>(seqName) : nullptr;
    if (sequence == nullptr) {
        return;
    }
    sequence->Play(model);
    // Only plain animations fade: they start at weight 0 and FadeOverlay raises it, while other
    // kinds keep their own weight.
    if (sequence->GetType() == AnimationSequence::AST_ANIMATION) {
        sequence->SetWeight(0.0f);
    }
    activeOverlays.emplace_back(model, OverlaySequence{sequence, easeInTime, 0.0f, easeInTime, 0.0f});
}

// The library name and the ease-out time are ignored: the overlay stops at once and its entry is
// removed.
void AnimationSystem::StopOverlayAnimation(const char*, const char* seqName, GrannyModel* model, float) {
    const OverlaySequence* overlay = GetActiveOverlay(model, seqName);
    if (overlay == nullptr) {
        return;
    }
    overlay->sequence->Stop("", "");
    RemoveActiveOverlay(model, seqName);
}

AnimationSequence* AnimationSystem::GetActiveSequence(GrannyModel* model) const {
    for (const auto& entry : activeSequences) {
        if (entry.first == model) {
            return entry.second;
        }
    }
    return nullptr;
}

const AnimationSystem::OverlaySequence* AnimationSystem::GetActiveOverlay(GrannyModel* model,
                                                                          const char* seqName) const {
    for (const auto& entry : activeOverlays) {
        if (entry.first == model && std::strcmp(entry.second.sequence->GetName(), seqName != nullptr ? seqName : "") == 0) {
            return &entry.second;
        }
    }
    return nullptr;
}

// Removes only the first entry for the model and reports a miss.
void AnimationSystem::RemoveActiveSequence(GrannyModel* model) {
    for (auto it = activeSequences.begin(); it != activeSequences.end(); ++it) {
        if (it->first == model) {
            activeSequences.erase(it);
            return;
        }
    }
    Error("Couldn't find active sequence to remove for model!");
}

void AnimationSystem::RemoveActiveOverlay(GrannyModel* model, const char* seqName) {
    for (auto it = activeOverlays.begin(); it != activeOverlays.end(); ++it) {
        if (it->first == model && std::strcmp(it->second.sequence->GetName(), seqName != nullptr ? seqName : "") == 0) {
            activeOverlays.erase(it);
            return;
        }
    }
    Error("Couldn't find active overlay to remove for model!");
}

void AnimationSystem::Update(float dt) {
    UpdateActiveSequences(dt);
    UpdateOverlays(dt);
}

void AnimationSystem::UpdateActiveSequences(float dt) {
    // By index: finishing a transition removes its entry and appends its end sequence's, which
    // this same loop then visits.
    for (std::size_t i = 0; i < activeSequences.size(); ++i) {
        GrannyModel* model = activeSequences[i].first;
        AnimationSequence* sequence = activeSequences[i].second;
        // A paused sequence is not stepped, but a transition that reached its target is still
        // replaced below.
        if (sequence->IsPlaying()) {
            sequence->Update(dt);
            sequence->UpdateSyncPoints(dt);
        }
        const bool isTransition = sequence->GetType() == AnimationSequence::AST_TRANSITION_CHAIN ||
                                  sequence->GetType() == AnimationSequence::AST_TRANSITION_CROSSFADE;
        if (isTransition && sequence->ReachedTarget()) {
            const char* end = sequence->GetEndSequenceName();
            // The transition's end name is passed as both next names, and the end sequence then
            // starts from the transition's own library.
            StopSequence(model, end, end);
            StartSequence(sequence->GetLibrary()->GetName(), end, model);
        }
    }
}

// Returns false after stopping the sequence once ease-out drops below zero. Example: total ease-in
// 0.5, remaining 0.5, dt 0.1 gives remaining 0.4 and weight 1 - 0.4/0.5 = 0.2, and five such steps
// reach weight 1. With remaining ease-in 0, the division is skipped.
bool AnimationSystem::FadeOverlay(OverlaySequence& overlay, float dt) {
    AnimationSequence* sequence = overlay.sequence;
    if (overlay.easeInTime > 0.0f) {
        overlay.easeInTime = std::max(0.0f, overlay.easeInTime - dt);
        sequence->SetWeight(1.0f - overlay.easeInTime / overlay.easeInTotalTime);
    } else if (overlay.easeOutTime > 0.0f) {
        overlay.easeOutTime -= dt;
        if (overlay.easeOutTime < 0.0f) {
            sequence->Stop("", "");
            return false;
        }
        sequence->SetWeight(overlay.easeOutTime / overlay.easeOutTotalTime);
    } else {
        sequence->SetWeight(1.0f);
    }
    return true;
}

void AnimationSystem::UpdateOverlays(float dt) {
    // Finished overlays are collected and removed after the loop, so an erase never shifts the
    // entries still to be visited.
    std::vector<std::pair<GrannyModel*, AnimationSequence*>> finished;
    // By index, and nothing of the entry is held across the sync points: a sync listener may
    // start an overlay, which grows (and may move) the list.
    for (std::size_t i = 0; i < activeOverlays.size(); ++i) {
        GrannyModel* model = activeOverlays[i].first;
        AnimationSequence* sequence = activeOverlays[i].second.sequence;
        if (!sequence->IsPlaying()) {
            continue;
        }
        // Overlays that are not plain animations skip fading and are never removed here.
        if (sequence->GetType() == AnimationSequence::AST_ANIMATION && !FadeOverlay(activeOverlays[i].second, dt)) {
            finished.emplace_back(model, sequence);
            continue;
        }
        sequence->Update(dt);
        sequence->UpdateSyncPoints(dt);
    }
    for (const auto& gone : finished) {
        // Each is looked up again by model and name, since the list may have moved while sync
        // points ran.
        RemoveActiveOverlay(gone.first, gone.second->GetName());
    }
}

// Listeners are not owned, and adding one twice makes it hear each sync point twice.
void AnimationSystem::AddSyncListener(AnimationSyncListener* listener) { syncListeners.push_back(listener); }

void AnimationSystem::RemoveSyncListener(AnimationSyncListener* listener) {
    // Erases every copy of the listener.
    syncListeners.erase(std::remove(syncListeners.begin(), syncListeners.end(), listener), syncListeners.end());
}

void AnimationSystem::NotifySyncListeners(AnimationSyncPoint* syncPoint, AnimationSyncPointInfo* info) {
    for (AnimationSyncListener* listener : syncListeners) {
        listener->OnSyncPoint(syncPoint, info);
    }
}

// Libraries drop their hold on the model first, then all its sequence and overlay entries go, with
// the other entries kept in order.
void AnimationSystem::ForgetModel(GrannyModel* model) {
    for (AnimationLibrary* library : registry) {
        library->ForgetModel(model);
    }
    auto sameModel = [model](const auto& entry) { return entry.first == model; };
    activeSequences.erase(std::remove_if(activeSequences.begin(), activeSequences.end(), sameModel),
                          activeSequences.end());
    activeOverlays.erase(std::remove_if(activeOverlays.begin(), activeOverlays.end(), sameModel), activeOverlays.end());
}
