// What the discipline state drives beside its own menus: the event's cameras and cutscenes,
// the HUD and the result overlays.
#include "Game/Disciplines/DisciplineState.h"

#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/Highscore.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/Disciplines/Ranking/Ranking.h"
#include "Game/Disciplines/StatisticScreen/StatisticOverlay.h"
#include "Game/Disciplines/Tutorial/Tutorial.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudMapSettings.h"
#include "Game/Hud/HudTimer.h"
#include "Game/VoiceOver/VoiceOver.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"

namespace {

// Filled first with the discipline name, then with the event name.
constexpr const char* EVENT_SETTINGS_PATH = "<CP>\\Disciplines\\%s\\%s.txt";
constexpr const char* EVENT_SFX_SETTINGS_PATH = "<CP>\\Disciplines\\%s\\%s_EventSFX.txt";
// Name of the HUD item that FindTimer casts to HudTimer.
constexpr const char* TIMER = "Timer";
// Key and values of the post-race cutscene's mood; SetMood writes them and IsMoodWellDone reads
// them.
constexpr const char* MOOD = "Mood";
constexpr const char* WELL_DONE = "WellDone";
constexpr const char* FAILED = "Failed";
// Range passed with every checkpoint voice line in TriggerCheckpoint.
constexpr int VOICE_FIRST = 1;
constexpr int VOICE_LAST = 10;

// Null-tolerant show and query, so the overlay helpers may be called before CreateOverlays or
// after ExitOverlays.
template <class Overlay>
void ShowOverlay(Overlay* overlay, bool show) {
    if (overlay != nullptr) {
        overlay->Show(show);
    }
}

template <class Overlay>
bool IsShown(const Overlay* overlay) {
    return overlay != nullptr && overlay->IsShown();
}

}  // namespace

// The event objects are created even when there is no current event, so the cameras and cutscenes
// are never null afterwards. When there is an event, they are registered in a cast named after it,
// and a second cast, with "_EventSFX" appended to the name, loads the event's sound settings.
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
        eventCast->AddMember(preRaceCutscene, "PreRaceCutscene", false, false);
        eventCast->AddMember(postRaceCutscene, "PostRaceCutscene", false, false);
        eventCast->AddMember(hudMapSettings, "HudMapSettings", false, false);
    }
    eventSfxCast = casts->CreateCast(String::Create("%s_EventSFX", eventName.c_str()),
                                     String::Create(EVENT_SFX_SETTINGS_PATH, discipline, eventName.c_str()),
                                     Cast::GROUP_GAMESTATE);
}

// Casts are destroyed by name and the fields nulled; the objects registered in them are deleted
// separately by DeleteEventObjects.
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
    preRaceCutscene = new Cutscene();
    postRaceCutscene = new Cutscene();
    // The post-race mood starts as WellDone, so IsMoodWellDone is true until SetMood(false).
    postRaceCutscene->Set(MOOD, String(WELL_DONE));
    hudMapSettings = new HudMapSettings();
}

void DisciplineState::DeleteEventObjects() {
    delete preRaceCamera;
    preRaceCamera = nullptr;
    delete postRaceCamera;
    postRaceCamera = nullptr;
    delete preRaceCutscene;
    preRaceCutscene = nullptr;
    delete postRaceCutscene;
    postRaceCutscene = nullptr;
    delete hudMapSettings;
    hudMapSettings = nullptr;
}

// Without a current event, the highscore gets index -1 and no table. Otherwise its table comes
// from the profile, for the balance-board mode or the other one.
void DisciplineState::CreateOverlays() {
    EventLogic* const events = EventLogic::Instance();
    const DisciplineEvent* const event = events->GetCurrentEvent();
    if (event != nullptr) {
        const int eventIndex = events->FindEventIndex(*event);
        highscore = new Highscore(false, eventIndex, true);
        highscore->highscoreTable = Profile::Instance()->GetHighscoreTable(eventIndex, IsBalanceBoardUsed());
    } else {
        highscore = new Highscore(false, -1, true);
    }
    ranking = new Ranking();
    tutorial = new Tutorial();
    overlay = new StatisticOverlay();
    hud = new Hud();
}

