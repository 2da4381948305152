// Feeds arbitrary bytes to the game's own settings classes, as the game reads its text
// settings files: the input's first byte picks a kind of file (its letter below, any other byte
// taken round the table), the rest is that file. The kind's objects are made as the game's
// states make them and put into a cast under the names the game files them under, and every
// other object a block of the file fills is made by the block's class (GameSettingsClasses);
// the file is read into the cast, which also makes every element the file names by class
// (props, gates, splines, cameras, crowds, particle systems); then every element and effect is
// updated for a few frames, as the state would, and the cast goes. Any out-of-bounds access,
// undefined behaviour, leak or hang is a finding.

#include "Console/gx/GXDevice.h"
#include "Console/os/HostAllocScope.h"
#include "Fuzz/FuzzDisc.h"
#include "Fuzz/GameSettingsClasses.h"
#include "Game/Disciplines/Biathlon/BiathlonLogic.h"
#include "Game/Disciplines/Biathlon/BiathlonSkiingCharacterController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingSettings.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/Disciplines/Skiing/FreeStyleSettings.h"
#include "Game/Disciplines/Skiing/ObstacleBounceMapping.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/Disciplines/Skiing/SkiingCourse.h"
#include "Game/Disciplines/Skiing/SkiingSettings.h"
#include "Game/GameElements/SpectatorLevelSettings.h"
#include "Game/GameElements/SpectatorSettings.h"
#include "Game/Physics/Physics.h"
#include "Game/VisualFx/CarvingFx.h"
#include "Game/VisualFx/GlitterFx.h"
#include "Game/VisualFx/MotionBlurSettings.h"
#include "Game/VisualFx/ParticleFxPresets.h"
#include "Game/VisualFx/ScreenShakeSettings.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Game/VisualFx/TrailFx.h"
#include "Game/World/Level.h"
#include "Game/World/World.h"
#include "Library/File/FileSystem.h"
#include "Library/File/MemFile.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/GameElements/GeParticleSystem.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Main/Cast.h"
#include "Library/Main/AudioRegistry.h"
#include "Library/Main/CastManager.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Sound/AudioEventList.h"
#include "Library/Util/String.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

constexpr int SETTINGS_FRAMES = 3;
constexpr float SETTINGS_FRAME_SECONDS = 1.0f / 30.0f;

// The objects of one kind of file, made before it is read and updated after; the cast files
// them under the game's names.
class SettingsMembers {
public:
    SettingsMembers(Cast* fileCast, const std::vector<unsigned char>& fileText) : cast(fileCast), text(fileText) {}

    // The file about to be read, for the kinds whose objects depend on what it names.
    const std::vector<unsigned char>& Text() const { return text; }

    template <typename T>
    T* Own(std::unique_ptr<T> object, const char* name) {
        T* const kept = object.get();
        cast->AddMember(kept, name, false, false);
        owned.push_back(std::move(object));
        return kept;
    }
    // An object the game keeps for the whole run (a singleton): filed, never deleted here.
    void Share(Object* object, const char* name) { cast->AddMember(object, name, false, false); }
    void OnFrame(std::function<void(float)> update) { updates.push_back(std::move(update)); }

    template <typename T>
    T* OwnUpdated(std::unique_ptr<T> object, const char* name) {
        T* const kept = Own(std::move(object), name);
        OnFrame([kept](float seconds) { kept->Update(seconds); });
        return kept;
    }

    void Update(float seconds) const {
        for (const std::function<void(float)>& update : updates) {
            update(seconds);
        }
    }

    // The cast forgets the owned objects before they go.
    void Release() {
        for (const std::unique_ptr<Object>& object : owned) {
            cast->RemoveMember(object.get());
        }
        updates.clear();
        owned.clear();
    }

private:
    Cast* cast;
    const std::vector<unsigned char>& text;
    std::vector<std::unique_ptr<Object>> owned;
    std::vector<std::function<void(float)>> updates;
};

void AddLevel(SettingsMembers& members) {
    // The level files its start position into the cast it finds under the level's cast name.
    members.Own(std::make_unique<Level>(), "Level Settings");
    members.Share(SpectatorLevelSettings::Instance(), SpectatorLevelSettings::MEMBER_NAME);
}

void AddCourse(SettingsMembers& members) {
    SkiingCourse* const course = members.OwnUpdated(std::make_unique<SkiingCourse>(), "Gates");
    course->courseSpline = members.Own(std::make_unique<EditableSplineElement>(), "CourseSpline");
    course->crashSpline = members.Own(std::make_unique<EditableSplineElement>(), "CrashSpline");
    course->followSpline = members.Own(std::make_unique<EditableSplineElement>(), "FollowSpline");
    course->magnetSpline = course->crashSpline;
    members.Own(std::make_unique<EditableSplineElement>(), "MapSpline");
    members.Own(std::make_unique<ObstacleBounceMapping>(), "BounceFactorMapping");
    members.Own(std::make_unique<EditableSplineElement>(), "RaceTrack");
}

