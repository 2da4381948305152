/*
 * Maps the class names that settings-file blocks write to functions that build an object of that
 * class, and registers the element classes that files make by name. Make scans the fixed table
 * CLASS_MAKERS and returns either a fresh object the caller owns or a pointer to a game singleton
 * it must not delete. Classes whose constructors take collaborators get null pointers, or settings
 * held in function-local statics that persist until the program ends. RegisterElements has to run
 * before a file is read, or the blocks that make elements by class name have no factory to call.
 */
#include "Fuzz/GameSettingsClasses.h"

#include "Game/Disciplines/Biathlon/BiathlonCourse.h"
#include "Game/Disciplines/Biathlon/BiathlonInputSettings.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCameraController.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCameraController.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonTrigger.h"
#include "Game/Disciplines/Biathlon/ShootingCrosshair.h"
#include "Game/Disciplines/BobSledDemo/DemoBobSled.h"
#include "Game/Disciplines/Bobsledding/BobsleddingCameraController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingSettings.h"
#include "Game/Disciplines/Curling/CurlingFinishCameraController.h"
#include "Game/Disciplines/Curling/CurlingFrontThrowCameraController.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Curling/CurlingSlideCameraController.h"
#include "Game/Disciplines/Curling/CurlingThrowCameraController.h"
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/FreeStyleSettings.h"
#include "Game/Disciplines/Skiing/ObstacleBounceMapping.h"
#include "Game/Disciplines/Skiing/SkiingCameraController.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Game/GameElements/CourseElements.h"
#include "Game/GameElements/CourseMarker.h"
#include "Game/GameElements/GroundIndicator.h"
#include "Game/GameElements/Lensflares.h"
#include "Game/GameElements/Prop.h"
#include "Game/GameElements/SkyDome.h"
#include "Game/GameElements/SnowDummy.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/GameElements/Trophy.h"
#include "Game/GameStates/MainMenu/CharacterDisplay.h"
#include "Game/SaveGame/SaveGameSettings.h"
#include "Game/VisualFx/CarvingFx.h"
#include "Game/VisualFx/GameTechniques.h"
#include "Game/VisualFx/GlitterFx.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/MotionBlurSettings.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Game/VisualFx/TrailFx.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Game/World/StartPosition.h"
#include "Game/World/TerrainSoundTrigger.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/GameElements/GeParticleSystem.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Main/ProgramElements.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Sound/CeremonyAudience.h"

#include <cstring>

