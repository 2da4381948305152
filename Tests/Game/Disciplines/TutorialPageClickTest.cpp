// A tutorial's pages turned with the mouse, in the whole program on the sample disc, the clicks
// coming as SDL delivers them through the live remote: a click on "Next" shows the next page and
// the event waits, a click on "Previous" goes back, and a click off the buttons starts the event.
// The pages are drawn; each run leaves pictures of the first and the second page beside the test
// program for a look. Every frame is 1/30 s of game time.

#include "Console/gx/GXDevice.h"
#include "Game/Disciplines/Curling/CurlingState.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/FreeStyleState.h"
#include "Game/Disciplines/Tutorial/Tutorial.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Math/Vector2.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Tests/Support/DrawnSpot.h"
#include "Tests/Support/LiveHands.h"
#include "Tests/Support/ScriptedDiscipline.h"
#include "Tests/Support/ScriptedGameRun.h"
#include "Tools/SampleDisc/SampleCurlingLevel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr int PAGES_CLICKED = 53;
constexpr float PAGE_CLICK_FRAME_TIME = 1.0f / 30.0f;
constexpr int PAGE_CLICK_FRAMES = 2000;
// The page buttons of the tutorial's menu, clicked where the tutorial draws them; and a spot on
// the page's text, off the buttons, in -1..1 from the picture's middle.
constexpr const char* NEXT_BUTTON = "ButtonNext";
constexpr const char* PREVIOUS_BUTTON = "ButtonPrev";
constexpr float PAGE_Y = -0.1f;
// Frames the tutorial stands before the first click, and between the clicks: the pointer is
// moved one frame and clicked the next.
constexpr int PAGE_CLICK_SETTLE = 20;
constexpr int PAGE_CLICK_EVERY = 10;

std::unique_ptr<LiveHands> pageHands;

// The event's state with its tutorial clicked through: Next, Previous, Next again, then a click
// on the page. It notes the page shown after each click and whether the event still waited, and
// reports at the first phase after the tutorial.
template <class Discipline>
class PageClicker : public ScriptedDiscipline<Discipline> {
public:
    PageClicker(CompetitionType played, const char* level, const char* pictures)
        : ScriptedDiscipline<Discipline>({.seed = 5, .waitsForStart = false}),
          competition(played),
          level(level),
          pictures(pictures) {}

    bool Update(float dt) override {
        if (this->phase == DisciplineState::PHASE_TUTORIAL && this->tutorial != nullptr && this->tutorial->IsShown()) {
            Click(++tutorialFrame);
        }
        return ScriptedDiscipline<Discipline>::Update(dt);
    }
    // Drawn, for the pictures.
    bool Render() override { return Discipline::Render(); }
    bool Render2d() override { return Discipline::Render2d(); }

