// What the discipline state drives beside its own menus: the event's cameras and cutscenes,
// the HUD and the result overlays.
#include "Game/Disciplines/DisciplineState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudTimer.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"

namespace {

constexpr const char* EVENT_SETTINGS_PATH = "<CP>\\Disciplines\\%s\\%s.txt";
constexpr const char* EVENT_SFX_SETTINGS_PATH = "<CP>\\Disciplines\\%s\\%s_EventSFX.txt";
constexpr const char* TIMER = "Timer";
// The commentator's lines on a checkpoint time: good, bad, neither.
constexpr const char* VOICE_GOOD_TIME = "IG";
constexpr const char* VOICE_BAD_TIME = "IB";
constexpr const char* VOICE_NEUTRAL_TIME = "IN";
constexpr int VOICE_FIRST = 1;
constexpr int VOICE_LAST = 10;

// Fills a cast from its file when the disc has one; without it the members keep their
// defaults.
void LoadIfPresent(Cast* cast) {
    CastManager* const casts = CastManager::Instance();
    if (cast != nullptr && casts->SettingsExist(cast->GetPath().c_str())) {
        casts->LoadSettings(cast, cast->GetPath().c_str());
    }
}

}  // namespace

void DisciplineState::CreateEventCast() {
    EventLogic* const events = EventLogic::Instance();
    DisciplineEvent* const event = events->GetCurrentEvent();
    events->SetCurrentEvent(event);
    CreateEventObjects();
    if (event == nullptr) {
        return;
    }
    const String eventName = event->GetEventName(false, false);
    const char* const discipline = DisciplineEvent::StringFromDiscipline(event->disciplineType);
    CastManager* const casts = CastManager::Instance();
    eventCast = casts->CreateCast(eventName, String::Create(EVENT_SETTINGS_PATH, discipline, eventName.c_str()),
                                  Cast::GROUP_GAMESTATE);
    if (eventCast != nullptr) {
        eventCast->AddMember(preRaceCamera, "PreRaceCamera", false, false);
        eventCast->AddMember(postRaceCamera, "PostRaceCamera", false, false);
    }
    eventSfxCast = casts->CreateCast(String::Create("%s_EventSFX", eventName.c_str()),
                                     String::Create(EVENT_SFX_SETTINGS_PATH, discipline, eventName.c_str()),
                                     Cast::GROUP_GAMESTATE);
}

void DisciplineState::LoadDisciplineSettings() {
    LoadIfPresent(disciplineCast);
    LoadIfPresent(disciplineSettingsCast);
    LoadIfPresent(eventCast);
    LoadIfPresent(eventSfxCast);
}

void DisciplineState::DestroyEventCast() {
    CastManager* const casts = CastManager::Instance();
    if (eventCast != nullptr) {
        casts->DestroyCast(eventCast->GetName(), true, true);
        eventCast = nullptr;
    }
    if (eventSfxCast != nullptr) {
        casts->DestroyCast(eventSfxCast->GetName(), true, true);
        eventSfxCast = nullptr;
    }
}

void DisciplineState::CreateEventObjects() {
    preRaceCamera = new CameraElement();
    postRaceCamera = new CameraElement();
}

void DisciplineState::DeleteEventObjects() {
    delete preRaceCamera;
    preRaceCamera = nullptr;
    delete postRaceCamera;
    postRaceCamera = nullptr;
}

void DisciplineState::CreateOverlays() {
    hud = new Hud();
}

void DisciplineState::DeleteHud() {
    delete hud;
    hud = nullptr;
}

void DisciplineState::ExitOverlays() {}

void DisciplineState::ApplyResultFormats() {}

void DisciplineState::ShowPhaseOverlay(Phase, bool) {}

void DisciplineState::HideOverlays(bool) {}

void DisciplineState::HideResults() {
    HideOverlays(true);
}

void DisciplineState::ShowTutorial() {}

void DisciplineState::UpdateTutorial(float) {}

void DisciplineState::UpdateResultOverlays(float) {}

void DisciplineState::RenderResultOverlays() {}

bool DisciplineState::OnOverlayMessage(int, void*) {
    return false;
}

bool DisciplineState::IsTutorialShown() const {
    return false;
}

bool DisciplineState::IsHighscoreShown() const {
    return false;
}

bool DisciplineState::IsRankingShown() const {
    return false;
}

bool DisciplineState::IsStatisticShown() const {
    return false;
}

bool DisciplineState::HighscoreWantsToShow() const {
    return false;
}

bool DisciplineState::RankingWantsToShow() const {
    return false;
}

bool DisciplineState::HighscoreHighestWins() const {
    return true;
}

bool DisciplineState::RankingHighestWins() const {
    return false;
}

void DisciplineState::UpdateHighscore(float) {}

void DisciplineState::AddScoresToHighscore(int) {}

void DisciplineState::SetStatisticButtonLabel(const char*) {}

void DisciplineState::PauseStatisticInputs() {}

void DisciplineState::ShowHud(bool show) {
    if (hud != nullptr) {
        hud->SetVisible(show);
    }
}

void DisciplineState::UpdateHud(float deltaTime) {
    if (hud != nullptr) {
        hud->Update(deltaTime);
    }
}

void DisciplineState::RenderHud2d() {
    if (hud != nullptr) {
        hud->Render2d();
    }
}

HudTimer* DisciplineState::FindTimer() const {
    return hud != nullptr ? dynamic_cast<HudTimer*>(hud->FindItem(TIMER)) : nullptr;
}

void DisciplineState::ClearCheckpointDisplay() {
    if (HudTimer* const timer = FindTimer()) {
        timer->HideCheckPoint();
    }
}

void DisciplineState::TriggerCheckpoint(float goodTime, float badTime) {
    HudTimer* const timer = FindTimer();
    if (timer == nullptr) {
        return;
    }
    const float time = GetRaceTime();
    const char* voice = VOICE_NEUTRAL_TIME;
    HudTimer::TriggerType trigger = HudTimer::TRIGGER_NEUTRAL;
    if (time < goodTime) {
        voice = VOICE_GOOD_TIME;
        trigger = HudTimer::TRIGGER_POSITIVE;
    } else if (time > badTime) {
        voice = VOICE_BAD_TIME;
        trigger = HudTimer::TRIGGER_NEGATIVE;
    }
    timer->TriggerCheckPoint(trigger);
    VoiceOver::Instance()->Play(voice, VOICE_FIRST, VOICE_LAST);
}

int DisciplineState::calcPostGameHudColor(int) {
    postGameHudColor = 1;
    return 0;
}

void DisciplineState::RestartCutscene(Cutscene*) {}

void DisciplineState::StopCutscene(Cutscene*) {}

void DisciplineState::SetMood(bool) {}

bool DisciplineState::IsMoodWellDone() const {
    return true;
}
