/*
 * Tests the Hud, which loads the "gamehud" menu as its global menu and hides that menu's top-level
 * items. Show functions wrap named items in HudItem elements; further menus can be added and are
 * shared between Hud objects, and menus are unloaded only when the last Hud goes. Hud also keeps a
 * fixed ring of floating in-game texts and a static RenderHudText. Most tests build a Hud, call
 * its Show, AddItem, AddText or AddIngameText functions, then run Update and DrawFrame, reading
 * results from menu item visibility, the warning count, heap allocation counts and sampled pixels.
 */
#include "Game/Hud/Hud.h"

#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudFreeStyleCounter.h"
#include "Game/Hud/HudFreeStyleMulti.h"
#include "Game/Hud/HudItem.h"
#include "Game/Hud/HudMap.h"
#include "Game/Hud/HudPlayer.h"
#include "Game/Hud/HudPrewind.h"
#include "Game/Hud/HudScore.h"
#include "Game/Hud/HudText.h"
#include "Game/Hud/HudTimer.h"
#include "Game/Hud/HudTrickStatus.h"
#include "Library/Debug/Debug.h"
#include "Library/Menu/MenuText.h"
#include "Library/Platform/MemoryLayer.h"
#include "Tests/Game/Hud/HudTestSupport.h"

#include <iterator>
#include <memory>
#include <string>

