/*
 * Runs the skiing, snowboarding, sledding and tube races as one game state, taking the logic,
 * sounds, music and cast name from the current event. OnInit builds in a fixed order: first the
 * logic, then the discipline cast's settings, rider and effects, then the event's course, splines,
 * camera and light, then input, sound loops and HUD, and finally ResetGame. The rider controller
 * and the state share the settings and course pointers, along with the lists that
 * FillSpecialObjectsList gathers from the event and level casts. Exit takes members out of their
 * casts before deleting them, and deletes the holders of shared pointers before what they point
 * at.
 */
#include "Game/Disciplines/Skiing/SkiingState.h"

#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/RaceFiles.h"
#include "Game/Disciplines/Skiing/Logics/SkiingLogic.h"
#include "Game/Disciplines/Skiing/Logics/SleddingLogic.h"
#include "Game/Disciplines/Skiing/Logics/SnowboardingLogic.h"
#include "Game/Disciplines/Skiing/ObstacleBounceMapping.h"
#include "Game/Disciplines/Skiing/SkiingCameraController.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Disciplines/Skiing/SkiingInputMapper.h"
#include "Game/Disciplines/Skiing/SkiingInputMapperWbc.h"
#include "Game/Disciplines/Skiing/SkiingRaceFiles.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Game/Disciplines/Skiing/SkiingSpeedEffects.h"
#include "Game/Disciplines/Skiing/SkiingTrails.h"
#include "Game/GameElements/BoostPickup.h"
#include "Game/GameElements/CrashTriggerArea.h"
#include "Game/GameElements/InvisibleWall.h"
#include "Game/GameElements/JumpTriggerArea.h"
#include "Game/GameElements/MovingObstacle.h"
#include "Game/GameElements/Obstacle.h"
#include "Game/GameElements/RaceModifyBox.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudTimer.h"
#include "Game/VisualFx/CarvingFx.h"
#include "Game/VisualFx/GlitterFx.h"
#include "Game/VisualFx/MotionBlurSettings.h"
#include "Game/VisualFx/ScreenShakeSettings.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Game/World/DisciplineHelper.h"
#include "Game/World/World.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Sound/AudioStream.h"
#include "Library/Sound/MusicChannel.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"
#include "Library/Util/Color.h"

namespace {

// The configuration and the events start the race by its class name.
const FactoryRegister<GameState, SkiingState> skiingStateRegistration(SkiingState::CLASS_NAME);

// InitSound reads a setup's group name and file, and InitSoundLoops reads its wind stream and
// loops; a null ice loop means no ice sound is created.
constexpr SkiingState::SoundSetup SKIING_SOUNDS = {
    "SkiingState",      "<CP>\\settings\\SkiingStateSfx.txt", "STRM_AMB_SKI_WIND_LOOP",
    "WSD_SKI_LOOP",     "WSD_SKI_LOOP_ICE",                   "WSD_SKI_TURN_LOOP"};
constexpr SkiingState::SoundSetup SNOWBOARDING_SOUNDS = {
    "SnowboardingState", "<CP>\\settings\\SnowboardingStateSfx.txt", "STRM_AMB_SB_WIND_LOOP",
    "WSD_SB_LOOP",       "WSD_SB_LOOP_ICE",                          "WSD_SB_TURN_LOOP"};
constexpr SkiingState::SoundSetup SLED_SOUNDS = {
    "SledState",     "<CP>\\settings\\SledStateSfx.txt", "STRM_AMB_BOB_WIND_LOOP",
    "WSD_SLED_LOOP", nullptr,                            "WSD_SLED_TURN_LOOP"};
// The tube slides and turns on one loop.
constexpr SkiingState::SoundSetup TUBE_SOUNDS = {
    "TobogganState", "<CP>\\settings\\TobogganStateSfx.txt", "STRM_AMB_SB_WIND_LOOP",
    "WSD_TOB_LOOP",  nullptr,                                "WSD_TOB_LOOP"};

// One competition's two music streams.
struct MusicRow {
    CompetitionType competition;
    const char* first;
    const char* second;
};

// The music of each discipline's competitions, by the event's number.
constexpr MusicRow SKIING_MUSIC[] = {
    {SKIING_SLALOM, "STRM_MUSIC_SKIINGSLALOM1", "STRM_MUSIC_SKIINGSLALOM2"},
    {SKIING_SUPER_G, "STRM_MUSIC_SKIINGSUPERG1", "STRM_MUSIC_SKIINGSUPERG2"},
    {SKIING_DOWNHILL, "STRM_MUSIC_SKIINGDOWNHILL1", "STRM_MUSIC_SKIINGDOWNHILL2"},
};
// Snowboard slalom and super-G share the same two streams.
constexpr MusicRow SNOWBOARDING_MUSIC[] = {
    {SNOWBOARDING_SLALOM, "STRM_MUSIC_SNOWBOARDSUPERG", "STRM_MUSIC_SNOWBOARDSUPERG2"},
    {SNOWBOARDING_SUPER_G, "STRM_MUSIC_SNOWBOARDSUPERG", "STRM_MUSIC_SNOWBOARDSUPERG2"},
    {SNOWBOARDING_DOWNHILL, "STRM_MUSIC_SNOWBOARDDOWNHILL1", "STRM_MUSIC_SNOWBOARDDOWNHILL2"},
};
constexpr MusicRow SLEDDING_MUSIC[] = {
    {SLEDDING_OBSTACLE_RACE, "STRM_MUSIC_SLEDDING1", "STRM_MUSIC_SLEDDING2"},
    {SLEDDING_TOBOGGAN, "STRM_MUSIC_TOBOGGAN1", "STRM_MUSIC_TOBOGGAN2"},
};

template <size_t N>
const char* FindMusic(const MusicRow (&rows)[N], const DisciplineEvent& event) {
    // Event 1 takes the row's first stream and event 2 its second. Any other event number, or a
    // competition with no row, has no music.
    for (const MusicRow& row : rows) {
        if (row.competition == event.competitionType) {
            return event.event == 1 ? row.first : (event.event == 2 ? row.second : nullptr);
        }
    }
    return nullptr;
}

template <class T>
void DeleteAndClear(T*& object) {
    // Deleting a null pointer does nothing, and the cleared pointer lets later null checks, such
    // as those in Exit, see that the object is gone.
    delete object;
    object = nullptr;
}

// The cast's own file, or the empty text when it has none.
const char* CastPath(const Cast* cast) {
    // The cast must not be null; the callers check it first.
    return cast->GetPath().IsEmpty() ? "" : cast->GetPath().c_str();
}

}  // namespace

