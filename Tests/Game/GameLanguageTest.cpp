// The game's language on a PC: the player's --language, else the user's locale. Each run starts
// the whole program headless on the sample disc in a state that reads one text from the text
// system, reports it and ends the run: a death test in a fresh copy of this program.

#include "Game/GameStates/StrapReminderState.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Main/GameState.h"
#include "Library/Main/HomeButton.h"
#include "Library/Platform/wii/MainWii.h"
#include "Library/Text/TextManager.h"
#include "Console/os/OSReport.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/QuickReminderClock.h"
#include "Tests/Support/WrittenSampleDisc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Reports the home-button menu's "Back to the game" in the language the program started in.
class LanguageProbe : public GameState {
public:
    static constexpr int EXIT_CODE = 43;

    bool Init() override {
        OSReport("the text reads <%s>\n", TextManager::Instance()->GetText(HomeButton::TEXT_BACK, 0));
        std::_Exit(EXIT_CODE);
    }
    bool Exit() override { return true; }
    bool Update(float) override { return true; }
    bool Render() override { return true; }
    bool Render2d() override { return true; }
    const char* GetClassName() override { return "LanguageProbe"; }
    bool SystemMessage(const char*, void*, void*) override { return false; }
    bool OnMessage(int, void*) override { return false; }
};

// One of the locale's variables set (or unset) for the test's life, as the user's shell would.
class LocaleVariable {
public:
    LocaleVariable(const char* name, const char* value) : name(name) {
        if (const char* const old = std::getenv(name)) {
            saved = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~LocaleVariable() {
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    LocaleVariable(const LocaleVariable&) = delete;
    LocaleVariable& operator=(const LocaleVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> saved;
};

class GameLanguage : public testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        FactoryRegister<GameState, LanguageProbe>::RegisterOnce("LanguageProbe");
        // The strap reminder runs in the start-up before the probe: on the real clock it stood
        // its 20 s in every run.
        StrapReminderState::SetClock(&QuickReminderClock);
        std::string error;
        ASSERT_TRUE(WrittenSampleDisc::CopyTo(disc.Root(), error)) << error;
    }

    void TearDown() override { StrapReminderState::SetClock(nullptr); }

    // Starts the game headless in the probe with the extra arguments; does not come back.
    void Run(std::vector<std::string> extra) {
        std::vector<std::string> arguments = {"winter-games", disc.Root().string(), "--headless", "--storage",
                                              (disc.Outside() / "storage").string(), "--frames", "30"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        char unterminated[] = "not the end of the list";
        argv.push_back(unterminated);
        RunMain(static_cast<int>(arguments.size()), argv.data(), "LanguageProbe");
    }

    FileTestDisc disc;
};

TEST_F(GameLanguage, TheLanguageOptionWinsOverTheLocale) {
    const LocaleVariable all("LC_ALL", "it_IT.UTF-8");
    EXPECT_EXIT(Run({"--language", "de"}), testing::ExitedWithCode(LanguageProbe::EXIT_CODE),
                "the text reads <Zur.*ck zum Spiel>");
}

TEST_F(GameLanguage, WithoutTheOptionTheLocaleChooses) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", "<Retour au jeu>"},
        {nullptr, "es_ES.UTF-8", "fr_FR.UTF-8", "<Volver al juego>"},
        {"it_IT", "es_ES.UTF-8", "fr_FR.UTF-8", "<Torna al gioco>"},
        {nullptr, nullptr, "nl_NL.UTF-8", "<Back to the game>"},
    };
    for (const Case& c : cases) {
        const LocaleVariable all("LC_ALL", c.lcAll);
        const LocaleVariable messages("LC_MESSAGES", c.lcMessages);
        const LocaleVariable lang("LANG", c.lang);
        EXPECT_EXIT(Run({}), testing::ExitedWithCode(LanguageProbe::EXIT_CODE), c.text) << c.lang;
    }
}

}  // namespace