namespace {

using hudtest::HudTest;

// Counts its update passes.
class CountingItem : public MenuItem {
public:
    // Counts traversal updates, showing which menus Hud::Update walks.
    void DoUpdate(MenuTraversalState*) override { ++updates; }
    int updates = 0;
};

// Counts its frames and draws.
class CountingElement : public HudItem {
public:
    // The third argument false makes the element only borrow its item, as the dynamic-element test
    // below shows.
    CountingElement(MenuItem* item, const char* name) : HudItem(item, String(name), false) {}
    void Update(float) override { ++updates; }
    void Render2d() override { ++draws; }
    int updates = 0;
    int draws = 0;
};

// Adds a visible counting item under the given menu's root, so an update pass through that menu
// reaches it.
CountingItem* AddCountingItem(Menu* menu) {
    CountingItem* const item = new CountingItem();
    item->SetName("Counting");
    item->SetMenu(menu);
    item->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
    menu->GetRootItem()->AddChild(item);
    return item;
}

TEST_F(HudTest, ANewHudShowsNothingAndKeepsGamehudInFrontWithoutSaving) {
    Hud hud;
    Menu* const global = hud.GetGlobalMenu();
    ASSERT_NE(global, nullptr);
    EXPECT_STREQ(global->GetName(), "gamehud");
    EXPECT_FALSE(global->allowSaving);
    MenuItem* const root = global->GetRootItem();
    // The fixture's gamehud has eight top-level items: Timer, Countdown, Score, FreeStyleMulti,
    // TrickStatus, PlayerHud, Map and Prewind.
    ASSERT_EQ(root->GetChildCount(), 8u);
    for (unsigned int i = 0; i < root->GetChildCount(); ++i) {
        EXPECT_FALSE(IsShown(root->GetChild(i))) << root->GetChild(i)->GetName();
    }
    // Children keep their own state: only the top level is hidden.
    EXPECT_TRUE(IsShown(global->GetItem("Time")));

    WriteMenu("BiathlonHud", R"(<Menu name="BiathlonHud"><MenuItem name="Bullets" dynamic="true"/></Menu>)");
    hud.AddMenu(String("BiathlonHud"));
    // Adding a further menu leaves gamehud in front; the added menu itself is visible, but its
    // top-level items start hidden.
    EXPECT_EQ(menus->GetFrontMenu(), global);
    ASSERT_EQ(hud.GetMenus().size(), 2u);
    EXPECT_FALSE(IsShown(hud.FindItemInMenus(String("Bullets"))));
    EXPECT_TRUE(menus->IsMenuVisible(hud.GetMenus()[1]));
}

struct ShowCase {
    const char* itemName;
    HudItem* (*show)(Hud& hud, bool show);
    // The multiplier hides its text until it has a value to show.
    bool hiddenUntilUsed = false;
};

// Each case pairs a Show function with the name of the item its element is expected to wrap.
const ShowCase SHOW_CASES[] = {
    {"Timer", [](Hud& hud, bool show) -> HudItem* { return hud.ShowTimer(show); }},
    {"Timer", [](Hud& hud, bool show) -> HudItem* { return hud.ShowScore(show); }},
    {"TrickStatus", [](Hud& hud, bool show) -> HudItem* { return hud.ShowFreeStyleStatus(show); }},
    {"Score", [](Hud& hud, bool show) -> HudItem* { return hud.ShowFreeStyleCounter(show); }},
    {"FreeStyleMulti", [](Hud& hud, bool show) -> HudItem* { return hud.ShowFreeStyleMulti(show); }, true},
    {"Countdown", [](Hud& hud, bool show) -> HudItem* { return hud.ShowCountdown(show); }},
    {"Prewind", [](Hud& hud, bool show) -> HudItem* { return hud.ShowPrewindHud(show); }},
    {"Map", [](Hud& hud, bool show) -> HudItem* { return hud.ShowMap(show); }},
    {"PlayerHud", [](Hud& hud, bool show) -> HudItem* { return hud.ShowPlayerHud(show); }},
};

TEST_F(HudTest, EachShowFunctionWrapsItsNamedItemAndShowsItOnlyWhenAsked) {
    for (const ShowCase& c : SHOW_CASES) {
        SCOPED_TRACE(c.itemName);
        for (const bool show : {true, false}) {
            // A fresh Hud for each pass, so the Show call under test is the only element and the
            // item's state comes from this call alone.
            Hud hud;
            HudItem* const element = c.show(hud, show);
            ASSERT_NE(element, nullptr);
            MenuItem* const item = hud.FindItemInMenus(String(c.itemName));
            EXPECT_EQ(element->GetItem(), item);
            EXPECT_STREQ(element->GetName().c_str(), c.itemName);
            EXPECT_FALSE(element->IsDynamic());
            // The item is shown only when show is true and the element does not wait for a value
            // first.
            EXPECT_EQ(IsShown(item), show && !c.hiddenUntilUsed);
            ASSERT_EQ(hud.GetItems().size(), 1u);
            EXPECT_EQ(hud.GetItems()[0], element);
        }
    }
}

// The menu file is data: a HUD whose menu lacks every item still builds every element, each
// inert, and runs and draws them.
TEST_F(HudTest, AMissingItemGivesAnInertElementAndAWarning) {
    // Replaces the fixture's gamehud with a menu holding none of the looked-up items.
    WriteMenu("gamehud", R"(<Menu name="gamehud"><MenuItem name="Other" dynamic="true"/></Menu>)");
    Hud hud;
    for (const ShowCase& c : SHOW_CASES) {
        SCOPED_TRACE(c.itemName);
        const int warnings = Debug::Instance()->GetWarningCount();
        HudItem* const element = c.show(hud, true);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetItem(), nullptr);
        // Each missing item raises the warning count at least once.
        EXPECT_GT(Debug::Instance()->GetWarningCount(), warnings);
        element->SetVisible(true);
    }
    hud.ShowTimer(true)->SetTime(12.0f);
    hud.ShowTimer(true)->TriggerCheckPoint(HudTimer::TRIGGER_POSITIVE);
    hud.ShowScore(true)->SetScore(5);
    hud.ShowCountdown(true)->Start(3.0f);
    hud.ShowFreeStyleCounter(true)->AddPoints(0, 1);
    hud.ShowFreeStyleMulti(true)->ShowMultiplicator(1.5f);
    HudTrickStatus* const trick = hud.ShowFreeStyleStatus(true);
    trick->SetDisplayScoreBar(true);
    trick->StartDisplayScoreResult(3);
    for (int frame = 0; frame < 3; ++frame) {
        hud.Update(0.5f);
        DrawFrame(hud);
    }
    // Every Show call adds a new element even when one of the same kind exists: nine cases plus
    // the seven calls above gives 16.
    EXPECT_EQ(hud.GetItems().size(), std::size(SHOW_CASES) + 7);
}

