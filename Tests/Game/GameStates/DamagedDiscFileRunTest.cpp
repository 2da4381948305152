// The whole game headless on a copy of the sample disc with one file damaged: cut short, every
// bit flipped, emptied or missing. Each kind of file the main menu and a slope race cannot do
// without, and each kind of damage, is taken once: the game stops on the fatal error screen, a
// line of standard error naming the file. It never crashes (that ends with the same code, but
// names no file), never leaves a screen without a way out and never runs a race without an end:
// the frames would run out, which ends the run as the power button does.

#include "Console/os/OSFatal.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Game/GameStates/MainMenu/MainMenuState.h"
#include "Tests/Support/MenuRunScript.h"
#include "Tests/Support/ScriptedGameRun.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

// A namespace of its own: the test programs are compiled eight sources to a unit, and the other
// whole-run tests beside this one name their scripts and constants alike.
namespace damaged_disc_files {
namespace {

enum class Damage { CUT, FLIPPED, EMPTY, MISSING };
enum class Start { MAIN_MENU, DOWNHILL };

struct DamagedFile {
    const char* name;
    // Below the disc's root; "<level>" stands for the downhill's level.
    const char* file;
    Damage damage;
    Start start;
};

const DamagedFile DAMAGED_FILES[] = {
    {"StartArchiveFlipped", "data/VAZ.dat", Damage::FLIPPED, Start::MAIN_MENU},
    {"MainMenuCut", "common/Menu/Screens/MainMenu.xml", Damage::CUT, Start::MAIN_MENU},
    {"MainMenuFlipped", "common/Menu/Screens/MainMenu.xml", Damage::FLIPPED, Start::MAIN_MENU},
    {"MainMenuMissing", "common/Menu/Screens/MainMenu.xml", Damage::MISSING, Start::MAIN_MENU},
    {"CourseEmpty", "common/Disciplines/Skiing/SkiDownhill01.txt", Damage::EMPTY, Start::DOWNHILL},
    {"LevelSettingsFlipped", "common/Levels/<level>/Level/Settings/level.txt", Damage::FLIPPED, Start::DOWNHILL},
    {"CollisionMeshCut", "wii/Levels/Sample/long_slope.colbin", Damage::CUT, Start::DOWNHILL},
    {"AnimationLibraryMissing", "common/Characters/Libraries/Skiing.xml", Damage::MISSING, Start::DOWNHILL},
    {"SkeletonCut", "common/Characters/Skiing/skeleton.gr2", Damage::CUT, Start::DOWNHILL},
};

void PrintTo(const DamagedFile& damaged, std::ostream* out) {
    *out << damaged.name;
}

// Every frame a console frame at 30 a second, however slowly the host draws it.
constexpr float FRAME_TIME = 1.0f / 30.0f;
constexpr int MENU_FRAMES = 600;
// Past the race's loading and its tutorial, start and countdown.
constexpr int RACE_FRAMES = 900;

const DisciplineEvent* Downhill() {
    static EventLogic events;
    events.Init();
    return events.GetEventByCompetition(SKIING_DOWNHILL, 0);
}

std::string WithLevel(std::string file) {
    const std::string mark = "<level>";
    const std::string::size_type at = file.find(mark);
    if (at != std::string::npos) {
        const DisciplineEvent* const event = Downhill();
        file.replace(at, mark.size(), event != nullptr ? event->level.c_str() : "");
    }
    return file;
}

// The disc's files are links to the one written disc: a damaged file is written anew in place of
// the link, never into it.
std::vector<char> Damaged(const std::vector<char>& bytes, Damage damage) {
    switch (damage) {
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

class DamagedDiscFile : public ScriptedGameRun, public testing::WithParamInterface<DamagedFile> {
protected:
    SampleDiscBuilder::StartState Start() const override {
        if (GetParam().start == Start::MAIN_MENU) {
            return {{"name", MainMenuState::CLASS_NAME}};
        }
        const DisciplineEvent* const event = Downhill();
        return {{"name", SkiingState::CLASS_NAME},
                {"competition", DisciplineEvent::StringFromCompetition(SKIING_DOWNHILL)},
                {"level", event != nullptr ? event->level.c_str() : ""},
                {"event", std::to_string(event != nullptr ? event->event : 0)}};
    }

    // The menu is only looked at; the race is pressed through its tutorial, start and countdown.
    static std::string Script(const DamagedFile& damaged) {
        RaceScript script;
        if (damaged.start == Start::DOWNHILL) {
            script.PressA(SkiingState::CLASS_NAME, 300);
        }
        return script.Text();
    }
};

TEST_P(DamagedDiscFile, StopsOnTheFatalErrorScreenNamingTheFile) {
    const DamagedFile& damaged = GetParam();
    const std::string file = WithLevel(damaged.file);
    std::string error;
    ASSERT_TRUE(DamageFile(disc.Root() / file, damaged.damage, error)) << error;
    const int frames = damaged.start == Start::MAIN_MENU ? MENU_FRAMES : RACE_FRAMES;
    EXPECT_EXIT(Run(nullptr, Script(damaged), frames, FRAME_TIME), testing::ExitedWithCode(OS_EXIT_FATAL),
                NamePattern(file) + "[^\n]*damaged or missing");
}

INSTANTIATE_TEST_SUITE_P(OneFileEach, DamagedDiscFile, testing::ValuesIn(DAMAGED_FILES),
                         [](const testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace damaged_disc_files
