/*
 * Plays an ordered list of owned actions on a timeline. Start and StartAt set it running. Update
 * advances the clock, starts each action whose time has come and updates it, and an end action
 * stops the whole cutscene. Serialization reads or writes the action count and each slot's type
 * id, rebuilding slots when either changes. Named objects and strings are kept in two registries
 * that are searched up the chain of parent cutscenes, nearest first.
 */
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Cutscene/CutsceneAction.h"
#include "Game/Disciplines/Cutscene/CutsceneCameraAction.h"
#include "Game/Disciplines/Cutscene/CutsceneCharacterAction.h"
#include "Game/Disciplines/Cutscene/CutsceneEndAction.h"
#include "Game/Disciplines/Cutscene/CutsceneFader.h"
#include "Game/Disciplines/Cutscene/CutsceneGroup.h"
#include "Game/Disciplines/Cutscene/CutsceneImageAction.h"
#include "Game/Disciplines/Cutscene/CutsceneModelAction.h"
#include "Game/Disciplines/Cutscene/CutsceneMoodAction.h"
#include "Game/Disciplines/Cutscene/CutsceneSoundAction.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Debug/Debug.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cstdio>

namespace {

// Fills a full registry no further: code registers a handful of names, a table of all 64 means
// something registers without end.
template <typename V>
void AddOrReplace(StringHashTable<V>& registry, const String& reg, const V& value) {
    // A name already present only has its value replaced, so registering it again takes no room.
    if (V* const existing = registry.Get(reg)) {
        *existing = value;
    } else if (registry.GetSize() < registry.GetTabSize()) {
        registry.Add(reg, value);
    } else {
        Warning("Cutscene registry full, \"%s\" not registered\n", reg.c_str());
    }
}

}  // namespace

Cutscene::Cutscene() = default;

Cutscene::~Cutscene() {
    // The cutscene owns its actions and deletes each one.
    for (CutsceneAction* action : actions) {
        delete action;
    }
}

void Cutscene::Register() {
    FactoryRegister<GameElement, Cutscene>::RegisterOnce(CLASS_NAME);
}

// ---- the timeline ----

bool Cutscene::Begin(float time) {
    // An empty cutscene never starts, so Start and StartAt do nothing for it.
    if (actions.empty()) {
        return false;
    }
    isStarted = true;
    isStopped = false;
    currentTime = time;
    return true;
}

void Cutscene::Start() {
    if (Begin(0.0f)) {
        // A zero-length update starts the actions due at time 0 in the same call.
        Update(0.0f);
    }
}

void Cutscene::StartAt(float _time) {
    if (!Begin(_time)) {
        return;
    }
    for (CutsceneAction* action : actions) {
        // Actions due strictly before the start time are ended without ever running. For
        // StartAt(2), an action at 1.5 is ended, while one at 2 is started by the Update that
        // follows.
        if (action != nullptr && action->startTime < _time) {
            action->End();
        }
    }
    Update(0.0f);
}

void Cutscene::Stop() {
    if (isStopped) {
        return;
    }
    for (CutsceneAction* action : actions) {
        // Only running actions are ended; those not yet started are left as they are.
        if (action != nullptr && action->HasStarted() && !action->HasEnded()) {
            action->End();
        }
    }
    // From here on, Update returns at once until ResetCutscene or a new start clears the flag.
    isStopped = true;
}

void Cutscene::ResetCutscene() {
    for (CutsceneAction* action : actions) {
        if (action != nullptr) {
            action->Reset();
        }
    }
    isStarted = false;
    isStopped = false;
    currentTime = 0.0f;
}

void Cutscene::Restart() {
    // Resetting first lets actions that had already ended run again.
    ResetCutscene();
    Start();
}

void Cutscene::Update(float deltaTime) {
    if (!isStarted || isStopped) {
        return;
    }
    currentTime += deltaTime;
    // An end action stops the cutscene, but the frame still finishes the list: what is due in
    // it starts as usual, and from the next frame on nothing is updated.
    for (CutsceneAction* action : actions) {
        // Skips empty slots, actions not yet due and finished ones.
        if (action == nullptr || action->startTime > currentTime || action->HasEnded()) {
            continue;
        }
        if (!action->HasStarted()) {
            action->Start();
        }
        // Starting can end an action at once, in which case it gets no update.
        if (!action->HasEnded()) {
            action->Update(deltaTime);
        }
        if (dynamic_cast<CutsceneEndAction*>(action) != nullptr) {
            Stop();
        }
    }
}

CutsceneAction* Cutscene::GetAction(unsigned int index) const {
    // An index past the end gives null.
    return index < actions.size() ? actions[index] : nullptr;
}

// ---- actions by type ----

CutsceneAction* Cutscene::Create(int type) {
    switch (type) {
        case TYPE_CAMERA: return new CutsceneCameraAction();
        case TYPE_END: return new CutsceneEndAction();
        case TYPE_IMAGE: return new CutsceneImageAction();
        case TYPE_SOUND: return new CutsceneSoundAction();
        case TYPE_MODEL: return new CutsceneModelAction();
        case TYPE_FADE: return new CutsceneFader();
        case TYPE_CHARACTER: return new CutsceneCharacterAction();
        case TYPE_MOOD: return new CutsceneMoodAction();
        case TYPE_GROUP: return new CutsceneGroup();
        default: return nullptr;
    }
}