// The HUD is deleted apart from the result overlays, which ExitOverlays removes.
void DisciplineState::DeleteHud() {
    delete hud;
    hud = nullptr;
}

void DisciplineState::ExitOverlays() {
    delete highscore;
    highscore = nullptr;
    delete ranking;
    ranking = nullptr;
    delete overlay;
    overlay = nullptr;
    delete tutorial;
    tutorial = nullptr;
}

// Copies the current competition's display format to the highscore and the ranking. Both must
// exist, as the fields are written without a null check. highestWins is set true when the table
// entry for the competition is zero. An event that is missing or out of range leaves both
// unchanged.
void DisciplineState::ApplyResultFormats() {
    const EventLogic* const events = EventLogic::Instance();
    const DisciplineEvent* const event = events->GetCurrentEvent();
    const int competition = event != nullptr ? static_cast<int>(event->competitionType) : -1;
    if (competition < 0 || competition >= COMPETITION_COUNT) {
        return;
    }
    const bool highestWins = events->highestWins[competition] == 0;
    highscore->displayFormat = events->displayFormats[competition];
    ranking->displayFormat = events->displayFormats[competition];
    highscore->highestWins = highestWins;
    ranking->highestWins = highestWins;
}

void DisciplineState::ShowPhaseOverlay(Phase shownPhase, bool show) {
    switch (shownPhase) {
        case PHASE_HIGHSCORE:
            ShowOverlay(highscore, show);
            break;
        case PHASE_RANKING:
            ShowOverlay(ranking, show);
            break;
        case PHASE_OVERLAY:
            ShowOverlay(overlay, show);
            break;
        default:
            break;
    }
}

// With false, the statistic overlay stays up; OnMessage uses this when leaving from the statistic
// screen.
void DisciplineState::HideOverlays(bool statisticToo) {
    ShowOverlay(highscore, false);
    ShowOverlay(ranking, false);
    ShowOverlay(tutorial, false);
    if (statisticToo) {
        ShowOverlay(overlay, false);
    }
}

void DisciplineState::HideResults() {
    HideOverlays(true);
}

void DisciplineState::ShowTutorial() {
    ShowOverlay(tutorial, true);
}

void DisciplineState::UpdateTutorial(float deltaTime) {
    if (IsShown(tutorial)) {
        tutorial->Update(deltaTime);
    }
}

// The highscore is not updated here; UpdateHighscore does that and needs it to exist.
void DisciplineState::UpdateResultOverlays(float deltaTime) {
    if (IsShown(ranking)) {
        ranking->Update(deltaTime);
    }
    if (IsShown(overlay)) {
        overlay->Update(deltaTime);
    }
}

void DisciplineState::RenderResultOverlays() {
    if (IsShown(highscore)) {
        highscore->Render();
    }
    if (IsShown(ranking)) {
        ranking->Render();
    }
    if (IsShown(overlay)) {
        overlay->Render();
    }
}

// Only the highscore, the ranking and the tutorial get the message, in that order. The statistic
// overlay is not asked here.
bool DisciplineState::OnOverlayMessage(int message, void* data) {
    if (IsShown(highscore) && highscore->OnMessage(message, data)) {
        return true;
    }
    if (IsShown(ranking) && ranking->OnMessage(message, data)) {
        return true;
    }
    return IsShown(tutorial) && tutorial->OnMessage(message, data);
}

bool DisciplineState::IsTutorialShown() const {
    return IsShown(tutorial);
}

bool DisciplineState::IsHighscoreShown() const {
    return IsShown(highscore);
}

bool DisciplineState::IsRankingShown() const {
    return IsShown(ranking);
}

bool DisciplineState::IsStatisticShown() const {
    return IsShown(overlay);
}

bool DisciplineState::HighscoreWantsToShow() const {
    return highscore != nullptr && highscore->shouldShow;
}

bool DisciplineState::RankingWantsToShow() const {
    return ranking != nullptr && ranking->shouldShow;
}

