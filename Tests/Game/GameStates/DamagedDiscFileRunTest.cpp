// The whole game headless on a copy of the sample disc with one file damaged: cut short, every
// bit flipped, emptied or missing. Each kind of file the main menu and each race reads is taken
// once, the kinds of damage taking turns. A file the game cannot do without stops it on the fatal
// error screen, a line of standard error naming the file; one a race can do without (a settings
// file, a rider's looks, a part of the animation library) is reported by name and the race plays
// on to the end of the frames, which ends the run as the power button does. The game never
// crashes (that ends with the fatal code, but names no file), never leaves a screen without a way
// out and never starts a race that could not reach its end, with its event or without one.

#include "Console/nand/NAND.h"
#include "Console/os/OSFatal.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Highscore/HighscoreTable.h"
#include "Game/Disciplines/Profile/Profile.h"
#include "Game/Disciplines/Biathlon/BiathlonState.h"
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Game/Disciplines/Curling/CurlingState.h"
#include "Game/Disciplines/Skiing/FreeStyleState.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Game/GameStates/MainMenu/MainMenuState.h"
#include "Game/Physics/ColbinContents.h"
#include "Game/Physics/ColbinReader.h"
#include "Game/SaveGame/SaveGameManager.h"
#include "Library/File/NandFileSystem.h"
#include "Tools/Colbin/ColbinWriter.h"
#include "Tests/Support/MenuRunScript.h"
#include "Tests/Support/HandedDownStorageRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A namespace of its own: the test programs are compiled eight sources to a unit, and the other
// whole-run tests beside this one name their scripts and constants alike.
namespace damaged_disc_files {
namespace {

enum class Damage {
    CUT,
    FLIPPED,
    EMPTY,
    MISSING,
    // A course file cut off halfway through the points of its course line; a bobsled's track file
    // the same in its track's line, and in its ideal line.
    CUT_IN_COURSE_LINE,
    CUT_IN_TRACK_LINE,
    CUT_IN_IDEAL_LINE,
    // A course file whose gate count is one no course holds.
    GATE_COUNT_REFUSED,
    // Collision meshes that read well but give the rider no ground: every corner on one point,
    // the whole slope 900 km down, the slope turned on its side about its downhill axis, every
    // triangle's corners in the reverse order (the ground faces down).
    MESH_WITHOUT_AREA,
    MESH_FAR_BELOW,
    MESH_ON_ITS_SIDE,
    MESH_FACING_DOWN,
};
// The game stops on the fatal error screen naming the file, or reports the file and plays on.
enum class Outcome { STOPS, PLAYS_ON };

struct DamagedFile {
    const char* name;
    // Below the disc's root; "<level>" stands for the level of the race's first event, and
    // COLLISION_FILE for the collision file that level's settings name.
    const char* file;
    Damage damage;
    // NO_COMPETITION starts in the main menu.
    CompetitionType race;
    Outcome outcome = Outcome::STOPS;
    // The race started on its first event's level without the event (number 0, which no event
    // has): it checks the files it stands on all the same.
    bool withoutEvent = false;
};

constexpr const char* LEVEL_SETTINGS = "common/Levels/<level>/Level/Settings/level.txt";
// The level's collision file, as its settings name it: a race reads the file of its own level,
// which no fixed path follows (the first ski downhill races on the snowboarders' run).
constexpr const char* COLLISION_FILE = "<collision>";

// The main menu and the slope race.
const DamagedFile DAMAGED_FILES[] = {
    {"StartArchiveFlipped", "data/VAZ.dat", Damage::FLIPPED, NO_COMPETITION},
    {"MainMenuCut", "common/Menu/Screens/MainMenu.xml", Damage::CUT, NO_COMPETITION},
    {"MainMenuFlipped", "common/Menu/Screens/MainMenu.xml", Damage::FLIPPED, NO_COMPETITION},
    {"MainMenuMissing", "common/Menu/Screens/MainMenu.xml", Damage::MISSING, NO_COMPETITION},
    {"CourseEmpty", "common/Disciplines/Skiing/SkiDownhill01.txt", Damage::EMPTY, SKIING_DOWNHILL},
    {"LevelSettingsFlipped", LEVEL_SETTINGS, Damage::FLIPPED, SKIING_DOWNHILL},
    {"CollisionMeshCut", COLLISION_FILE, Damage::CUT, SKIING_DOWNHILL},
    {"AnimationLibraryMissing", "common/Characters/Libraries/Skiing.xml", Damage::MISSING, SKIING_DOWNHILL},
    {"SkeletonCut", "common/Characters/Skiing/skeleton.gr2", Damage::CUT, SKIING_DOWNHILL},
    {"CourseCutInItsLine", "common/Disciplines/Skiing/SkiDownhill01.txt", Damage::CUT_IN_COURSE_LINE,
     SKIING_DOWNHILL},
    {"CourseGateCountRefused", "common/Disciplines/Skiing/SkiDownhill01.txt", Damage::GATE_COUNT_REFUSED,
     SKIING_DOWNHILL},
    {"CollisionMeshWithoutArea", COLLISION_FILE, Damage::MESH_WITHOUT_AREA, SKIING_DOWNHILL},
    {"CollisionMeshFarBelow", COLLISION_FILE, Damage::MESH_FAR_BELOW, SKIING_DOWNHILL},
    {"CollisionMeshOnItsSide", COLLISION_FILE, Damage::MESH_ON_ITS_SIDE, SKIING_DOWNHILL},
    {"CollisionMeshFacingDown", COLLISION_FILE, Damage::MESH_FACING_DOWN, SKIING_DOWNHILL},
    // The rider's tuning: without it the rider never leaves the start.
    {"SlopeSettingsMissing", "common/Settings/Skiing.txt", Damage::MISSING, SKIING_DOWNHILL},
    {"SlopeSettingsEmpty", "common/Settings/Skiing.txt", Damage::EMPTY, SKIING_DOWNHILL},
    // Without the sequences the rider gets up and lands on, it stops for good on the slope.
    {"AnimationLibraryCut", "common/Characters/Libraries/Skiing.xml", Damage::CUT, SKIING_DOWNHILL},
    {"CollisionMeshMissingWithoutAnEvent", COLLISION_FILE, Damage::MISSING, SKIING_DOWNHILL, Outcome::STOPS, true},
};

const DamagedFile BOBSLED_FILES[] = {
    {"BobsledSettingsFlipped", "common/Settings/Bobsledding.txt", Damage::FLIPPED, BOBSLEDDING_COMPETITION,
     Outcome::PLAYS_ON},
    {"BobsledLevelSettingsEmpty", LEVEL_SETTINGS, Damage::EMPTY, BOBSLEDDING_COMPETITION},
    {"BobsledTrackMissing", "common/Disciplines/Bobsledding/Bobsledding01.txt", Damage::MISSING,
     BOBSLEDDING_COMPETITION},
    {"BobsledCollisionMeshCut", COLLISION_FILE, Damage::CUT, BOBSLEDDING_COMPETITION},
    {"BobsledModelFlipped", "common/Characters/Bobsledding/M_meshMain.gr2", Damage::FLIPPED, BOBSLEDDING_COMPETITION,
     Outcome::PLAYS_ON},
    {"BobsledSkeletonEmpty", "common/Characters/Bobsledding/skeleton.gr2", Damage::EMPTY, BOBSLEDDING_COMPETITION},
    {"BobsledAnimationLibraryCut", "common/Characters/Libraries/Bobsledding.xml", Damage::CUT, BOBSLEDDING_COMPETITION,
     Outcome::PLAYS_ON},
    {"BobsledCollisionMeshMissingWithoutAnEvent", COLLISION_FILE, Damage::MISSING, BOBSLEDDING_COMPETITION,
     Outcome::STOPS, true},
    {"BobsledTrackCutInItsLine", "common/Disciplines/Bobsledding/Bobsledding01.txt", Damage::CUT_IN_TRACK_LINE,
     BOBSLEDDING_COMPETITION},
    {"BobsledTrackCutInItsIdealLine", "common/Disciplines/Bobsledding/Bobsledding01.txt", Damage::CUT_IN_IDEAL_LINE,
     BOBSLEDDING_COMPETITION},
    {"BobsledCollisionMeshFarBelow", COLLISION_FILE, Damage::MESH_FAR_BELOW, BOBSLEDDING_COMPETITION},
    {"BobsledCollisionMeshOnItsSide", COLLISION_FILE, Damage::MESH_ON_ITS_SIDE, BOBSLEDDING_COMPETITION},
};

const DamagedFile CURLING_FILES[] = {
    {"CurlingSettingsMissing", "common/Settings/Curling.txt", Damage::MISSING, CURLING_COMPETITION, Outcome::PLAYS_ON},
    {"CurlingLevelSettingsMissing", LEVEL_SETTINGS, Damage::MISSING, CURLING_COMPETITION},
    {"CurlingSheetFlipped", "common/Disciplines/Curling/Curling01.txt", Damage::FLIPPED, CURLING_COMPETITION,
     Outcome::PLAYS_ON},
    {"CurlingCollisionMeshFlipped", COLLISION_FILE, Damage::FLIPPED, CURLING_COMPETITION},
    {"CurlingModelCut", "common/Characters/Curling/M_meshMain.gr2", Damage::CUT, CURLING_COMPETITION,
     Outcome::PLAYS_ON},
    {"CurlingSkeletonMissing", "common/Characters/Curling/skeleton.gr2", Damage::MISSING, CURLING_COMPETITION},
    {"CurlingAnimationLibraryFlipped", "common/Characters/Libraries/curling1.xml", Damage::FLIPPED,
     CURLING_COMPETITION},
    {"CurlingCollisionMeshMissingWithoutAnEvent", COLLISION_FILE, Damage::MISSING, CURLING_COMPETITION,
     Outcome::STOPS, true},
};

const DamagedFile BIATHLON_FILES[] = {
    {"BiathlonSettingsFlipped", "common/Settings/BiathlonSettings.txt", Damage::FLIPPED, BIATHLON_COMPETITION,
     Outcome::PLAYS_ON},
    {"BiathlonLevelSettingsFlipped", LEVEL_SETTINGS, Damage::FLIPPED, BIATHLON_COMPETITION},
    {"BiathlonCourseEmpty", "common/Disciplines/Biathlon/Biathlon01.txt", Damage::EMPTY, BIATHLON_COMPETITION},
    {"BiathlonCollisionMeshMissing", COLLISION_FILE, Damage::MISSING, BIATHLON_COMPETITION},
    {"BiathlonModelCut", "common/Characters/Biathlon/M_meshMain.gr2", Damage::CUT, BIATHLON_COMPETITION,
     Outcome::PLAYS_ON},
    {"BiathlonSkeletonFlipped", "common/Characters/Biathlon/skeleton.gr2", Damage::FLIPPED, BIATHLON_COMPETITION},
    {"BiathlonAnimationLibraryMissing", "common/Characters/Libraries/biathlon.xml", Damage::MISSING,
     BIATHLON_COMPETITION},
    {"BiathlonCollisionMeshMissingWithoutAnEvent", COLLISION_FILE, Damage::MISSING, BIATHLON_COMPETITION,
     Outcome::STOPS, true},
};

const DamagedFile FREESTYLE_FILES[] = {
    {"FreestyleSettingsMissing", "common/Settings/FreeStyleSkiing.txt", Damage::MISSING, SKIING_FREESTYLE,
     Outcome::PLAYS_ON},
    {"FreestyleLevelSettingsMissing", LEVEL_SETTINGS, Damage::MISSING, SKIING_FREESTYLE},
    {"FreestyleCourseFlipped", "common/Disciplines/Skiing/SkiFreestyle01.txt", Damage::FLIPPED, SKIING_FREESTYLE,
     Outcome::PLAYS_ON},
    {"FreestyleCollisionMeshEmpty", COLLISION_FILE, Damage::EMPTY, SKIING_FREESTYLE},
    {"FreestyleSkeletonCut", "common/Characters/Skiing/freestyle/skeleton.gr2", Damage::CUT, SKIING_FREESTYLE},
    {"FreestyleAnimationLibraryEmpty", "common/Characters/Libraries/SkiingFreeStyle.xml", Damage::EMPTY,
     SKIING_FREESTYLE},
    {"FreestyleCollisionMeshMissingWithoutAnEvent", COLLISION_FILE, Damage::MISSING, SKIING_FREESTYLE,
     Outcome::STOPS, true},
    {"FreestyleCollisionMeshWithoutArea", COLLISION_FILE, Damage::MESH_WITHOUT_AREA, SKIING_FREESTYLE},
};

void PrintTo(const DamagedFile& damaged, std::ostream* out) {
    *out << damaged.name;
}

// Every frame a console frame at 30 a second, however slowly the host draws it.
constexpr float FRAME_TIME = 1.0f / 30.0f;
constexpr int MENU_FRAMES = 600;
// Past the race's loading and its tutorial, start and countdown.
constexpr int RACE_FRAMES = 900;

const DisciplineEvent* FirstEvent(CompetitionType race) {
    static EventLogic events;
    events.Init();
    return events.GetEventByCompetition(race, 0);
}

std::string WithLevel(std::string file, CompetitionType race) {
    const std::string mark = "<level>";
    const std::string::size_type at = file.find(mark);
    if (at != std::string::npos) {
        const DisciplineEvent* const event = FirstEvent(race);
        file.replace(at, mark.size(), event != nullptr ? event->level.c_str() : "");
    }
    return file;
}

// The collision file that the level's settings name, where the level reads it: the common
// folder's shortcut turned into the platform's folder, the extension into the prebuilt form's.
// Empty when the settings name none.
std::string LevelCollisionFile(const std::filesystem::path& root, CompetitionType race) {
    std::ifstream in(root / WithLevel(LEVEL_SETTINGS, race));
    const std::string key = "\"Collision File\"";
    const std::string common = "<CP>/";
    std::string line;
    while (std::getline(in, line)) {
        const std::string::size_type at = line.find(key);
        const std::string::size_type open = at == std::string::npos ? at : line.find('"', at + key.size());
        const std::string::size_type close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos) {
            continue;
        }
        std::string setting = line.substr(open + 1, close - open - 1);
        std::replace(setting.begin(), setting.end(), '\\', '/');
        if (setting.rfind(common, 0) != 0) {
            return {};
        }
        return (std::filesystem::path("wii") / setting.substr(common.size())).replace_extension(".colbin").string();
    }
    return {};
}

// The text cut at the middle one of the points of the named line's block.
std::vector<char> CutInLine(const std::vector<char>& bytes, const char* name) {
    const std::string text(bytes.begin(), bytes.end());
    const std::string::size_type line = text.find(std::string("\"") + name + "\"");
    const std::string::size_type end = text.find("OBJECT START", line);
    std::vector<std::string::size_type> points;
    for (std::string::size_type at = text.find("\"Point ", line); at < end; at = text.find("\"Point ", at + 1)) {
        points.push_back(at);
    }
    if (line == std::string::npos || points.size() < 4) {
        return bytes;
    }
    return std::vector<char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(points[points.size() / 2]));
}