SkiingState::SkiingState() {
    // The event files create the course's gates, ramps and bounce table by class name.
    SkiingCourse::Register();
}

// The effects' owners are complete here.
SkiingState::~SkiingState() = default;

const SkiingState::SoundSetup* SkiingState::SoundSetupFor(const DisciplineEvent* event) {
    // Without an event, InitSound falls back to the base state's sounds and InitSoundLoops creates
    // no loops.
    if (event == nullptr) {
        return nullptr;
    }
    switch (event->disciplineType) {
    case DISCIPLINE_SKIING:
        return &SKIING_SOUNDS;
    case DISCIPLINE_SNOWBOARDING:
        return &SNOWBOARDING_SOUNDS;
    case DISCIPLINE_SLEDDING:
        // Sledding's toboggan competition is the tube race; any other sledding competition uses
        // the sled sounds.
        return event->competitionType == SLEDDING_TOBOGGAN ? &TUBE_SOUNDS : &SLED_SOUNDS;
    default:
        return nullptr;
    }
}

const char* SkiingState::MusicFor(const DisciplineEvent* event) {
    if (event == nullptr) {
        return nullptr;
    }
    switch (event->disciplineType) {
    case DISCIPLINE_SKIING:
        return FindMusic(SKIING_MUSIC, *event);
    case DISCIPLINE_SNOWBOARDING:
        return FindMusic(SNOWBOARDING_MUSIC, *event);
    case DISCIPLINE_SLEDDING:
        return FindMusic(SLEDDING_MUSIC, *event);
    default:
        return nullptr;
    }
}

BaseLogic* SkiingState::CreateLogic(const DisciplineEvent* event, DisciplineState* state) {
    if (event == nullptr) {
        return nullptr;
    }
    // The logic follows the competition, not the discipline. An unknown competition leaves the
    // state without logic, which OnInit checks before setting up the logic's HUD.
    switch (event->competitionType) {
    case SKIING_SLALOM:
    case SKIING_SUPER_G:
    case SKIING_DOWNHILL:
        return new SkiingLogic(state);
    case SNOWBOARDING_SLALOM:
    case SNOWBOARDING_SUPER_G:
    case SNOWBOARDING_DOWNHILL:
        return new SnowboardingLogic(state);
    case SLEDDING_OBSTACLE_RACE:
    case SLEDDING_TOBOGGAN:
        return new SleddingLogic(state);
    default:
        return nullptr;
    }
}