TEST_F(HudTest, TheCountdownDrawsItsNumberThenTheStartWordInItsFont) {
    AddTexts("30001;AA\n31102;AAAAAA\n");
    Hud hud;
    HudCountdown* const countdown = hud.ShowCountdown(true);
    // Starts the countdown; each later draw shows the number or the start word for the time
    // reached.
    countdown->Start(2.0f);
    // "3" at twice the size, 200 above the centre, opaque at the start of its second.
    DrawFrame(hud);
    ExpectPixel(320, 40, WHITE_PIXEL);
    // At twice the size the 28-pixel-high text spans 28 pixels either side of its centre, so 40 +
    // 25 is inside and 40 + 32 is outside.
    ExpectPixel(320, 40 + 25, WHITE_PIXEL);
    ExpectPixel(320, 40 + 32, BLUE_BACKGROUND);
    // A second after zero the start word is opaque; a power start shows its own in the
    // positive font.
    countdown->Update(3.0f);
    ClearEfb({0, 0, 255, 255});
    DrawFrame(hud);
    ExpectPixel(320, 40, WHITE_PIXEL);
    ExpectPixel(320 + 40, 40, BLUE_BACKGROUND);
    // Setting powerStart switches the start word to its own text, drawn in the green "hudPositive"
    // font.
    countdown->powerStart = true;
    ClearEfb({0, 0, 255, 255});
    DrawFrame(hud);
    ExpectPixel(320, 40, GREEN_PIXEL);
    ExpectPixel(320 + 40, 40, GREEN_PIXEL);
}

TEST_F(HudTest, DestroyingTheHudUnloadsEveryHudMenu) {
    WriteMenu("CurlingHud", R"(<Menu name="CurlingHud"/>)");
    {
        Hud hud;
        hud.AddMenu(String("CurlingHud"));
        // Adding CurlingHud does not unload gamehud.
        EXPECT_TRUE(menus->IsMenuLoaded("gamehud", false));
    }
    // Destroying the Hud unloads gamehud and every added menu.
    EXPECT_FALSE(menus->IsMenuLoaded("gamehud", false));
    EXPECT_FALSE(menus->IsMenuLoaded("CurlingHud", false));
}

TEST_F(HudTest, TwoHudsShareTheirMenusAndOnlyTheLastToGoUnloadsThem) {
    WriteMenu("CurlingHud", R"(<Menu name="CurlingHud"><MenuItem name="Stones" dynamic="true"/></Menu>)");
    {
        auto first = std::make_unique<Hud>();
        first->AddMenu(String("CurlingHud"));
        Hud second;
        second.AddMenu(String("CurlingHud"));
        // The second Hud gets the same global menu object as the first rather than loading its
        // own.
        ASSERT_EQ(second.GetGlobalMenu(), first->GetGlobalMenu());
        // Destroying the first Hud leaves both menus loaded because the second still uses them.
        first.reset();
        EXPECT_TRUE(menus->IsMenuLoaded("gamehud", false));
        EXPECT_TRUE(menus->IsMenuLoaded("CurlingHud", false));
        // The one left goes on with both menus.
        second.ShowTimer(true);
        EXPECT_TRUE(IsShown(second.FindItemInMenus(String("Timer"))));
        EXPECT_NE(second.FindItemInMenus(String("Stones")), nullptr);
        second.Update(0.1f);
        DrawFrame(second);
    }
    EXPECT_FALSE(menus->IsMenuLoaded("gamehud", false));
    EXPECT_FALSE(menus->IsMenuLoaded("CurlingHud", false));
}

