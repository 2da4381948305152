/*
 * Tests for Menu screen behaviour on a menu that the MenuTest fixture shows and drives frame by
 * frame. RecordingLogic stands in for menu logics: it records every command it is sent and returns
 * the answers a test sets for it. Texts reach the menu through the TextManager singleton, and
 * variables through SetVariable. The tests cover command dispatch, placeholder expansion, effect
 * lookup, show-effect input gating, focus changes, modal items, item creation and the reading of
 * logic names.
 */
#include "Library/Debug/Debug.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/Menu/MenuTestSupport.h"

#include <string>

namespace {

using menutest::MenuTest;
using menutest::ProbeItem;
using menutest::RecordingLogic;

// Shows "Screen" at once, so each test starts with a front menu that takes input.
class MenuScreenTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The text singleton is cleared on both sides of each test, so texts added by one test
        // never reach another.
        TextManager::Instance()->Exit();
        menu = MakeMenu("Screen");
        manager->ShowMenu("Screen", MenuManager::OPEN_IMMEDIATELY, false);
        // Cleared after showing the menu, so the log compared below holds only what the test
        // itself sends.
        RecordingLogic::Reset();
    }
    void TearDown() override {
        TextManager::Instance()->Exit();
        MenuTest::TearDown();
    }

    Menu* menu = nullptr;
};

TEST_F(MenuScreenTest, EventStringsSendEachCommandWithItsParameterUntilAnAnswerOfMinusOne) {
    // Each command goes out with its parameter; the empty entry between ";;" is skipped, and the
    // call returns 0 when no answer is -1.
    EXPECT_EQ(Menu::NotifyListeners(menu->GetRootItem(), "First;Second with two words;;Third", nullptr), 0);
    EXPECT_EQ(RecordingLogic::log, (std::vector<std::string>{"First", "Second with two words", "Third"}));

    RecordingLogic::Reset();
    // Answers are keyed by the command word alone. The -1 for "Second" stops the dispatch there,
    // so "Third" is never sent, and last records that answer and the root item as its sender.
    RecordingLogic::answers["Second"] = -1;
    MenuMessage last;
    EXPECT_EQ(Menu::NotifyListeners(menu->GetRootItem(), "First;Second x;Third", &last), -1);
    EXPECT_EQ(RecordingLogic::log, (std::vector<std::string>{"First", "Second x"}));
    EXPECT_EQ(last.returnValue, -1);
    EXPECT_EQ(last.sender, menu->GetRootItem());
}