// With no highscore the answer is true, while RankingHighestWins answers false with no ranking.
bool DisciplineState::HighscoreHighestWins() const {
    return highscore == nullptr || highscore->highestWins;
}

bool DisciplineState::RankingHighestWins() const {
    return ranking != nullptr && ranking->highestWins;
}

void DisciplineState::UpdateHighscore(float deltaTime) {
    highscore->Update(deltaTime, false);
}

// Toss-coin events add every player's score, and other events add only the given player's. Either
// way the highscore is then shown.
void DisciplineState::AddScoresToHighscore(int firstActivePlayer) {
    if (highscore == nullptr) {
        return;
    }
    if (hasTossCoin) {
        highscore->AddPlayerScores();
    } else {
        highscore->AddPlayerScore(firstActivePlayer, true);
    }
    highscore->Show(true);
}

void DisciplineState::SetStatisticButtonLabel(const char* label) {
    if (overlay != nullptr) {
        overlay->SetButtonLabel(String(label));
    }
}

void DisciplineState::PauseStatisticInputs() {
    if (overlay != nullptr) {
        overlay->PauseInputs(true);
    }
}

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

// Null when there is no HUD or its "Timer" item is missing or is not a HudTimer.
HudTimer* DisciplineState::FindTimer() const {
    return hud != nullptr ? dynamic_cast<HudTimer*>(hud->FindItem(TIMER)) : nullptr;
}

// A new run ends the flash of the last one's checkpoint. The clock needs no reset: a split
// flashes the time it was judged on (GetClockTime), and every discipline writes its clock
// before the timer is drawn.
void DisciplineState::ClearCheckpointDisplay() {
    if (HudTimer* const timer = FindTimer()) {
        timer->HideCheckPoint();
    }
}

// Judged on the current clock. Below goodTime is positive, above badTime negative, anything else
// neutral. With goodTime 30 and badTime 35, 29 is positive, 32 neutral, and exactly 30 also
// neutral.
void DisciplineState::TriggerCheckpoint(float goodTime, float badTime) {
    HudTimer* const timer = FindTimer();
    if (timer == nullptr) {
        return;
    }
    const float time = GetClockTime();
    const char* voice = NEUTRAL_TIME_VOICE;
    HudTimer::TriggerType trigger = HudTimer::TRIGGER_NEUTRAL;
    if (time < goodTime) {
        voice = GOOD_TIME_VOICE;
        trigger = HudTimer::TRIGGER_POSITIVE;
    } else if (time > badTime) {
        voice = BAD_TIME_VOICE;
        trigger = HudTimer::TRIGGER_NEGATIVE;
    }
    timer->TriggerCheckPoint(trigger, time);
    VoiceOver::Instance()->Play(voice, VOICE_FIRST, VOICE_LAST);
}

// Stores the colour index and returns the rank: rank 1 gives 0, ranks 2 and 3 give 2, and any
// other rank gives 1. With no ranking the rank is 0, so the colour is 1.
int DisciplineState::calcPostGameHudColor(int playerIndex) {
    const int rank = ranking != nullptr ? ranking->GetPlayerRank(playerIndex) : 0;
    if (rank == 2 || rank == 3) {
        postGameHudColor = 2;
    } else {
        postGameHudColor = rank == 1 ? 0 : 1;
    }
    return rank;
}

void DisciplineState::RestartCutscene(Cutscene* cutscene) {
    if (cutscene != nullptr) {
        cutscene->Restart();
    }
}

void DisciplineState::StopCutscene(Cutscene* cutscene) {
    if (cutscene != nullptr) {
        cutscene->Stop();
    }
}

void DisciplineState::SetMood(bool wellDone) {
    if (postRaceCutscene != nullptr) {
        postRaceCutscene->Set(MOOD, String(wellDone ? WELL_DONE : FAILED));
    }
}

// Compares the cutscene's stored mood string with WellDone; no cutscene counts as not well done.
bool DisciplineState::IsMoodWellDone() const {
    return postRaceCutscene != nullptr && postRaceCutscene->GetString(MOOD) == WELL_DONE;
}
