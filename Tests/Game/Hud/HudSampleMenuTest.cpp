/*
 * Checks the sample disc's HUD content against what the HUD elements expect. Each element the Hud
 * shows must find its item without warnings. The prewind pad and the freestyle button band must be
 * laid out to match the element code and the player panel. Every HUD text id must be present once
 * in each language, and a steady race frame must make no heap allocations. The fixture writes the
 * sample menus, pictures and portraits onto the test disc before each test, so every Hud built
 * later loads them, and the allocation test counts allocations separately for each step of a
 * HudRace frame.
 */
#include "Game/GameStates/MenuPortrait.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudPrewind.h"

#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudFreeStyleCounter.h"
#include "Game/Hud/HudFreeStyleMulti.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudScore.h"
#include "Game/Hud/HudTimer.h"
#include "Game/Hud/HudTrickStatus.h"
#include "Library/Debug/Debug.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Game/Hud/HudTestSupport.h"
#include "Tools/MenuDemo/HudRace.h"
#include "Tools/SampleDisc/SampleFreeStyle.h"
#include "Tools/SampleDisc/SampleHudMenus.h"
#include "Tools/SampleDisc/SampleHudPictures.h"
#include "Tools/SampleDisc/SampleMenuXml.h"
#include "Tools/SampleDisc/SamplePortraits.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <algorithm>

namespace {

class HudSampleMenuTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::string error;
        ASSERT_TRUE(SampleHudMenus::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SampleHudPictures::Write(disc.Root(), error)) << error;
        ASSERT_TRUE(SamplePortraits::Write(disc.Root(), error)) << error;
        // Registers MenuPortrait as an item class before any Hud loads the sample menus.
        MenuItem::RegisterItemClass<MenuPortrait>();
    }
};

// Every element of a race and of the freestyle finds its item and every child it drives, and
// every picture it is drawn with is on the disc.
TEST_F(HudSampleMenuTest, TheSampleMenuHasEveryItemTheRaceElementsLookUp) {
    // No lookup may warn: a missing item or child would raise the count compared at the end.
    const int warnings = Debug::Instance()->GetWarningCount();
    Hud hud;
    // Each Show call returns its element, whose item must have been found.
    EXPECT_NE(hud.ShowTimer(true)->GetItem(), nullptr);
    EXPECT_NE(hud.ShowScore(true)->GetItem(), nullptr);
    EXPECT_NE(hud.ShowCountdown(true)->GetItem(), nullptr);
    EXPECT_NE(hud.ShowFreeStyleCounter(true)->GetItem(), nullptr);
    EXPECT_NE(hud.ShowFreeStyleMulti(true)->GetItem(), nullptr);
    EXPECT_NE(hud.ShowFreeStyleStatus(true)->GetItem(), nullptr);
    EXPECT_NE(hud.ShowPlayerHud(true)->GetItem(), nullptr);
    EXPECT_NE(hud.ShowMap(true)->GetItem(), nullptr);
    EXPECT_NE(hud.ShowPrewindHud(true)->GetItem(), nullptr);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings);
}

// The prewind pad's spots are where its marks are centred, inside the pad.
TEST_F(HudSampleMenuTest, ThePrewindSpotsAreTheCentresOfTheirMarks) {
    Hud hud;
    MenuItem* const pad = hud.FindItemInMenus(String("Prewind"));
    ASSERT_NE(pad, nullptr);
    // The pad's width must equal the constant the sample menus were written with.
    EXPECT_FLOAT_EQ(pad->rect.rect.width, SampleHudMenus::PREWIND_SIZE);
    for (int i = 0; i < 4; ++i) {
        for (const char* mark : {"PrewindBgDot", "PrewindHighlightDot", "PrewindTargetDot"}) {
            const std::string name = mark + std::to_string(i);
            const MenuItem* const item = pad->GetChild(name.c_str());
            ASSERT_NE(item, nullptr) << name;
            const FRect& r = item->rect.rect;
            // Each mark is centred on its spot in SampleHudMenus::PREWIND_SPOTS, so all three
            // marks of a spot share one centre.
            EXPECT_FLOAT_EQ(r.x + 0.5f * r.width, SampleHudMenus::PREWIND_SPOTS[i][0]) << name;
            EXPECT_FLOAT_EQ(r.y + 0.5f * r.height, SampleHudMenus::PREWIND_SPOTS[i][1]) << name;
        }
    }
    EXPECT_NE(pad->GetChild("PrewindDot"), nullptr);
}