std::vector<char> WithRefusedGateCount(const std::vector<char>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    const std::string key = "\"GateCount\" ";
    const std::string::size_type at = text.find(key);
    if (at == std::string::npos) {
        return bytes;
    }
    const std::string::size_type value = at + key.size();
    text.replace(value, text.find_first_of("\r\n", value) - value, "2000000000");
    return std::vector<char>(text.begin(), text.end());
}

// The collision mesh read and written anew with every corner moved or every triangle turned
// over, its stored tree built over the new triangles: a file that reads well.
std::vector<char> MovedMesh(const std::vector<char>& bytes, Damage damage) {
    ColbinContents contents;
    std::string problem;
    if (!ColbinReader::Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), contents, problem) ||
        contents.vertices.size() < 3) {
        return bytes;
    }
    ColbinWriter writer;
    for (const ModelInfo& model : contents.models) {
        writer.models.push_back({model.name.c_str(), model.startTriIdx, model.endTriIdx});
    }
    const float firstX = contents.vertices[0];
    const float firstY = contents.vertices[1];
    const float firstZ = contents.vertices[2];
    for (std::size_t v = 0; v + 2 < contents.vertices.size(); v += 3) {
        const float x = contents.vertices[v];
        const float y = contents.vertices[v + 1];
        const float z = contents.vertices[v + 2];
        if (damage == Damage::MESH_WITHOUT_AREA) {
            writer.AddVertex(firstX, firstY, firstZ);
        } else if (damage == Damage::MESH_FAR_BELOW) {
            writer.AddVertex(x, y - 900000.0f, z);
        } else if (damage == Damage::MESH_ON_ITS_SIDE) {
            writer.AddVertex(-y, x, z);
        } else {
            writer.AddVertex(x, y, z);
        }
    }
    writer.indices = contents.indices;
    if (damage == Damage::MESH_FACING_DOWN) {
        for (std::size_t corner = 0; corner + 2 < writer.indices.size(); corner += 3) {
            std::swap(writer.indices[corner + 1], writer.indices[corner + 2]);
        }
    }
    writer.attributes = contents.attributes;
    writer.StoreTree();
    const std::vector<std::uint8_t> written = writer.Build();
    return std::vector<char>(written.begin(), written.end());
}