int Cutscene::GetTypeId(CutsceneAction* action) {
    // The most derived classes first: the model actions share a base.
    if (action == nullptr) return TYPE_NONE;
    if (dynamic_cast<CutsceneCameraAction*>(action)) return TYPE_CAMERA;
    if (dynamic_cast<CutsceneEndAction*>(action)) return TYPE_END;
    if (dynamic_cast<CutsceneImageAction*>(action)) return TYPE_IMAGE;
    if (dynamic_cast<CutsceneSoundAction*>(action)) return TYPE_SOUND;
    if (dynamic_cast<CutsceneModelAction*>(action)) return TYPE_MODEL;
    if (dynamic_cast<CutsceneFader*>(action)) return TYPE_FADE;
    if (dynamic_cast<CutsceneCharacterAction*>(action)) return TYPE_CHARACTER;
    if (dynamic_cast<CutsceneMoodAction*>(action)) return TYPE_MOOD;
    if (dynamic_cast<CutsceneGroup*>(action)) return TYPE_GROUP;
    return TYPE_NONE;
}

// ---- settings ----

void Cutscene::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    SerializeActions(serializer);
    serializer->SectionEnd();
}

void Cutscene::SerializeActions(Serializer* serializer) {
    // On load the count may change. The slot list is resized before any slot is read, so the loop
    // covers the new slots.
    int count = static_cast<int>(actions.size());
    serializer->Update("ActionCount", &count);
    if (count != static_cast<int>(actions.size())) {
        Resize(count, serializer);
    }
    char key[32];
    for (std::size_t slot = 0; slot < actions.size(); ++slot) {
        const int number = static_cast<int>(slot) + 1;
        // Keys are 1-based: slot 0 uses "Type1" and "Action1". If a load brings a different type
        // id, the slot is replaced first so that the action data goes into an object of the new
        // type.
        int type = GetTypeId(actions[slot]);
        std::snprintf(key, sizeof(key), "Type%d", number);
        serializer->Hint(TYPE_HINT, "");
        serializer->Update(key, &type);
        if (type != GetTypeId(actions[slot])) {
            SetSlotType(slot, type, serializer);
        }
        // An empty slot has no action data to read or write.
        if (actions[slot] != nullptr) {
            std::snprintf(key, sizeof(key), "Action%d", number);
            serializer->Update(key, actions[slot]);
        }
    }
}

void Cutscene::Resize(int count, Serializer* serializer) {
    // Out-of-range counts are clamped: -3 becomes 0, and anything above MAX_ACTIONS becomes
    // MAX_ACTIONS.
    if (count < 0 || count > MAX_ACTIONS) {
        Warning("Cutscene \"%s\": %d actions asked for, %d kept\n", GetName(), count, std::clamp(count, 0, MAX_ACTIONS));
        count = std::clamp(count, 0, MAX_ACTIONS);
    }
    // Actions in dropped slots are deleted before the list shrinks. Growth adds null slots of type
    // TYPE_NONE.
    for (std::size_t slot = static_cast<std::size_t>(count); slot < actions.size(); ++slot) {
        delete actions[slot];
    }
    actions.resize(static_cast<std::size_t>(count), nullptr);
    serializer->Hint("changed", "");
}

void Cutscene::SetSlotType(std::size_t slot, int type, Serializer* serializer) {
    CutsceneAction* const created = Create(type);
    // TYPE_NONE creates nothing on purpose and clears the slot.
    if (created == nullptr && type != TYPE_NONE) {
        // An unknown type keeps the slot as it was.
        Warning("Cutscene \"%s\": action %d has the unknown type %d\n", GetName(), static_cast<int>(slot) + 1, type);
        return;
    }
    delete actions[slot];
    actions[slot] = created;
    if (created != nullptr) {
        // The new action is linked back to its cutscene.
        created->cutscene = this;
    }
    serializer->Hint("changed", "");
}

// ---- registries ----

void Cutscene::Set(const String& reg, Object* obj) {
    AddOrReplace(objectRegistry, reg, obj);
}

void Cutscene::Set(const String& reg, const String& value) {
    AddOrReplace(stringRegistry, reg, value);
}

bool Cutscene::ContainsObject(const String& reg) const {
    // The nearest cutscene is checked first, so a name here hides the same name in a parent.
    for (const Cutscene* scene = this; scene != nullptr; scene = scene->parentCutscene) {
        if (scene->objectRegistry.Contains(reg)) {
            return true;
        }
    }
    return false;
}

bool Cutscene::ContainsString(const String& reg) const {
    for (const Cutscene* scene = this; scene != nullptr; scene = scene->parentCutscene) {
        if (scene->stringRegistry.Contains(reg)) {
            return true;
        }
    }
    return false;
}

// The first registry in the chain that holds the name decides the result.
Object* Cutscene::GetObject(const String& reg) const {
    for (const Cutscene* scene = this; scene != nullptr; scene = scene->parentCutscene) {
        if (Object* const* const found = scene->objectRegistry.Get(reg)) {
            return *found;
        }
    }
    return nullptr;
}

String Cutscene::GetString(const String& reg) const {
    for (const Cutscene* scene = this; scene != nullptr; scene = scene->parentCutscene) {
        if (const String* const found = scene->stringRegistry.Get(reg)) {
            return *found;
        }
    }
    // Gives a default String when no cutscene in the chain has the name; ContainsString tells that
    // case apart from a stored value.
    return String();
}