// Where an item lands on the screen, its anchor applied.
FRect OnScreen(const MenuItem& item) { return item.alignment.Apply(item.rect.rect); }

// The freestyle's "press A" band between the jumps lies above the player panel, whose
// portrait it would otherwise cover.
TEST_F(HudSampleMenuTest, TheFreestyleButtonBandEndsAboveThePlayerPanel) {
    std::string error;
    ASSERT_TRUE(SampleMenuXml::WriteScreen(disc.Root(), SampleFreeStyle::A_BUTTON_MENU, SampleFreeStyle::AButtonMenu(),
                                           error))
        << error;
    Hud hud;
    const MenuItem* const panel = hud.FindItemInMenus(String("PlayerHud"));
    const Menu* const buttonMenu = menus->LoadMenu(SampleFreeStyle::A_BUTTON_MENU, false);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(buttonMenu, nullptr);
    // The panel's top on screen, with its anchor applied, is the limit for the band's bottom edge.
    const float panelTop = OnScreen(*panel).y;
    for (const char* name : {"Band", "NextText"}) {
        const MenuItem* const item = buttonMenu->GetItem(name);
        ASSERT_NE(item, nullptr) << name;
        const FRect rect = OnScreen(*item);
        EXPECT_GT(rect.height, 0.0f) << name;
        // Bottom at most the panel's top means the item ends above the panel, with y growing
        // downwards.
        EXPECT_LE(rect.y + rect.height, panelTop) << name;
    }
}

TEST(HudSampleTexts, EveryHudTextIsThereInEveryLanguage) {
    // The ids the HUD elements look up, including the two ids after CHECKPOINT_TEXT.
    const int ids[] = {HudTimer::TIME_TEXT,         HudTimer::CHECKPOINT_TEXT,       HudTimer::CHECKPOINT_TEXT + 1,
                       HudTimer::CHECKPOINT_TEXT + 2, HudCountdown::START_TEXT, HudCountdown::POWER_START_TEXT,
                       HudPlayer::BOOST_TEXT};
    // Five languages, indexed 0 to 4, are each checked on their own.
    for (int language = 0; language < 5; ++language) {
        const auto texts = SampleTexts::Texts(language);
        for (const int id : ids) {
            const auto found = std::find_if(texts.begin(), texts.end(), [id](const auto& text) { return text.first == id; });
            ASSERT_NE(found, texts.end()) << id << " in " << language;
            EXPECT_FALSE(found->second.empty()) << id;
            // Each id must appear exactly once, not merely at least once.
            EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [id](const auto& text) { return text.first == id; }), 1)
                << id;
        }
    }
}

}  // namespace

namespace {

// A frame of a four-player race on the sample HUD with every element busy: the discipline's
// driving, the HUD's update, the menus' update and drawing, and the HUD's drawing.
TEST_F(HudSampleMenuTest, ASteadyFrameAllocatesNothing) {
    // Texts the race's countdown and timer draw, added before the Hud is built.
    AddTexts("30001;GO\n31102;POWER\n20500;*minutes*:*seconds*\n20502;%d:%02d.%02d\n");
    Hud hud;
    HudRace race(hud);
    // Labels for the five counted spans, in the order their marks are taken.
    const char* steps[] = {"drive", "hud update", "menus update", "menus render", "hud render"};
    u64 counts[5] = {};
    for (int frame = 0; frame < 40; ++frame) {
        // Six marks bound five spans: step i runs from marks[i] to marks[i + 1].
        u64 marks[6];
        marks[0] = GetHeapAllocationCount();
        race.Drive(0.1f);
        marks[1] = GetHeapAllocationCount();
        hud.Update(0.1f);
        marks[2] = GetHeapAllocationCount();
        menus->Update(0.1f);
        marks[3] = GetHeapAllocationCount();
        menus->Render();
        marks[4] = GetHeapAllocationCount();
        hud.Render2d();
        marks[5] = GetHeapAllocationCount();
        // The sync comes after the last mark, so it lies outside every counted span.
        GraphicsManager::Instance()->Sync();
        // The first frames let every list grow to its steady size.
        for (int step = 0; frame >= 20 && step < 5; ++step) {
            // Only frames 20 to 39 are summed, so any allocation there fails the check for that
            // step.
            counts[step] += marks[step + 1] - marks[step];
        }
    }
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(counts[step], 0u) << steps[step];
    }
}

}  // namespace