TEST_F(HudTest, UpdateAdvancesTheFurtherMenusTheElementsAndTheTextsButNeverGamehud) {
    WriteMenu("CurlingHud", R"(<Menu name="CurlingHud"/>)");
    Hud hud;
    hud.AddMenu(String("CurlingHud"));
    CountingItem* const inGlobal = AddCountingItem(hud.GetGlobalMenu());
    CountingItem* const inFurther = AddCountingItem(hud.GetMenus()[1]);
    CountingElement* const element = new CountingElement(nullptr, "Probe");
    hud.AddItem(element);
    hud.Update(0.1f);
    // Update skips gamehud, so the counting item there never runs, while the added menu's item and
    // the element each run once.
    EXPECT_EQ(inGlobal->updates, 0);
    EXPECT_EQ(inFurther->updates, 1);
    EXPECT_EQ(element->updates, 1);
}

TEST_F(HudTest, FindingAndEnablingElementsIgnoresCaseAndReportsAnUnknownName) {
    Hud hud;
    MenuItem* const score = hud.FindItemInMenus(String("Score"));
    ASSERT_NE(score, nullptr);
    CountingElement* const element = new CountingElement(score, "Score");
    hud.AddItem(element);
    // FindItem matches element names without regard to case.
    EXPECT_EQ(hud.FindItem(String("SCORE")), element);
    EXPECT_EQ(hud.FindItem(String("Timer")), nullptr);

    element->SetVisible(true);
    // SetItemEnabled finds the element by name, also without regard to case, and disabling it
    // hides its item even though it wants to be visible.
    hud.SetItemEnabled(String("score"), false);
    EXPECT_FALSE(IsShown(score));
    const int warnings = Debug::Instance()->GetWarningCount();
    hud.SetItemEnabled(String("Nothing"), true);
    // An unknown name adds exactly one warning and changes nothing.
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
    EXPECT_FALSE(IsShown(score));
    hud.SetItemEnabled(String("Score"), true);
    EXPECT_TRUE(IsShown(score));
}

TEST_F(HudTest, AnElementShowsItsItemOnlyWhenWantedAndEnabled) {
    Hud hud;
    MenuItem* const score = hud.FindItemInMenus(String("Score"));
    CountingElement element(score, "Score");
    // An element shows its item only while it is both visible and enabled; changing either one
    // updates the item.
    element.SetEnabled(false);
    element.SetVisible(true);
    EXPECT_FALSE(IsShown(score));
    element.SetEnabled(true);
    EXPECT_TRUE(IsShown(score));
    element.SetVisible(false);
    EXPECT_FALSE(IsShown(score));
    // Without an item nothing happens, and nothing breaks.
    CountingElement inert(nullptr, "Missing");
    inert.SetVisible(true);
    inert.SetRect(Align2d::ANCHOR_TOP_LEFT, FRect(1.0f, 2.0f, 3.0f, 4.0f));
    // An element without an item still keeps its own visible flag.
    EXPECT_TRUE(inert.IsVisible());
}

TEST_F(HudTest, AnAddedTextOwnsANewVisibleItemOfTheGlobalMenu) {
    Hud hud;
    MenuItem* const root = hud.GetGlobalMenu()->GetRootItem();
    const unsigned int before = root->GetChildCount();
    // AddText creates a MenuText under gamehud's root, placed by the anchor with its position and
    // size scaled.
    HudText* const text = hud.AddText(String("Go"), Align2d::ANCHOR_TOP_RIGHT, FRect(-100.0f, 20.0f, 80.0f, 30.0f));
    ASSERT_NE(text, nullptr);
    // Texts added this way have an empty name, so FindItem cannot reach them, and they are
    // dynamic, so they own their item.
    EXPECT_STREQ(text->GetName().c_str(), "");
    EXPECT_TRUE(text->IsDynamic());
    MenuText* const item = dynamic_cast<MenuText*>(text->GetItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetParent(), root);
    EXPECT_TRUE(IsShown(item));
    EXPECT_STREQ(item->text.c_str(), "Go");
    EXPECT_EQ(item->alignment.anchor, Align2d::ANCHOR_TOP_RIGHT);
    EXPECT_TRUE(item->alignment.positionScaled);
    EXPECT_TRUE(item->alignment.sizeScaled);
    EXPECT_FLOAT_EQ(item->rect.rect.x, -100.0f);
    EXPECT_FLOAT_EQ(item->rect.rect.height, 30.0f);
    EXPECT_EQ(root->GetChildCount(), before + 1);
    // Clearing the elements takes the item out of the menu again.
    hud.Clear();
    EXPECT_EQ(root->GetChildCount(), before);
    EXPECT_TRUE(hud.GetItems().empty());
}