String SkiingState::GetCastName() {
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    if (event != nullptr && event->disciplineType == DISCIPLINE_SNOWBOARDING) {
        return String("Snowboarding");
    }
    if (event != nullptr && event->disciplineType == DISCIPLINE_SLEDDING) {
        return String(event->competitionType == SLEDDING_TOBOGGAN ? "Tuberacing" : "Sledding");
    }
    // Skiing and any other discipline keep the base state's cast name.
    return DisciplineState::GetCastName();
}

void SkiingState::InitSound() {
    const SoundSetup* const sounds = SoundSetupFor(EventLogic::Instance()->GetCurrentEvent());
    if (sounds == nullptr) {
        DisciplineState::InitSound();
        return;
    }
    AudioRegistry::Instance()->Create(sounds->groupName, sounds->groupFile, Cast::GROUP_GAMESTATE);
}

bool SkiingState::OnMessage(int message, void* data) {
    return DisciplineState::OnMessage(message, data);
}

bool SkiingState::OnInit() {
    // The logic comes first because the rider controller is built with it. The game cast comes
    // before the event because LoadEvent gives the controller its course and the camera its
    // controller.
    InitLogic();
    InitGameCast();
    LoadEvent();
    Vector3 start;
    float heading = 0.0f;
    RiderStart(start, heading);
    // Checks the loaded settings, ground, course and rider animations against the rider's start; a
    // missing controller is passed as a null rider.
    SkiingRaceFiles::Require(disciplineCast, World::Instance()->activeLevel, course, RaceFiles::EventFile(eventCast),
                             characterController != nullptr ? characterController->character : nullptr, start);
    cameraUpdateTime = CUT_MANUAL;
    // Input needs the settings that InitGameCast made, and the HUD needs the course's gates that
    // LoadEvent loaded.
    InitInput();
    speedEffects->PrepareImageSpace();
    InitSoundLoops();
    InitHud();
    if (baseLogic != nullptr) {
        baseLogic->InitHud();
    }
    // The reset runs last, once the rider, course, input, sounds and HUD all exist.
    ResetGame(true);
    return true;
}

void SkiingState::InitLogic() {
    baseLogic = CreateLogic(EventLogic::Instance()->GetCurrentEvent(), this);
}

void SkiingState::InitGameCast() {
    Cast* const cast = disciplineCast;
    // Without a discipline cast, the objects are still made but are neither added nor loaded.
    const auto add = [cast](Object* object, const char* name) {
        if (cast != nullptr) {
            cast->AddMember(object, name, false, false);
        }
    };
    // The settings must exist before the controller, which is built with them, and before
    // InitInput hands them to the mapper.
    settings = new SkiingSettings();
    add(settings, "Settings");
    characterController = new SkiingCharacterController(baseLogic, settings);
    // The rider starts out neither updated nor rendered.
    characterController->SetStatus(
        static_cast<GameElement::StatusFlag>(GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER), true);
    add(characterController, "CharacterController");
    characterController->flakeEmissionFactor = 0.0f;
    characterController->FillTransparentObjects(transparentObjects);
    speedEffects = std::make_unique<SkiingSpeedEffects>();
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    trails = event != nullptr ? std::make_unique<SkiingTrails>(event->disciplineType, event->competitionType)
                              : std::make_unique<SkiingTrails>(DISCIPLINE_SKIING, SKIING_SLALOM);
    trails->FillTransparentObjects(transparentObjects);
    // The members join the cast before LoadSettings so that the loaded file can fill them.
    if (cast != nullptr) {
        speedEffects->AddToCast(*cast);
        trails->AddToCast(*cast);
    }
    if (cast != nullptr) {
        CastManager::Instance()->LoadSettings(cast, CastPath(cast));
    }
}

void SkiingState::LoadEvent() {
    Cast* const cast = eventCast;
    const auto add = [cast](Object* object, const char* name) {
        if (cast != nullptr) {
            cast->AddMember(object, name, false, false);
        }
    };
    course = new SkiingCourse();
    add(course, GATES_MEMBER);
    courseSpline = new EditableSplineElement();
    add(courseSpline, "CourseSpline");
    crashSpline = new EditableSplineElement();
    add(crashSpline, "CrashSpline");
    followSpline = new EditableSplineElement();
    add(followSpline, "FollowSpline");
    mapSpline = new EditableSplineElement();
    add(mapSpline, "MapSpline");
    // The course reads the splines through these pointers; the state keeps its own pointers for
    // the map and for deletion.
    course->courseSpline = courseSpline;
    course->crashSpline = crashSpline;
    course->followSpline = followSpline;
    // The magnet pulls towards the crash spline, the line a rider is put back on.
    course->magnetSpline = crashSpline;
    characterController->course = course;
    cameraController = new SkiingCameraController(characterController);
    camera = DisciplineHelper::CreateCamera(CAMERA_NAME, cameraController, perspectiveController, cast);
    eventSettings = new EventSettings(this);
    add(eventSettings, "EventSettings");
    bounceMapping = new ObstacleBounceMapping();
    add(bounceMapping, "BounceFactorMapping");
    light = new Light();
    add(light, "Light");
    light->Enable(true);
    // Loading comes after every member has been added, and the event's sound cast is loaded after
    // the event cast.
    if (cast != nullptr) {
        CastManager::Instance()->LoadSettings(cast, CastPath(cast));
    }
    if (eventSfxCast != nullptr) {
        CastManager::Instance()->LoadSettings(eventSfxCast, CastPath(eventSfxCast));
    }
    // Fixing the gates and filling the special lists both need the loaded members, so they come
    // last.
    course->FixRotatedGates();
    FillSpecialObjectsList();
}