TEST_F(MenuScreenTest, PlaceholdersBecomeTextsAndVariables) {
    // One text per line, written as id;text; text 13 itself holds two placeholders.
    const std::string texts = "12;twelve\n13;%Name% and %12%\n";
    TextManager::Instance()->AddText(texts.data(), texts.size());
    menu->SetVariable("%Name%", "Anna");
    struct Case {
        const char* text;
        const char* prepared;
    };
    // Bare numbers name texts and other names name variables, and expansion recurses, so %13%
    // becomes "Anna and twelve". Unknown names, a lone % and numbers with a leading zero or sign
    // stay as written.
    const Case cases[] = {
        {"%12%", "twelve"},
        {"a %Name% b", "a Anna b"},
        {"%13%!", "Anna and twelve!"},
        {"%Unknown% stays", "%Unknown% stays"},
        {"100% sure", "100% sure"},
        {"%012% and %+12%", "%012% and %+12%"},
        {"%", "%"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(menu->PrepareString(c.text).c_str(), c.prepared) << c.text;
    }
}

TEST_F(MenuScreenTest, ATextThatHoldsItsOwnPlaceholderStopsExpandingAtItsDepth) {
    const std::string texts = "7;again %7%\n";
    TextManager::Instance()->AddText(texts.data(), texts.size());
    // A variable holding itself gains one pair of brackets per level until MAX_EXPANSION_DEPTH,
    // where the last placeholder is left unexpanded; "%Twice%" doubles at every level, so it is
    // held to MAX_PREPARED_LENGTH instead.
    menu->SetVariable("%Self%", "[%Self%]");
    menu->SetVariable("%Twice%", "%Twice%%Twice%");
    const std::string self = menu->PrepareString("%Self%").c_str();
    EXPECT_EQ(self, std::string(Menu::MAX_EXPANSION_DEPTH, '[') + "%Self%" + std::string(Menu::MAX_EXPANSION_DEPTH, ']'));
    const std::string text = menu->PrepareString("%7%").c_str();
    // Each level prepends "again ", so the unexpanded %7% can only be the last three characters.
    EXPECT_EQ(text.find("%7%"), text.size() - 3);
    EXPECT_LE(menu->PrepareString("%Twice%").GetLength(), Menu::MAX_PREPARED_LENGTH);
}

TEST_F(MenuScreenTest, EffectNamesStartWithStartAndEndOtherwise) {
    menutest::TimedEffect* const effect = AddEffect(menu, "Glow", 1.0f);
    struct Case {
        const char* name;
        bool found;
        bool start;
    };
    // A "Start " prefix sets start to true and any other name sets it to false. The effect name is
    // matched case-sensitively, and start is set even when no effect is found.
    const Case cases[] = {
        {"Start Glow", true, true}, {"Stop Glow", true, false}, {"Glow", true, false}, {"glow", false, false},
        {"Start Dim", false, true},
    };
    for (const Case& c : cases) {
        // Starting from the opposite value proves that GetEffect wrote start in each case.
        bool start = !c.start;
        EXPECT_EQ(menu->GetEffect(c.name, start) != nullptr, c.found) << c.name;
        EXPECT_EQ(start, c.start) << c.name;
    }
    // An empty or unknown effect name counts as finished.
    EXPECT_TRUE(menu->IsEffectFinished(""));
    EXPECT_TRUE(menu->IsEffectFinished("Dim"));
    effect->Start();
    EXPECT_FALSE(menu->IsEffectFinished("Glow"));
    EXPECT_FALSE(menu->AreEffectsFinished());
}

TEST_F(MenuScreenTest, InputWaitsForTheShowEffectUnlessShownImmediately) {
    Menu* const shown = MakeMenu("Shown");
    AddEffect(shown, "Show", 1.0f);
    shown->showEffect = "Start Show";
    // Without OPEN_IMMEDIATELY, input waits for the 1 s show effect: it is still running at 0.5 s
    // and done at 1.1 s.
    manager->ShowMenu("Shown", 0, false);
    EXPECT_FALSE(shown->AreInputsEnabled(nullptr));
    Frame(0.5f);
    EXPECT_FALSE(shown->AreInputsEnabled(nullptr));
    Frame(0.6f);
    EXPECT_TRUE(shown->AreInputsEnabled(nullptr));

    // Unloaded so that a new menu can be made under the same name.
    manager->UnloadMenu("Shown", false);
    Menu* const immediate = MakeMenu("Shown");
    AddEffect(immediate, "Show", 1.0f);
    immediate->showEffect = "Start Show";
    manager->ShowMenu("Shown", MenuManager::OPEN_IMMEDIATELY, false);
    EXPECT_TRUE(immediate->AreInputsEnabled(nullptr));

    // A show effect the menu does not have lets input in on the next update.
    Menu* const missing = MakeMenu("Missing");
    missing->showEffect = "Start Nothing";
    manager->ShowMenu("Missing", 0, false);
    EXPECT_TRUE(missing->AreInputsEnabled(nullptr));
}

TEST_F(MenuScreenTest, LosingAndRegainingTheFocusRestoresTheSelection) {
    ProbeItem* const button = AddProbe(menu, "Button", FRect(0.0f, 0.0f, 10.0f, 10.0f));
    // Both messages reach RecordingLogic: "Blur" when Other covers this menu and "Focus" when it
    // is in front again.
    menu->SetEventMessage(Menu::EVENT_LOST_FOCUS, "Blur");
    menu->SetEventMessage(Menu::EVENT_GOT_FOCUS, "Focus");
    menu->SelectItem(button, false);
    Menu* const other = MakeMenu("Other");
    manager->ShowMenu("Other", MenuManager::OPEN_IMMEDIATELY, false);
    EXPECT_EQ(menu->GetSelectedItem(), nullptr);
    EXPECT_FALSE(button->GetBoolState(MenuItem::STATE_SELECTED));
    manager->CloseMenu("Other", MenuManager::CLOSE_IMMEDIATELY, false);
    // The unload and the return of focus are checked after this one update.
    Frame();
    EXPECT_FALSE(manager->IsMenuLoaded("Other", false));
    EXPECT_EQ(manager->GetFrontMenu(), menu);
    EXPECT_EQ(menu->GetSelectedItem(), button);
    EXPECT_EQ(RecordingLogic::log, (std::vector<std::string>{"Blur", "Focus"}));
    (void)other;
}

TEST_F(MenuScreenTest, AModalItemTakesTheInputAloneWithItsSubTree) {
    ProbeItem* const dialog = AddProbe(menu, "Dialog", FRect(0.0f, 0.0f, 100.0f, 100.0f));
    ProbeItem* const ok = AddProbe(menu, "Dialog|Ok", FRect(0.0f, 0.0f, 10.0f, 10.0f), dialog);
    ProbeItem* const outside = AddProbe(menu, "Outside", FRect(500.0f, 0.0f, 10.0f, 10.0f));
    // Only the modal item and its sub-tree take input; asking with nullptr about the menu as a
    // whole still gives true, and the click on Outside produces no events.
    menu->SetModalItem(dialog);
    EXPECT_TRUE(menu->AreInputsEnabled(dialog));
    EXPECT_TRUE(menu->AreInputsEnabled(ok));
    EXPECT_FALSE(menu->AreInputsEnabled(outside));
    EXPECT_TRUE(menu->AreInputsEnabled(nullptr));
    input.Point(505.0f, 5.0f);
    input.Set(MenuItem::ACTION_CLICK, 1.0f);
    Frame();
    EXPECT_TRUE(outside->events.empty());
    menu->pauseInputs = true;
    EXPECT_FALSE(menu->AreInputsEnabled(ok));
}

TEST_F(MenuScreenTest, AnUnknownItemClassIsReportedAndGivesNoItem) {
    // Registering makes the "MenuItem" class known. An unknown class reports one error and
    // attaches nothing to the root.
    MenuItem::Register();
    const int errors = Debug::Instance()->GetErrorCount();
    EXPECT_EQ(menu->CreateItem("NoSuchItem"), nullptr);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    EXPECT_EQ(menu->GetRootItem()->GetChildCount(), 0u);
    MenuItem* const item = menu->CreateItem("MenuItem");
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->GetName(), "MenuItem");
    EXPECT_EQ(item->GetParent(), menu->GetRootItem());
    EXPECT_EQ(item->GetMenu(), menu);
}

TEST_F(MenuScreenTest, LogicNamesAreReadFromCommasOrSemicolons) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // A comma anywhere makes commas the only separator, so "B;C" stays one name. Otherwise
    // semicolons split the text. An empty text leaves no names, and duplicates are kept once.
    const Case cases[] = {
        {"A,B;C", {"A", "B;C"}},
        {"A;B", {"A", "B"}},
        {"", {}},
        {"A,A", {"A"}},
    };
    for (const Case& c : cases) {
        Menu reader;
        // The menu's keys as a file gives them.
        reader.AddLogic("Old");
        menutest::ReadKeys(reader, {{"MenuLogics", c.text}});
        std::vector<std::string> names;
        for (unsigned int i = 0; i < reader.GetLogicCount(); ++i) {
            names.push_back(reader.GetLogic(i)->c_str());
        }
        EXPECT_EQ(names, c.names) << c.text;
    }
}

}  // namespace