TEST_F(HudTest, ADynamicElementDeletesItsItemEvenWithoutAParent) {
    const int warnings = Debug::Instance()->GetWarningCount();
    {
        // A dynamic element deletes its item when destroyed; an item with no parent adds one
        // warning.
        HudText owner(new MenuText(), String("Loose"), true);
    }
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
    Hud hud;
    MenuItem* const score = hud.FindItemInMenus(String("Score"));
    {
        // A non-dynamic element leaves the item it borrowed in its menu.
        HudText borrower(score, String("Score"), false);
    }
    EXPECT_EQ(hud.FindItemInMenus(String("Score")), score);
}

// Sixteen texts float side by side, each in its own slot: a smaller ring would have the later
// ones overwrite the first while they still show.
TEST_F(HudTest, SixteenFloatingTextsShowSideBySide) {
    Hud hud;
    for (int i = 0; i < 16; ++i) {
        // Sixteen texts fill slots 0 to 15 in order.
        hud.AddIngameText(String(std::to_string(i + 1).c_str()), Vector2(10.0f, 20.0f), Align2d::ANCHOR_NONE,
                          Hud::TC_POSITIVE, 1.0f);
    }
    for (unsigned int slot = 0; slot < 16; ++slot) {
        EXPECT_EQ(std::string(hud.GetIngameText(slot).text.c_str()), std::to_string(slot + 1)) << slot;
        EXPECT_TRUE(hud.GetIngameText(slot).IsAlive()) << slot;
    }
    // After the sixteenth add, the write index wraps back to slot 0.
    EXPECT_EQ(hud.GetIngameTextIndex(), 0u);
}

TEST_F(HudTest, TheSeventeenthFloatingTextTakesTheFirstSlotWithoutAllocating) {
    Hud hud;
    // Remembers slot 0's string storage so the test can check it is reused rather than replaced.
    const char* const firstStorage = hud.GetIngameText(0).text.c_str();
    const u64 before = GetHeapAllocationCount();
    for (int i = 0; i < 17; ++i) {
        hud.AddIngameText(String(i == 16 ? "+17" : "+1"), Vector2(10.0f, 20.0f), Align2d::ANCHOR_NONE,
                          Hud::TC_POSITIVE, 1.0f);
    }
    // Each slot's text is written into storage it already owns, so seventeen adds allocate nothing
    // and the seventeenth overwrites slot 0.
    EXPECT_EQ(GetHeapAllocationCount() - before, 0u);
    EXPECT_EQ(hud.GetIngameText(0).text.c_str(), firstStorage);
    EXPECT_STREQ(hud.GetIngameText(0).text.c_str(), "+17");
    EXPECT_STREQ(hud.GetIngameText(1).text.c_str(), "+1");
    EXPECT_EQ(hud.GetIngameTextIndex(), 1u);
    // A text longer than a slot's room is cut to it, with a warning, and still allocates nothing.
    const std::string longText(300, 'A');
    const String text(longText.c_str());
    const int warnings = Debug::Instance()->GetWarningCount();
    const u64 beforeLong = GetHeapAllocationCount();
    hud.AddIngameText(text, Vector2(), Align2d::ANCHOR_NONE, Hud::TC_NEUTRAL, 1.0f);
    EXPECT_EQ(GetHeapAllocationCount() - beforeLong, 0u);
    // The 300-character text is cut to MAX_INGAME_TEXT_LENGTH inside slot 1.
    EXPECT_EQ(hud.GetIngameText(1).text.GetLength(), Hud::MAX_INGAME_TEXT_LENGTH);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
}

