/*
 * Runs a child cutscene as one timeline action. Start finds the child once by name in its cast and
 * flags it so the scene neither updates nor renders it. If the play condition holds, Start parents
 * the child to the owner and restarts it. Update passes time on to the child and End detaches and
 * stops it, both only when the condition held at start. Reset rewinds and detaches the child, and
 * reading settings drops it.
 */
#include "Game/Disciplines/Cutscene/CutsceneGroup.h"
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Library/Debug/Debug.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Serialization/Serializer.h"

#include <cstring>

// Scans the cast's members in order and takes the first whose object name matches exactly; a
// matching object that is not a cutscene also ends the search, returning null.
Cutscene* CutsceneGroup::FindChild() const {
    Cast* const cast = CastManager::Instance()->FindCast(cutsceneCast);
    if (cast == nullptr) {
        return nullptr;
    }
    for (unsigned int i = 0; i < cast->GetMemberCount(); ++i) {
        Object* const object = cast->GetMember(i)->object;
        const char* const objectName = object != nullptr ? object->GetName() : nullptr;
        if (objectName == nullptr || std::strcmp(objectName, cutsceneName.c_str()) != 0) {
            continue;
        }
        Cutscene* const child = dynamic_cast<Cutscene*>(object);
        // Walks from the owner up through parentCutscene; a child already in that chain would be
        // restarted inside itself.
        for (const Cutscene* running = cutscene; running != nullptr && child != nullptr;
             running = running->parentCutscene) {
            if (running == child) {
                Warning("Cutscene group: \"%s\" would play itself\n", cutsceneName.c_str());
                return nullptr;
            }
        }
        return child;
    }
    return nullptr;
}

void CutsceneGroup::Start() {
    if (childCutscene == nullptr) {
        childCutscene = FindChild();
        if (childCutscene != nullptr) {
            // Only the group drives it.
            const auto driven = static_cast<GameElement::StatusFlag>(GameElement::STATUS_NO_UPDATE |
                                                                     GameElement::STATUS_NO_RENDER);
            childCutscene->SetStatus(driven, true);
        }
    }
    CutsceneAction::Start();
    // The condition is taken once per start, so a registry string changed later has no effect
    // until the next start; Update and End reuse this result.
    isTrue = Evaluate();
    if (childCutscene != nullptr && isTrue) {
        childCutscene->SetParent(cutscene);
        childCutscene->Restart();
    }
}

void CutsceneGroup::Update(float deltaTime) {
    CutsceneAction::Update(deltaTime);
    if (childCutscene != nullptr && isTrue) {
        childCutscene->Update(deltaTime);
    }
}

void CutsceneGroup::End() {
    CutsceneAction::End();
    if (childCutscene != nullptr && isTrue) {
        childCutscene->SetParent(nullptr);
        childCutscene->Stop();
    }
}

void CutsceneGroup::Reset() {
    CutsceneAction::Reset();
    if (childCutscene != nullptr) {
        childCutscene->ResetCutscene();
        childCutscene->SetParent(nullptr);
    }
}

bool CutsceneGroup::Evaluate() const {
    switch (playMode) {
        case PLAYMODE_NEVER:
            return false;
        case PLAYMODE_ISTRUE:
        case PLAYMODE_ISFALSE: {
            // With no owner, or no string under value, the text is empty and matches neither word,
            // so both modes then skip the child.
            const String text = cutscene != nullptr ? cutscene->GetString(value) : String();
            return text.CompareNoCase(playMode == PLAYMODE_ISTRUE ? "True" : "False") == 0;
        }
        default:
            return true;
    }
}

void CutsceneGroup::Serialize(Serializer* serializer, const char* name) {
    serializer->Section("CutsceneGroup", name);
    CutsceneAction::Serialize(serializer, name);
    serializer->Hint("combobox [Always][Never][IsTrue][IsFalse]", "");
    serializer->Update("PlayMode", &playMode);
    serializer->Update("value", value);
    serializer->Update("Cutscene", cutsceneName);
    serializer->Update("CutsceneCast", cutsceneCast);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        childCutscene = nullptr;
    }
}