void SkiingState::RemoveFromCast(Cast* cast, std::initializer_list<Object*> objects) {
    if (cast == nullptr) {
        return;
    }
    for (Object* object : objects) {
        cast->RemoveMember(object);
    }
}

void SkiingState::FillSpecialObjectsList() {
    // The lists are cleared first so that a second call does not add duplicates.
    invisibleWalls.clear();
    obstacles.clear();
    boostPickups.clear();
    characterController->jumpTriggerAreas.clear();
    characterController->crashTriggerAreas.clear();
    characterController->modifiers.clear();
    for (unsigned int i = 0; eventCast != nullptr && i < eventCast->GetMemberCount(); ++i) {
        Object* const object = eventCast->GetMember(i)->object;
        // The tests are independent, so an object of several of these types lands in every
        // matching list.
        if (auto* const wall = dynamic_cast<InvisibleWall*>(object)) {
            invisibleWalls.push_back(wall);
        }
        if (auto* const obstacle = dynamic_cast<Obstacle*>(object)) {
            obstacles.push_back(obstacle);
        }
        // A moving obstacle contributes the obstacle it carries, when it has one.
        if (auto* const moving = dynamic_cast<MovingObstacle*>(object); moving != nullptr && moving->GetObstacle()) {
            obstacles.push_back(moving->GetObstacle());
        }
        if (auto* const jump = dynamic_cast<JumpTriggerArea*>(object)) {
            characterController->jumpTriggerAreas.push_back(jump);
        }
        if (auto* const crash = dynamic_cast<CrashTriggerArea*>(object)) {
            characterController->crashTriggerAreas.push_back(crash);
        }
        if (auto* const modifier = dynamic_cast<RaceModifyBox*>(object)) {
            characterController->modifiers.push_back(modifier);
        }
        if (auto* const pickup = dynamic_cast<BoostPickup*>(object)) {
            boostPickups.push_back(pickup);
            // Each pickup found starts the race unpicked.
            pickup->SetPicked(false);
        }
    }
    // Invisible walls placed in the level cast are gathered as well.
    Cast* const level = CastManager::Instance()->FindCast(World::LEVEL_CAST_NAME);
    for (unsigned int i = 0; level != nullptr && i < level->GetMemberCount(); ++i) {
        if (auto* const wall = dynamic_cast<InvisibleWall*>(level->GetMember(i)->object)) {
            invisibleWalls.push_back(wall);
        }
    }
}

// The board steers with the rider's weight while it is in play, else the remote's tilt.
void SkiingState::InitInput() {
    if (BalanceBoardInput::Instance()->IsActivated()) {
        inputMapper = new SkiingInputMapperWbc(settings);
    } else {
        inputMapper = new SkiingInputMapper(settings);
    }
    // The mapper stays registered until Exit unregisters it and deletes it.
    InputController::Instance()->RegisterInputMapper(inputMapper);
}

void SkiingState::InitSoundLoops() {
    const SoundSetup* const sounds = SoundSetupFor(EventLogic::Instance()->GetCurrentEvent());
    if (sounds == nullptr) {
        return;
    }
    skiWindLoop = MusicPlayer::Instance()->CreateAudioStream(sounds->windStream);
    if (skiWindLoop != nullptr) {
        skiWindLoop->SetGroup(WIND_SOUND_GROUP);
    }
    SoundEngine* const engine = SoundEngine::Instance();
    skiLoop = engine->CreateSfx(sounds->slideLoop);
    // An event whose setup has no ice loop gets a null ice voice.
    skiLoopIce = sounds->iceLoop != nullptr ? engine->CreateSfx(sounds->iceLoop) : nullptr;
    skiTurnLoop = engine->CreateSfx(sounds->turnLoop);
    StopLoops();
}