TEST_F(HudTest, AFloatingTextLivesThreeSecondsAndAgesWhileTheHudIsHidden) {
    Hud hud;
    hud.AddIngameText(String("+5"), Vector2(0.0f, 0.0f), Align2d::ANCHOR_NONE, Hud::TC_NEUTRAL, 1.0f);
    hud.SetVisible(false);
    EXPECT_FALSE(hud.GetGlobalMenu()->menuVisible);
    // Five half-second updates make 2.5 seconds, still alive; the sixth reaches 3.0 seconds and
    // the text dies, even though the HUD is hidden the whole time.
    for (int frame = 0; frame < 5; ++frame) {
        hud.Update(0.5f);
    }
    EXPECT_TRUE(hud.GetIngameText(0).IsAlive());
    hud.Update(0.5f);
    EXPECT_FALSE(hud.GetIngameText(0).IsAlive());
    hud.SetVisible(true);
    EXPECT_TRUE(hud.GetGlobalMenu()->menuVisible);

    hud.AddIngameText(String("+6"), Vector2(0.0f, 0.0f), Align2d::ANCHOR_NONE, Hud::TC_NEUTRAL, 1.0f);
    // ClearAllInagmeText kills every slot and resets the write index to 0.
    hud.ClearAllInagmeText();
    EXPECT_FALSE(hud.GetIngameText(1).IsAlive());
    EXPECT_EQ(hud.GetIngameTextIndex(), 0u);
}

TEST_F(HudTest, AnAnchoredFloatingTextIsPlacedByItsAnchorAndAPlainOneIsNot) {
    Hud hud;
    hud.AddIngameText(String("a"), Vector2(10.0f, 20.0f), Align2d::ANCHOR_NONE, Hud::TC_NEUTRAL, 1.0f);
    hud.AddIngameText(String("b"), Vector2(10.0f, 20.0f), Align2d::ANCHOR_MIDDLE_CENTER, Hud::TC_NEUTRAL, 1.0f);
    EXPECT_FLOAT_EQ(hud.GetIngameText(0).pos.x, 10.0f);
    EXPECT_FLOAT_EQ(hud.GetIngameText(0).pos.y, 20.0f);
    // With ANCHOR_MIDDLE_CENTER the position is taken from the screen centre: 320 + 10 = 330 and
    // 240 + 20 = 260; ANCHOR_NONE keeps it as given.
    EXPECT_FLOAT_EQ(hud.GetIngameText(1).pos.x, 330.0f);
    EXPECT_FLOAT_EQ(hud.GetIngameText(1).pos.y, 260.0f);
}

// A floating text is drawn where its curves put it over its life: "AA" at scale 1 is 28 x 28
// pixels, centred on its place.
TEST_F(HudTest, FloatingTextsFollowTheCurvesFromBirthToHalfLife) {
    // The curves run from -1 at a text's birth to 0 at half life, where X reaches its place and
    // alpha reaches 1 by -0.5.
    SetCurve(MenuHelper::HUD_X, {{-1.0f, -200.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}});
    SetCurve(MenuHelper::HUD_ALPHA, {{-1.0f, 0.0f}, {-0.5f, 1.0f}, {1.0f, 1.0f}});
    Hud hud;
    hud.AddIngameText(String("AA"), Vector2(320.0f, 240.0f), Align2d::ANCHOR_NONE, Hud::TC_NEUTRAL, 1.0f);
    // At birth the text is transparent, 200 to the left.
    DrawFrame(hud);
    ExpectPixel(120, 240, BLUE_BACKGROUND);
    ExpectPixel(320, 240, BLUE_BACKGROUND);
    // At half life it is opaque and on its place.
    hud.Update(1.5f);
    DrawFrame(hud);
    ExpectPixel(320, 240, WHITE_PIXEL);
    // With a half-height of 14, 240 - 12 lies inside the text and 240 - 18 outside; a half-width
    // of 14 puts 320 + 30 outside.
    ExpectPixel(320, 240 - 12, WHITE_PIXEL);
    ExpectPixel(320, 240 - 18, BLUE_BACKGROUND);
    ExpectPixel(320 + 30, 240, BLUE_BACKGROUND);
}