void AddCameras(SettingsMembers& members) {
    members.OwnUpdated(std::make_unique<CameraElement>(), "PreRaceCamera");
    members.OwnUpdated(std::make_unique<CameraElement>(), "PostRaceCamera");
}

void AddSpeedEffects(SettingsMembers& members) {
    members.Own(std::make_unique<MotionBlurSettings>(), "MotionBlurSettings");
    members.Own(std::make_unique<ScreenShakeSettings>(), "ScreenShakeSettings");
    members.Own(std::make_unique<GlitterFx>(), "GlitterFx");
    members.Own(std::make_unique<GlitterFx>(), "GlitterFxFast");
}

void AddTrails(SettingsMembers& members) {
    members.OwnUpdated(std::make_unique<TrailFx>(TrailFx::TRAILTYPE_SKI, false), "TrailFx");
    members.OwnUpdated(std::make_unique<SpeedLine>(), "SpeedLine");
    members.OwnUpdated(std::make_unique<CarvingFx>(), "CarvingFx");
}

void AddSkiing(SettingsMembers& members) {
    SkiingSettings* const settings = members.Own(std::make_unique<SkiingSettings>(), "Settings");
    members.Own(std::make_unique<SkiingCharacterController>(nullptr, settings), "CharacterController");
    AddSpeedEffects(members);
    AddTrails(members);
}

void AddCurling(SettingsMembers& members) {
    members.Own(std::make_unique<CurlingSettings>(), "Settings");
}

void AddBiathlon(SettingsMembers& members) {
    members.Own(std::make_unique<BiathlonLogic::Settings>(), BiathlonLogic::SETTINGS_MEMBER);
    members.Own(std::make_unique<BiathlonSkiingCharacterController::Settings>(),
                BiathlonSkiingCharacterController::SETTINGS_MEMBER);
}

void AddBobsled(SettingsMembers& members) {
    members.Own(std::make_unique<BobsleddingSettings>(), "Settings");
    members.Own(std::make_unique<BobsleddingSettings>(), "SettingsBalanceBoard");
    members.OwnUpdated(std::make_unique<FastParticleSystem>(), "CrashParticleSystem");
    AddSpeedEffects(members);
    AddTrails(members);
}

void AddFreeStyle(SettingsMembers& members) {
    members.Own(std::make_unique<FreeStyleSettings>(), "Settings");
    members.OwnUpdated(std::make_unique<TrailFx>(TrailFx::TRAILTYPE_BOARD, false), "TrailFx");
}

void AddParticles(SettingsMembers& members) {
    for (const char* const effect : ParticleFxPresets::effectNames) {
        const String name = String::Create("ParticleFxPresets|%s", effect);
        members.OwnUpdated(std::make_unique<GeParticleSystem>(), name.c_str());
    }
    members.OwnUpdated(std::make_unique<FastParticleSystem>(), "CrashParticleSystem");
}

void AddCrowds(SettingsMembers& members) {
    members.Share(SpectatorSettings::Instance(), SpectatorSettings::MEMBER_NAME);
    members.Share(SpectatorLevelSettings::Instance(), SpectatorLevelSettings::MEMBER_NAME);
}

// A sound group's event settings fill the events its sound list made; here the events are the
// ones the file's own event sections name, as the settings reader sees them.
void AddSoundEvents(SettingsMembers& members) {
    std::unique_ptr<AudioEventList> list = std::make_unique<AudioEventList>();
    std::vector<unsigned char> text(members.Text());
    MemFile file;
    file.OpenMemory(text.data(), static_cast<int>(text.size()), nullptr);
    const AsciiSerializer block(&file, false);
    for (const AsciiSerializer::Line& line : block.GetLines()) {
        if (line.type == AsciiSerializer::Line::SECTION && line.data == "AudioEvent") {
            list->AddAudioEvent(line.name.c_str());
        }
    }
    members.Own(std::move(list), AudioRegistry::EVENT_MEMBER);
}

void AddNothing(SettingsMembers&) {}

// The text between the first two double quotes of a line, empty where there are none.
std::string_view Quoted(std::string_view line) {
    const std::size_t open = line.find('"');
    const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
    return close == std::string_view::npos ? std::string_view() : line.substr(open + 1, close - open - 1);
}

// Every object an "OBJECT START" block of the file fills that the kind did not make, made by the
// block's class as the game's states make it and filed under the block's name: whatever the
// letter before a file, every class the game fills from its settings files is read. The block's
// lines are told as the settings reader tells them: the start line in the first column, then the
// class line and the name line.
void AddFilledByClass(SettingsMembers& members, const Cast& cast) {
    const std::vector<unsigned char>& text = members.Text();
    const std::string_view file(reinterpret_cast<const char*>(text.data()), text.size());
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < file.size();) {
        const std::size_t end = std::min(file.find('\n', start), file.size());
        lines.push_back(file.substr(start, end - start));
        start = end + 1;
    }
    constexpr std::string_view START = "OBJECT START";
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
        if (lines[i].substr(0, START.size()) != START) {
            continue;
        }
        const std::string className(Quoted(lines[i + 1]));
        const std::string objectName(Quoted(lines[i + 2]));
        if (objectName.empty() || cast.FindMember(objectName.c_str(), 0) != nullptr) {
            continue;
        }
        GameSettingsClasses::Made made = GameSettingsClasses::Make(className.c_str());
        if (made.owned) {
            members.Own(std::move(made.owned), objectName.c_str());
        } else if (made.shared != nullptr) {
            members.Share(made.shared, objectName.c_str());
        }
    }
}