void SkiingState::InitHud() {
    // Without a HUD, none of its elements are shown and the controller's hudPlayer is left as it
    // was.
    if (hud == nullptr) {
        return;
    }
    hudTime = hud->ShowTimer(true);
    hudMap = hud->ShowMap(false);
    InitHudMap();
    hudPlayer = hud->ShowPlayerHud(true);
    characterController->hudPlayer = hudPlayer;
    if (hudPlayer != nullptr) {
        hudPlayer->ShowBoostBar(true);
    }
    // Each gate gets a red marker; a gate count of 0 or less adds none.
    for (int i = 0; hudMap != nullptr && i < course->GetGateCount(); ++i) {
        hudMap->AddMarker(course->GetGatePosition(static_cast<unsigned int>(i)), Color::RED);
    }
    hudCountdown = hud->ShowCountdown(true);
}

// Sledding maps its course spline; the others their map spline, or the crash spline when the
// map spline has no more than two points.
void SkiingState::InitHudMap() {
    if (hudMap == nullptr) {
        return;
    }
    const DisciplineEvent* const event = EventLogic::Instance()->GetCurrentEvent();
    EditableSplineElement* shown = crashSpline;
    if (event != nullptr && event->disciplineType == DISCIPLINE_SLEDDING) {
        shown = courseSpline;
    } else if (mapSpline->GetSpline() != nullptr && mapSpline->GetSpline()->GetNodeCount() > 2) {
        shown = mapSpline;
    }
    hudMap->Init(shown->GetSpline(), hudMapSettings, false);
}

bool SkiingState::Exit() {
    // The mapper is unregistered before it is deleted, so the input controller keeps no pointer to
    // it.
    if (inputMapper != nullptr) {
        InputController::Instance()->UnregisterInputMapper(inputMapper);
        DeleteAndClear(inputMapper);
    }
    // The event is destroyed before the controller, because DestroyEvent clears the controller's
    // course pointer before deleting the course.
    DestroyEvent();
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Stop();
    ReleaseSoundLoops();
    // Members leave the discipline cast before they are deleted below.
    RemoveFromCast(disciplineCast, {characterController, settings});
    if (speedEffects != nullptr) {
        RemoveFromCast(disciplineCast, {&speedEffects->GetMotionBlurSettings(), &speedEffects->GetScreenShakeSettings(),
                                        &speedEffects->GetGlitter(), &speedEffects->GetFastGlitter()});
    }
    if (trails != nullptr) {
        RemoveFromCast(disciplineCast, {&trails->GetTrailFx(), &trails->GetSpeedLine(), &trails->GetCarvingFx()});
    }
    // The controller and the trails filled the transparent objects, so the list is emptied before
    // they are deleted.
    transparentObjects.clear();
    DeleteAndClear(characterController);
    DeleteAndClear(light);
    speedEffects.reset();
    trails.reset();
    // The settings go after the mapper and the controller that held them, and the logic goes last,
    // after the controller that was built with it.
    DeleteAndClear(settings);
    DeleteAndClear(baseLogic);
    return DisciplineState::Exit();
}

void SkiingState::ReleaseSoundLoops() {
    // The loops are stopped before their voices and the wind stream are released.
    StopLoops();
    MusicPlayer::Instance()->DestroyAudioStream(skiWindLoop);
    SoundEngine* const engine = SoundEngine::Instance();
    for (Voice** loop : {&skiLoop, &skiLoopIce, &skiTurnLoop}) {
        if (*loop != nullptr) {
            engine->ReleaseSfx(*loop);
        }
    }
}

void SkiingState::DestroyEvent() {
    invisibleWalls.clear();
    obstacles.clear();
    boostPickups.clear();
    // The light, added to the event cast in LoadEvent, leaves that cast here but is deleted in
    // Exit.
    RemoveFromCast(eventCast,
                   {bounceMapping, course, courseSpline, crashSpline, followSpline, mapSpline, eventSettings, light});
    // The controller's course pointer is cleared before the course is deleted.
    if (characterController != nullptr) {
        characterController->course = nullptr;
    }
    DeleteAndClear(bounceMapping);
    DeleteAndClear(course);
    DeleteAndClear(courseSpline);
    DeleteAndClear(crashSpline);
    DeleteAndClear(followSpline);
    DeleteAndClear(mapSpline);
    DisciplineHelper::DestroyCamera(camera, true);
    // The camera controller pointer is cleared once the camera has been destroyed.
    cameraController = nullptr;
    DeleteAndClear(eventSettings);
}