// The disc's files are links to the one written disc: a damaged file is written anew in place of
// the link, never into it.
std::vector<char> Damaged(const std::vector<char>& bytes, Damage damage) {
    switch (damage) {
        case Damage::CUT_IN_COURSE_LINE:
            return CutInLine(bytes, "CourseSpline");
        case Damage::CUT_IN_TRACK_LINE:
            return CutInLine(bytes, "RaceTrack");
        case Damage::CUT_IN_IDEAL_LINE:
            return CutInLine(bytes, "IdealLine");
        case Damage::GATE_COUNT_REFUSED:
            return WithRefusedGateCount(bytes);
        case Damage::MESH_WITHOUT_AREA:
        case Damage::MESH_FAR_BELOW:
        case Damage::MESH_ON_ITS_SIDE:
        case Damage::MESH_FACING_DOWN:
            return MovedMesh(bytes, damage);
        case Damage::CUT:
            return std::vector<char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
        case Damage::FLIPPED: {
            std::vector<char> flipped = bytes;
            for (char& byte : flipped) {
                byte = static_cast<char>(~static_cast<unsigned char>(byte));
            }
            return flipped;
        }
        case Damage::EMPTY:
        case Damage::MISSING:
            break;
    }
    return {};
}

bool DamageFile(const std::filesystem::path& file, Damage damage, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "no file " + file.string() + " on the sample disc";
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(file);
    if (damage == Damage::MISSING) {
        return true;
    }
    const std::vector<char> damaged = Damaged(bytes, damage);
    if (damaged == bytes) {
        error = "nothing in " + file.string() + " to damage that way";
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out.write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
    return out.good();
}

// The file's own name, as a pattern: the reports write the disc's paths in their own form.
std::string NamePattern(const std::string& file) {
    std::string pattern;
    for (char c : std::filesystem::path(file).filename().string()) {
        if (c == '.') {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern;
}

// A press of A every ten frames once the screen is up, for that many frames, the pointer off
// every item.
class RaceScript : public MenuRunScript {
public:
    RaceScript() : MenuRunScript(CLICK_SETTLE) {}

    void PressA(const char* screen, int frames) {
        Wait(screen);
        for (int press = 10; press < frames; press += 10) {
            Press(frame + press);
        }
        frame += frames;
    }

private:
    static constexpr int CLICK_SETTLE = 20;
};

// The state that runs the competition's race.
const char* RaceState(CompetitionType race) {
    switch (race) {
        case SKIING_FREESTYLE:
        case SNOWBOARDING_FREESTYLE:
            return FreeStyleState::CLASS_NAME;
        case BOBSLEDDING_COMPETITION:
            return BobsleddingState::CLASS_NAME;
        case CURLING_COMPETITION:
            return CurlingState::CLASS_NAME;
        case BIATHLON_COMPETITION:
            return BiathlonState::CLASS_NAME;
        default:
            return SkiingState::CLASS_NAME;
    }
}

class DamagedDiscFile : public HandedDownStorageRun, public testing::WithParamInterface<DamagedFile> {
protected:
    DamagedDiscFile() : HandedDownStorageRun("WINTER_GAMES_DAMAGED_RUN_STORAGE") {}

    // Whether the profile the run left, read as the game reads it, holds a score: a race that
    // stops on the fatal screen has none to keep.
    bool SavedAScore() {
        bool scored = false;
        if (NANDSetRoot(Storage().c_str()) && NANDInit() == NAND_RESULT_OK) {
            NandFileSystem::Instance()->Init();
            SaveGameManager* const saves = SaveGameManager::Instance();
            saves->Init();
            Profile* const profile = Profile::Instance();
            const bool loaded = saves->LoadProfile(0);
            for (int event = 0; loaded && event < profile->GetHighscoreTableCount(); ++event) {
                for (const bool balanceBoard : {false, true}) {
                    const HighscoreTable* const table = profile->GetHighscoreTable(event, balanceBoard);
                    for (int line = 0; table != nullptr && line < HighscoreTable::ENTRY_COUNT; ++line) {
                        scored = scored || !HighscoreTable::IsEmpty(*table->GetEntry(line));
                    }
                }
            }
            saves->Exit();
            NandFileSystem::Instance()->Exit();
        }
        return scored;
    }

    SampleDiscBuilder::StartState Start() const override {
        const CompetitionType race = GetParam().race;
        const bool withEvent = !GetParam().withoutEvent;
        if (race == NO_COMPETITION) {
            return {{"name", MainMenuState::CLASS_NAME}};
        }
        const DisciplineEvent* const event = FirstEvent(race);
        return {{"name", RaceState(race)},
                {"competition", DisciplineEvent::StringFromCompetition(race)},
                {"level", event != nullptr ? event->level.c_str() : ""},
                {"event", std::to_string(event != nullptr && withEvent ? event->event : 0)}};
    }

    // The menu is only looked at; the race is pressed through its tutorial, start and countdown.
    static std::string Script(const DamagedFile& damaged) {
        RaceScript script;
        if (damaged.race != NO_COMPETITION) {
            script.PressA(RaceState(damaged.race), 300);
        }
        return script.Text();
    }

    // Damages the file and runs the game over it.
    void RunOver(const DamagedFile& damaged) {
        const bool collision = std::string(damaged.file) == COLLISION_FILE;
        const std::string file =
            collision ? LevelCollisionFile(disc.Root(), damaged.race) : WithLevel(damaged.file, damaged.race);
        ASSERT_FALSE(file.empty()) << "the race's level names no collision file in its settings";
        std::string error;
        ASSERT_TRUE(DamageFile(disc.Root() / file, damaged.damage, error)) << error;
        const int frames = damaged.race == NO_COMPETITION ? MENU_FRAMES : RACE_FRAMES;
        if (damaged.outcome == Outcome::STOPS) {
            EXPECT_EXIT(Run(nullptr, Script(damaged), frames, FRAME_TIME), testing::ExitedWithCode(OS_EXIT_FATAL),
                        NamePattern(file) + "[^\n]*damaged or missing");
            EXPECT_FALSE(SavedAScore());
        } else {
            EXPECT_EXIT(Run(nullptr, Script(damaged), frames, FRAME_TIME), testing::ExitedWithCode(OS_EXIT_SHUTDOWN),
                        NamePattern(file));
        }
    }
};

// Each discipline's runs are a suite of their own, which CTest runs beside the others.
class DamagedBobsledFile : public DamagedDiscFile {};
class DamagedCurlingFile : public DamagedDiscFile {};
class DamagedBiathlonFile : public DamagedDiscFile {};
class DamagedFreestyleFile : public DamagedDiscFile {};

TEST_P(DamagedDiscFile, StopsOnTheFatalErrorScreenNamingTheFile) {
    RunOver(GetParam());
}

TEST_P(DamagedBobsledFile, StopsOnTheFatalErrorScreenOrPlaysOnNamingTheFile) {
    RunOver(GetParam());
}

TEST_P(DamagedCurlingFile, StopsOnTheFatalErrorScreenOrPlaysOnNamingTheFile) {
    RunOver(GetParam());
}

TEST_P(DamagedBiathlonFile, StopsOnTheFatalErrorScreenOrPlaysOnNamingTheFile) {
    RunOver(GetParam());
}

TEST_P(DamagedFreestyleFile, StopsOnTheFatalErrorScreenOrPlaysOnNamingTheFile) {
    RunOver(GetParam());
}

std::string CaseName(const testing::TestParamInfo<DamagedFile>& info) {
    return std::string(info.param.name);
}


INSTANTIATE_TEST_SUITE_P(OneFileEach, DamagedDiscFile, testing::ValuesIn(DAMAGED_FILES), CaseName);
INSTANTIATE_TEST_SUITE_P(OneFileEach, DamagedBobsledFile, testing::ValuesIn(BOBSLED_FILES), CaseName);
INSTANTIATE_TEST_SUITE_P(OneFileEach, DamagedCurlingFile, testing::ValuesIn(CURLING_FILES), CaseName);
INSTANTIATE_TEST_SUITE_P(OneFileEach, DamagedBiathlonFile, testing::ValuesIn(BIATHLON_FILES), CaseName);
INSTANTIATE_TEST_SUITE_P(OneFileEach, DamagedFreestyleFile, testing::ValuesIn(FREESTYLE_FILES), CaseName);

}  // namespace
}  // namespace damaged_disc_files