    void OnEnterPhase(DisciplineState::Phase newPhase) override {
        ScriptedDiscipline<Discipline>::OnEnterPhase(newPhase);
        if (newPhase > DisciplineState::PHASE_TUTORIAL) {
            this->EndRun("pages:" + seen + "; started by the click on the " + clicked, PAGES_CLICKED);
        }
    }
    bool Exit() override {
        std::fprintf(stderr, "pages unfinished:%s\n", seen.c_str());
        return ScriptedDiscipline<Discipline>::Exit();
    }

protected:
    DisciplineEvent* PlayedEvent() const override {
        return EventLogic::Instance()->GetEventByCompetition(competition, 0);
    }
    const char* PlayedLevel() const override {
        return level != nullptr ? level : ScriptedDiscipline<Discipline>::PlayedLevel();
    }

private:
    // The pointer goes onto the spot, the next frame the left button clicks there; the frame
    // after the click's shows what it did.
    void Click(int at) {
        struct Step {
            // The button, or null for the spot on the page.
            const char* button;
            const char* name;
        };
        static constexpr Step STEPS[] = {
            {NEXT_BUTTON, "next"},
            {PREVIOUS_BUTTON, "previous"},
            {NEXT_BUTTON, "next"},
            {nullptr, "page"},
        };
        const int since = at - PAGE_CLICK_SETTLE;
        if (since < 0) {
            return;
        }
        const int step = since / PAGE_CLICK_EVERY;
        const int within = since % PAGE_CLICK_EVERY;
        if (step > 0 && within == 0) {
            seen += std::string(" ") + STEPS[step - 1].name + " " + std::to_string(this->tutorial->currentPage + 1);
            // The picture of the page the click left, drawn since.
            if (step == 1 || step == 3) {
                Picture(step == 1 ? "page2" : "page2-again");
            }
        }
        if (step >= static_cast<int>(std::size(STEPS))) {
            return;
        }
        if (step == 0 && within == 0) {
            Picture("page1");
        }
        if (within == 1) {
            const Vector2 spot = Spot(STEPS[step].button);
            pageHands->Point(spot.x, spot.y);
        } else if (within == 2) {
            LiveHands::Click(LiveHands::A);
            clicked = STEPS[step].name;
        }
    }
    // The middle of the button where the tutorial drew it last; the spot on the page for none.
    Vector2 Spot(const char* button) const {
        Vector2 spot(0.0f, PAGE_Y);
        const MenuItem* const item =
            button != nullptr && this->tutorial->menu != nullptr ? this->tutorial->menu->GetItem(button) : nullptr;
        if (button != nullptr && (item == nullptr || !DrawnSpot::Of(*item, spot))) {
            std::fprintf(stderr, "the tutorial drew no %s\n", button);
        }
        return spot;
    }
    void Picture(const char* page) const {
        const std::filesystem::path file =
            std::filesystem::current_path() / (std::string("tutorial-") + pictures + "-" + page + ".png");
        if (!GXDevice::Get().SaveScreenshot(file.c_str())) {
            std::fprintf(stderr, "no picture %s\n", file.c_str());
        }
    }

    const CompetitionType competition;
    const char* const level;
    const char* const pictures;
    int tutorialFrame = 0;
    std::string seen;
    // What the last click was on.
    std::string clicked = "nothing";
};

class CurlingPageClicker : public PageClicker<CurlingState> {
public:
    static constexpr const char* NAME = "CurlingPageClickerState";
    CurlingPageClicker() : PageClicker(CURLING_COMPETITION, SampleCurlingLevel::NAME, "curling") {}
};

class FreeStylePageClicker : public PageClicker<FreeStyleState> {
public:
    static constexpr const char* NAME = "FreeStylePageClickerState";
    FreeStylePageClicker() : PageClicker(SKIING_FREESTYLE, nullptr, "freestyle") {}
};

const FactoryRegister<GameState, CurlingPageClicker> curlingPageClickerRegister(CurlingPageClicker::NAME);
const FactoryRegister<GameState, FreeStylePageClicker> freeStylePageClickerRegister(FreeStylePageClicker::NAME);

struct PageClickCase {
    const char* name;
    const char* state;
};

void PrintTo(const PageClickCase& played, std::ostream* out) {
    *out << played.name;
}

const PageClickCase PAGE_CLICK_CASES[] = {
    {"Curling", CurlingPageClicker::NAME},
    {"FreeStyle", FreeStylePageClicker::NAME},
};

class TutorialPageClick : public ScriptedGameRun, public testing::WithParamInterface<PageClickCase> {};

// A click on "Next" was the tutorial's continue: the event started on the first page, and the
// pages on the throw or the tricks were never seen with the mouse.
TEST_P(TutorialPageClick, TheButtonsTurnThePagesAndAClickOnThePageStarts) {
    EXPECT_EXIT(
        {
            pageHands = std::make_unique<LiveHands>(false);
            RunLive(GetParam().state, PAGE_CLICK_FRAMES, PAGE_CLICK_FRAME_TIME);
        },
        testing::ExitedWithCode(PAGES_CLICKED),
        "pages: next 2 previous 1 next 2; started by the click on the page\n");
}

INSTANTIATE_TEST_SUITE_P(Events, TutorialPageClick, testing::ValuesIn(PAGE_CLICK_CASES),
                         [](const testing::TestParamInfo<PageClickCase>& info) { return std::string(info.param.name); });

}  // namespace
