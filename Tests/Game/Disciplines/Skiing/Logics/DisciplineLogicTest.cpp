#include "Game/Disciplines/Skiing/Characters/SkiingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SleddingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/SnowboardingCharacter.h"
#include "Game/Disciplines/Skiing/Characters/TobogganCharacter.h"
#include "Game/Disciplines/Skiing/Logics/SkiingLogic.h"
#include "Game/Disciplines/Skiing/Logics/SleddingLogic.h"
#include "Game/Disciplines/Skiing/Logics/SnowboardingLogic.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudItem.h"
#include "Library/Debug/Debug.h"
#include "Tests/Game/Disciplines/Skiing/Characters/RiderFixture.h"
#include "Tests/Support/BareDiscipline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

class DisciplineLogicTest : public RiderFixture {
protected:
    void TearDown() override {
        state.hud = nullptr;
        RiderFixture::TearDown();
    }

    // The race HUD's items that the logics may touch.
    // The HUD of the case before is gone first: two HUDs would load the one "gamehud" menu, and
    // the second load takes the first's menu away from it.
    void MakeHud() {
        state.hud = nullptr;
        hud.reset();
        hud = std::make_unique<Hud>();
        gates = new HudItem(nullptr, "Gates", false);
        timer = new HudItem(nullptr, "Timer", false);
        hud->AddItem(gates);
        hud->AddItem(timer);
        state.hud = hud.get();
    }

    BareDiscipline state;
    std::unique_ptr<Hud> hud;
    HudItem* gates = nullptr;
    HudItem* timer = nullptr;
};

enum LogicKind { SKIING, SNOWBOARDING, SLEDDING };

std::unique_ptr<BaseLogic> MakeLogic(LogicKind kind, DisciplineState* state) {
    switch (kind) {
    case SKIING:
        return std::make_unique<SkiingLogic>(state);
    case SNOWBOARDING:
        return std::make_unique<SnowboardingLogic>(state);
    default:
        return std::make_unique<SleddingLogic>(state);
    }
}

TEST_F(DisciplineLogicTest, EachLogicMakesTheRiderOfItsCompetitions) {
    struct Case {
        LogicKind logic;
        CompetitionType competition;
        const std::type_info& rider;
    };
    const Case cases[] = {
        {SKIING, SKIING_SLALOM, typeid(SkiingCharacter)},
        {SKIING, SKIING_SUPER_G, typeid(SkiingCharacter)},
        {SKIING, SKIING_DOWNHILL, typeid(SkiingCharacter)},
        {SNOWBOARDING, SNOWBOARDING_SLALOM, typeid(SnowboardingCharacter)},
        {SNOWBOARDING, SNOWBOARDING_SUPER_G, typeid(SnowboardingCharacter)},
        {SNOWBOARDING, SNOWBOARDING_DOWNHILL, typeid(SnowboardingCharacter)},
        {SLEDDING, SLEDDING_OBSTACLE_RACE, typeid(SleddingCharacter)},
        // The same logic makes the tube race's tube rider.
        {SLEDDING, SLEDDING_TOBOGGAN, typeid(TobogganCharacter)},
    };
    for (const Case& c : cases) {
        Ride(c.competition);
        const std::unique_ptr<BaseLogic> logic = MakeLogic(c.logic, &state);
        EXPECT_EQ(logic->disciplineState, &state);
        const std::unique_ptr<SkiingBaseCharacter> rider(logic->CreateCharacter());
        ASSERT_NE(rider, nullptr);
        EXPECT_EQ(typeid(*rider), c.rider) << c.competition;
        // Each call makes a rider of its own for the caller.
        const std::unique_ptr<SkiingBaseCharacter> second(logic->CreateCharacter());
        EXPECT_NE(second.get(), rider.get());
    }
    // Without an event the sledding logic makes the sled rider.
    EventLogic::Instance()->SetCurrentEvent(nullptr);
    const std::unique_ptr<SkiingBaseCharacter> rider(SleddingLogic(&state).CreateCharacter());
    EXPECT_EQ(typeid(*rider), typeid(SleddingCharacter));
}

TEST_F(DisciplineLogicTest, OnlyTheSleddingRacesHideTheGateCounter) {
    struct Case {
        LogicKind logic;
        CompetitionType competition;
        bool gatesShown;
    };
    const Case cases[] = {{SKIING, SKIING_SLALOM, true},
                          {SNOWBOARDING, SNOWBOARDING_SLALOM, true},
                          {SLEDDING, SLEDDING_OBSTACLE_RACE, false},
                          {SLEDDING, SLEDDING_TOBOGGAN, false}};
    for (const Case& c : cases) {
        MakeHud();
        Ride(c.competition);
        const std::unique_ptr<BaseLogic> logic = MakeLogic(c.logic, &state);
        EXPECT_EQ(logic->GetHud(), hud.get());
        logic->InitHud();
        EXPECT_EQ(gates->IsEnabled(), c.gatesShown) << c.competition;
        EXPECT_TRUE(timer->IsEnabled());
        // The frame's calls change nothing of the HUD.
        logic->Reset();
        logic->Update(0.1f);
        logic->UpdateHud(0.1f);
        EXPECT_EQ(gates->IsEnabled(), c.gatesShown) << c.competition;
    }
}

// The slope races' own HUD has no gate counter: the sled's set-up asks the HUD for nothing it
// lacks, and so reports nothing, while the items there stay as they are.
TEST_F(DisciplineLogicTest, TheSledsHudSetUpOnARaceHudWithoutAGateCounterReportsNothing) {
    state.hud = nullptr;
    hud.reset();
    hud = std::make_unique<Hud>();
    timer = new HudItem(nullptr, "Timer", false);
    hud->AddItem(timer);
    state.hud = hud.get();
    Ride(SLEDDING_OBSTACLE_RACE);
    SleddingLogic logic(&state);
    const int warnings = Debug::Instance()->GetWarningCount();
    logic.InitHud();
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
    EXPECT_TRUE(timer->IsEnabled());
}

TEST_F(DisciplineLogicTest, ALogicWithoutAHudLeavesItAlone) {
    SleddingLogic without(nullptr);
    EXPECT_EQ(without.GetHud(), nullptr);
    without.InitHud();
    SleddingLogic early(&state);
    EXPECT_EQ(early.GetHud(), nullptr);
    early.InitHud();
}

}  // namespace