TEST_F(HudTest, AHiddenHudDrawsNeitherElementsNorTexts) {
    Hud hud;
    CountingElement* const element = new CountingElement(nullptr, "Probe");
    hud.AddItem(element);
    hud.AddIngameText(String("AA"), Vector2(320.0f, 240.0f), Align2d::ANCHOR_NONE, Hud::TC_NEUTRAL, 1.0f);
    hud.SetVisible(false);
    DrawFrame(hud);
    // While the HUD is hidden, Render2d neither calls the elements' Render2d nor draws the
    // floating texts.
    EXPECT_EQ(element->draws, 0);
    ExpectPixel(320, 240, BLUE_BACKGROUND);
    hud.SetVisible(true);
    DrawFrame(hud);
    EXPECT_EQ(element->draws, 1);
    ExpectPixel(320, 240, WHITE_PIXEL);
}

// One RenderHudText call: the centre is the pixel where the text should land, and red, green and
// blue give the colour expected there.
struct HudTextCase {
    Hud::TextColor color;
    Align2d::Anchor anchor;
    Vector2 position;
    float alpha;
    Vector2 centre;
    int red, green, blue;
};

// The colour chooses the font ("hudNegative" is red here, "hudPositive" green); the anchor places the text with
// position scaling; alpha 0 draws nothing.
const HudTextCase HUD_TEXT_CASES[] = {
    {Hud::TC_POSITIVE, Align2d::ANCHOR_NONE, Vector2(100.0f, 100.0f), 1.0f, Vector2(100.0f, 100.0f), 0, 255, 0},
    {Hud::TC_NEGATIVE, Align2d::ANCHOR_NONE, Vector2(100.0f, 100.0f), 1.0f, Vector2(100.0f, 100.0f), 255, 0, 0},
    {Hud::TC_NEUTRAL, Align2d::ANCHOR_MIDDLE_CENTER, Vector2(0.0f, -200.0f), 1.0f, Vector2(320.0f, 40.0f),
     255, 255, 255},
    {Hud::TC_NEUTRAL, Align2d::ANCHOR_NONE, Vector2(100.0f, 100.0f), 0.0f, Vector2(100.0f, 100.0f), 0, 0, 255},
};

// The third case anchors (0, -200) to the screen centre, giving (320, 40); the alpha-0 case
// expects only the blue background.
TEST_F(HudTest, AHudTextIsDrawnNowInItsColoursFontCentredOnItsPlace) {
    for (const HudTextCase& c : HUD_TEXT_CASES) {
        SCOPED_TRACE(static_cast<int>(c.color));
        ClearEfb({0, 0, 255, 255});
        TextDisplay* const display = TextDisplay::Instance();
        // Saves the text display's state so the test can check that RenderHudText restores it.
        const FRect savedRect = display->displayRect;
        const TextDisplay::Alignment savedAlignment = display->horizontalAlignment;
        const Rgb colour = {c.red, c.green, c.blue};
        Hud::RenderHudText(String("AA"), c.position, c.anchor, c.color, 1.0f, c.alpha);
        GraphicsManager::Instance()->Sync();
        ExpectPixel(static_cast<int>(c.centre.x), static_cast<int>(c.centre.y), colour);
        // The 28 x 28 text reaches 14 pixels from its centre, so +12 is inside and +16 is outside.
        ExpectPixel(static_cast<int>(c.centre.x) + 12, static_cast<int>(c.centre.y) + 12, colour);
        ExpectPixel(static_cast<int>(c.centre.x) + 16, static_cast<int>(c.centre.y), BLUE_BACKGROUND);
        ExpectPixel(static_cast<int>(c.centre.x), static_cast<int>(c.centre.y) - 16, BLUE_BACKGROUND);
        // The text display is left as it was found.
        EXPECT_FLOAT_EQ(display->displayRect.width, savedRect.width);
        EXPECT_EQ(display->horizontalAlignment, savedAlignment);
        EXPECT_TRUE(display->fontStyleStack.empty());
    }
}

}  // namespace