struct SettingsKind {
    char letter;
    // The cast the game reads the file into: a level's objects find theirs by its name.
    const char* castName;
    void (*add)(SettingsMembers&);
};

// The letters the seed corpus puts before each of the disc's files.
constexpr SettingsKind SETTINGS_KINDS[] = {
    {'L', World::LEVEL_CAST_NAME, AddLevel},  // level.txt
    {'P', "FuzzProps", AddNothing},           // Props.txt: props made by class
    {'E', "FuzzEvent", AddCourse},            // an event: gates, splines, course elements
    {'C', "FuzzEvent", AddCameras},           // camera elements
    {'S', "FuzzDiscipline", AddSkiing},       // Skiing.txt and its siblings
    {'T', "FuzzDiscipline", AddTrails},       // trails alone
    {'U', "FuzzDiscipline", AddCurling},      // Curling.txt
    {'B', "FuzzDiscipline", AddBiathlon},     // Biathlon.txt, BiathlonSettings.txt
    {'O', "FuzzDiscipline", AddBobsled},      // Bobsledding.txt
    {'F', "FuzzDiscipline", AddFreeStyle},    // FreeStyleSkiing.txt and FreeStyleSnowboarding.txt
    {'X', "Global", AddParticles},            // particle systems and emitters (global.txt)
    {'W', "FuzzCrowd", AddCrowds},            // crowds and spectators
    {'A', "FuzzSFX", AddSoundEvents},         // a sound group's event settings (shared.txt, ...Sfx.txt)
    {'G', "FuzzSettings", AddNothing},        // any other: objects made by their blocks' classes
};

const SettingsKind& PickKind(std::uint8_t letter) {
    for (const SettingsKind& kind : SETTINGS_KINDS) {
        if (kind.letter == static_cast<char>(letter)) {
            return kind;
        }
    }
    return SETTINGS_KINDS[letter % std::size(SETTINGS_KINDS)];
}

// Every element the file made by class, as the element container would update it.
void UpdateMade(Cast& cast, float seconds) {
    std::vector<GameElement*> elements;
    for (unsigned int i = 0; i < cast.GetMemberCount(); ++i) {
        const CastMember* const member = cast.GetMember(i);
        GameElement* const element = member != nullptr && member->dynamic ? dynamic_cast<GameElement*>(member->object)
                                                                           : nullptr;
        if (element != nullptr && !element->GetStatus(GameElement::STATUS_NO_UPDATE)) {
            elements.push_back(element);
        }
    }
    for (GameElement* const element : elements) {
        element->Update(seconds);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzDisc::Mount("common/Settings");
    FileSystem* const files = FileSystem::Instance();
    files->Init();
    files->SetShortcut("<CP>", "common", false);
    files->SetShortcut("<PP>", "wii", false);
    files->SetShortcut("<LP>", "common/Levels/Fuzz/Level/", false);
    files->SetShortcut("<PLP>", "wii/Levels/Fuzz/Level", false);
    GXDevice::Get().SetDisplay(GXDevice::Display::Headless);
    if (!GraphicsManager::Instance()->Init() || !Physics::Instance()->Init()) {
        std::abort();
    }
    TextureManager::Instance()->Init();
    GameSettingsClasses::RegisterElements();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const SettingsKind& kind = PickKind(data[0]);
    // The rest in a block of exactly its length: a read past the file is a read past the block.
    std::vector<unsigned char> text(data + 1, data + size);
    MemFile file;
    file.OpenMemory(text.data(), static_cast<int>(text.size()), nullptr);
    CastManager* const casts = CastManager::Instance();
    Cast* const cast = casts->CreateCast(kind.castName, "<CP>\\Settings\\Fuzz.txt", Cast::GROUP_GAMESTATE);
    if (cast == nullptr) {
        std::abort();
    }
    {
        SettingsMembers members(cast, text);
        kind.add(members);
        AddFilledByClass(members, *cast);
        AsciiSerializer::ParseFile(&file, cast, nullptr);
        for (int frame = 0; frame < SETTINGS_FRAMES; ++frame) {
            members.Update(SETTINGS_FRAME_SECONDS);
            UpdateMade(*cast, SETTINGS_FRAME_SECONDS);
        }
        members.Release();
    }
    casts->DestroyCast(kind.castName, true, true);
    return 0;
}