namespace {

using Made = GameSettingsClasses::Made;

// Default-constructs T for the caller to own and leaves shared null. The unique_ptr<T> converts to
// unique_ptr<Object>, so T must derive from Object and be default-constructible.
template <typename T>
Made New() {
    return {std::make_unique<T>(), nullptr};
}

// The singletons the game files under their own names: read in place, as the game reads them.
template <typename T>
Made Kept() {
    // Each call returns the same instance, so two blocks naming the same singleton class fill one
    // object. The null owned pointer tells the caller to file it but never delete it.
    return {nullptr, T::Instance()};
}

// The curling views read the discipline's settings; the ones the file holds come in another
// block, so the views get settings of their own.
CurlingSettings* CurlingViewSettings() {
    // Built on the first call and kept until program exit. Every curling finish camera made here
    // shares this one object, and it outlives each of them.
    static CurlingSettings settings;
    return &settings;
}

// One row of the lookup table: the class name exactly as the file's class line quotes it, and the
// function that builds it.
struct ClassMaker {
    const char* className;
    // Called once per matching block. New rows give a distinct object each call; Kept rows give
    // the same one.
    Made (*make)();
};

// Each made as the state that files it makes it, with nothing for what a state hands over
// beyond its settings (a rider, a track): reading a file touches none of that.
const ClassMaker CLASS_MAKERS[] = {
    {"AudioEventList", New<AudioEventList>},
    {"BiathlonCourse", New<BiathlonCourse>},
    {"BiathlonInputSettings", New<BiathlonInputSettings>},
    {"BiathlonLogic::Settings", New<BiathlonLogic::Settings>},
    {"BiathlonShootingCameraController",
     [] { return Made{std::make_unique<BiathlonShootingCameraController>(nullptr), nullptr}; }},
    {"BiathlonSkiingCameraController",
     [] { return Made{std::make_unique<BiathlonSkiingCameraController>(nullptr), nullptr}; }},
    {"BiathlonSkiingCharacterController",
     [] {
         return Made{std::make_unique<BiathlonSkiingCharacterController>(nullptr, nullptr, nullptr, nullptr, nullptr),
                     nullptr};
     }},
    {"BobsleddingCameraController",
     [] { return Made{std::make_unique<BobsleddingCameraController>(nullptr, nullptr, nullptr), nullptr}; }},
    {"BobsleddingSettings", New<BobsleddingSettings>},
    {"CameraElement", New<CameraElement>},
    {"CarvingFx", New<CarvingFx>},
    {"CeremonyAudience", New<CeremonyAudience>},
    {"CharacterDisplay", New<CharacterDisplay>},
    {"CourseMarker", New<CourseMarker>},
    {"CurlingFinishCameraController",
     [] { return Made{std::make_unique<CurlingFinishCameraController>(CurlingViewSettings()), nullptr}; }},
    {"CurlingFrontThrowCameraController", New<CurlingFrontThrowCameraController>},
    {"CurlingSettings", New<CurlingSettings>},
    {"CurlingSlideCameraController", New<CurlingSlideCameraController>},
    {"CurlingThrowCameraController", New<CurlingThrowCameraController>},
    {"Cutscene", New<Cutscene>},
    {"DemoBobSled", New<DemoBobSled>},
    {"EditableSplineElement", New<EditableSplineElement>},
    {"EventLogic", New<EventLogic>},
    {"EventSettings", [] { return Made{std::make_unique<SkiingState::EventSettings>(nullptr), nullptr}; }},
    {"ForceFeedback", Kept<ForceFeedback>},
    {"FreeStyleSettings", New<FreeStyleSettings>},
    {"GeParticleSystem", New<GeParticleSystem>},
    {"GlitterFx", New<GlitterFx>},
    {"GroundIndicator", New<GroundIndicator>},
    {"ImageSpaceParameters::GlobalParameters", New<ImageSpaceParameters::GlobalParameters>},
    {"ImageSpaceParameters::LocalParameters", New<ImageSpaceParameters::LocalParameters>},
    {"Level", New<Level>},
    {"Light", New<Light>},
    {"MenuHelper", Kept<MenuHelper>},
    {"MotionBlurSettings", New<MotionBlurSettings>},
    {"ObstacleBounceMapping", New<ObstacleBounceMapping>},
    {"PerspectiveController",
     [] { return Made{std::make_unique<PerspectiveController>(60.0f, 4.0f / 3.0f, 0.5f, 1000.0f), nullptr}; }},
    {"Prop", New<Prop>},
    {"SaveGameSettings", New<SaveGameSettings>},
    {"ShootingCrosshair", New<ShootingCrosshair>},
    {"SkiingCameraController", [] { return Made{std::make_unique<SkiingCameraController>(nullptr), nullptr}; }},
    {"SkiingCharacterController",
     [] {
         // The rider reads from its settings: ones kept for the whole run.
         static SkiingSettings settings;
         return Made{std::make_unique<SkiingCharacterController>(nullptr, &settings), nullptr};
     }},
    {"SkiingCourse", New<SkiingCourse>},
    {"SkiingSettings", New<SkiingSettings>},
    {"SkyDome", New<SkyDome>},
    {"SpectatorSettings", Kept<SpectatorSettings>},
    {"SpeedLine", New<SpeedLine>},
    {"StartPosition", New<StartPosition>},
    {"TrailFx", [] { return Made{std::make_unique<TrailFx>(TrailFx::TRAILTYPE_SKI, false), nullptr}; }},
    {"Trophy", New<Trophy>},
};

}  // namespace

// A linear search with a case-sensitive exact comparison, so "Light" finds New<Light> while
// "light" or "Light " finds nothing. The first matching row wins. className must be a non-null,
// NUL-terminated string.
GameSettingsClasses::Made GameSettingsClasses::Make(const char* className) {
    for (const ClassMaker& maker : CLASS_MAKERS) {
        if (std::strcmp(maker.className, className) == 0) {
            // The maker's result is returned as it is; this function keeps no reference to what it
            // builds.
            return maker.make();
        }
    }
    // Both members are null for an unknown class, so the caller files nothing for that block.
    return {};
}

void GameSettingsClasses::RegisterElements() {
    // The level's material attributes among the techniques' classes.
    GameTechniques::Register();
    // The particle system is added straight to the GameElement factory under its CLASS_NAME
    // instead of through a Register of its own.
    FactoryRegister<GameElement, GeParticleSystem>::RegisterOnce(GeParticleSystem::CLASS_NAME);
    TerrainSoundTrigger::Register();
    Cutscene::Register();
    CourseElements::Register();
    SnowDummy::Register();
    // The program elements and the course, sector and biathlon elements below are each registered
    // through their class's own Register, so each class decides the names under which files can
    // make it.
    ProgramElements::Register();
    Lensflares::Register();
    Sector::Register();
    SectorGeometry::Register();
    StartPosition::Register();
    SkiingCourse::Register();
    BiathlonShootingArea::Register();
    BiathlonTrigger::Register();
}
