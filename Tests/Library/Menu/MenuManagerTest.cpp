/*
 * Drives MenuManager frame by frame on the MenuTest fixture. Menus are built in code with probe
 * items and timed effects, strings are sent as an item would send them, and input is set on a fake
 * before each Frame(dt). The tests cover built-in messages and the logics that receive the others,
 * and the staged close: items fade out, the hide effect runs, then the menu is removed and its
 * close string is sent. They also cover close flags, which menus are updated and drawn, how click,
 * confirm and pointer choose an item, the back button and the rumble rate limit. Two fixture-free
 * tests check name conversion by console aspect ratio and ItemExists against the "Menu" cast.
 */
#include "Console/sc/SC.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Support/FreshCast.h"

#include <algorithm>
#include <string>

namespace {

using menutest::MenuTest;
using menutest::ProbeItem;
using menutest::RecordingLogic;
using menutest::TimedEffect;

// Adds a menu that closes in stages and a way to send strings from a menu's root.
class MenuManagerTest : public MenuTest {
protected:
    // A menu whose one item fades in and out in fadeTime and whose hide effect (when
    // hideTime > 0) runs hideTime.
    Menu* MakeFadingMenu(const char* name, float fadeTime, float hideTime) {
        // The probe's fade-in effect is the timed "Fade" that the close tests wait on, and the
        // "Closed" close string shows in RecordingLogic::log when a close completes. LoadAssets
        // runs last, after every effect and item is added.
        Menu* const menu = MakeMenu(name);
        AddEffect(menu, "Fade", fadeTime);
        if (hideTime > 0.0f) {
            AddEffect(menu, "Hide", hideTime);
            menu->hideEffect = "Start Hide";
        }
        ProbeItem* const item = AddProbe(menu, "Item", FRect(0.0f, 0.0f, 10.0f, 10.0f));
        item->SetEventEffect(MenuItem::ET_FADE_IN, "Fade");
        menu->SetEventMessage(Menu::EVENT_CLOSE, "Closed");
        menu->LoadAssets();
        return menu;
    }

    // Sends an event string as an item of the menu would.
    static int Send(Menu* menu, const char* text) { return Menu::NotifyListeners(menu->GetRootItem(), text, nullptr); }
};

TEST_F(MenuManagerTest, BuiltInMessagesShowCloseAndSelect) {
    Menu* const first = MakeMenu("First");
    Menu* const second = MakeMenu("Second");
    ProbeItem* const button = AddProbe(first, "Button", FRect(900.0f, 500.0f, 10.0f, 10.0f));
    // Commands separated by ';' run in order, so First ends up behind Second in the visible list.
    EXPECT_EQ(Send(first, "ShowMenu First;ShowMenu Second"), 1);
    EXPECT_EQ(manager->GetVisibleMenus(), (std::vector<Menu*>{first, second}));

    EXPECT_EQ(Send(first, "Select Button"), 1);
    EXPECT_EQ(first->GetSelectedItem(), button);

    // Closes the menu of the sending item; the close is queued and carried out in the next Frame.
    Send(second, "CloseThisMenu");
    EXPECT_TRUE(manager->IsQueuedForDeletion(second));
    Frame();
    EXPECT_EQ(manager->GetVisibleMenus(), (std::vector<Menu*>{first}));

    // A close unloads the menu, so each later case builds its menu again.
    MakeMenu("Second");
    Send(first, "ShowMenu Second;CloseFrontMenu");
    Frame();
    EXPECT_FALSE(manager->IsMenuLoaded("Second", false));

    MakeMenu("Third");
    Send(first, "ShowMenu Third;CloseMenu Third");
    Frame();
    EXPECT_FALSE(manager->IsMenuLoaded("Third", false));

    MakeMenu("Third");
    // CloseAll closes and unloads every menu, the sender First included.
    Send(first, "ShowMenu Third;CloseAll");
    Frame();
    EXPECT_TRUE(manager->GetVisibleMenus().empty());
    EXPECT_EQ(manager->GetMenu("First", false), nullptr);
}

TEST_F(MenuManagerTest, OverlayMessagesGoToTheProgram) {
    Menu* const menu = MakeMenu("Host");
    std::vector<std::string> calls;
    manager->SetOverlayHandlers([&calls](const char* name) { calls.push_back(std::string("push ") + name); },
                                [&calls](const char* name) { calls.push_back(std::string("pop ") + name); });
    // Each overlay command calls its handler with the name that follows it, in the order sent.
    EXPECT_EQ(Send(menu, "PushOverlay Pause;PopOverlay Pause"), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"push Pause", "pop Pause"}));
}

// With nothing shown there is no front menu, so nothing is queued and the menu stays loaded.
TEST_F(MenuManagerTest, CloseFrontMenuWithNoMenuShownDoesNothing) {
    Menu* const menu = MakeMenu("Hidden");
    EXPECT_EQ(Send(menu, "CloseFrontMenu"), 1);
    Frame();
    EXPECT_TRUE(manager->IsMenuLoaded("Hidden", false));
    EXPECT_EQ(manager->GetCloseCount(), 0u);
}

TEST_F(MenuManagerTest, OtherMessagesAreOfferedToTheFrontMenusLogicsInOrder) {
    Menu* const back = MakeMenu("Back");
    Menu* const front = MakeMenu("Front");
    front->AddLogic(menutest::SecondLogic::CLASS_NAME);
    // An unknown logic name must not stop the known logics from being offered messages.
    front->AddLogic("NoSuchLogic");
    manager->ShowMenu("Back", MenuManager::OPEN_IMMEDIATELY, false);
    manager->ShowMenu("Front", MenuManager::OPEN_IMMEDIATELY, false);
    RecordingLogic::Reset();

    // Sent from the back menu, yet the front menu's logics are the ones that receive it.
    EXPECT_EQ(Send(back, "Other"), 1);
    EXPECT_EQ(RecordingLogic::log, (std::vector<std::string>{"Other"}));
    EXPECT_EQ(menutest::SecondLogic::offered, 1);

    // An answer of 1 from the first logic keeps the message from the second.
    RecordingLogic::answers["Hello"] = 1;
    EXPECT_EQ(Send(back, "Hello"), 1);
    EXPECT_EQ(menutest::SecondLogic::offered, 1);

    // Each Frame updates the front menu's logics once.
    Frame();
    EXPECT_EQ(RecordingLogic::updates, 1);
}

TEST_F(MenuManagerTest, AStagedCloseWaitsForTheFadesAndThenTheHideEffect) {
    Menu* const below = MakeMenu("Below");
    Menu* const menu = MakeFadingMenu("Fading", 0.25f, 0.25f);
    manager->ShowMenu("Below", MenuManager::OPEN_IMMEDIATELY, false);
    manager->ShowMenu("Fading", 0, false);
    Frame(0.3f);
    ASSERT_FALSE(menu->GetRootItem()->IsFading(true));
    RecordingLogic::Reset();

    // Inputs are disabled as soon as the close is asked for, before any fade has run.
    manager->CloseMenu("Fading", 0, false);
    EXPECT_FALSE(menu->AreInputsEnabled(nullptr));
    bool start = false;
    const MenuEffect* const hide = menu->GetEffect("Hide", start);
    // The items fade out over three frames; the next frame starts the hide effect.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(menu->GetRootItem()->IsFading(true)) << frame;
        Frame(0.1f);
    }
    EXPECT_FALSE(menu->GetRootItem()->IsFading(true));
    // The hide effect has not started yet, and an unstarted effect reads as finished.
    EXPECT_TRUE(hide->IsFinished());
    // This frame starts the hide effect.
    Frame(0.1f);
    EXPECT_FALSE(hide->IsFinished());
    // After 0.1 and 0.2 s more, 0.3 s in all, the 0.25 s hide effect has run out, but the menu
    // stays visible and Closed unsent until the following frame.
    Frame(0.1f);
    Frame(0.2f);
    EXPECT_TRUE(hide->IsFinished());
    EXPECT_TRUE(manager->IsMenuVisible(menu));
    EXPECT_TRUE(RecordingLogic::log.empty());
    Frame(0.1f);
    EXPECT_FALSE(manager->IsMenuLoaded("Fading", false));
    // Below becomes the front menu only once Fading is removed, and the close string is sent at
    // that point.
    EXPECT_EQ(manager->GetFrontMenu(), below);
    EXPECT_EQ(RecordingLogic::log, (std::vector<std::string>{"Closed"}));
}

TEST_F(MenuManagerTest, CloseFlagsSkipTheEffectsKeepTheMenuOrSkipTheQueue) {
    // framesToClose counts the 0.1 s frames until the menu is no longer visible. Plain: three
    // frames of fade, one to start the hide effect, three for its 0.25 s and one to remove the
    // menu, 8 in all. With CLOSE_QUEUED the menu is gone before any frame.
    struct Case {
        const char* what;
        int flags;
        int framesToClose;
        bool staysLoaded;
    };
    const Case cases[] = {
        {"plain: fade, then hide", 0, 8, false},
        {"immediately", MenuManager::CLOSE_IMMEDIATELY, 1, false},
        {"kept loaded", MenuManager::CLOSE_KEEP_LOADED | MenuManager::CLOSE_IMMEDIATELY, 1, true},
        {"queued already: no frame waits for the request", MenuManager::CLOSE_QUEUED | MenuManager::CLOSE_IMMEDIATELY,
         0, false},
    };
    for (const Case& c : cases) {
        Menu* const menu = MakeFadingMenu("Closing", 0.25f, 0.25f);
        manager->ShowMenu("Closing", 0, false);
        Frame(0.3f);
        manager->CloseMenu("Closing", c.flags, false);
        int frames = 0;
        // The cap of 20 frames ends the loop if a case never closes.
        while (manager->IsMenuVisible(menu) && frames < 20) {
            Frame(0.1f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToClose) << c.what;
        EXPECT_EQ(manager->IsMenuLoaded("Closing", false), c.staysLoaded) << c.what;
        // Unloaded so every case starts without a menu named Closing.
        manager->UnloadMenu("Closing", false);
    }
}

// A second plain request does not add to the close queue. CLOSE_IMMEDIATELY sent during the
// fade-out does not cut the fade short, but once the fade ends the menu closes without its 5 s
// hide effect.
TEST_F(MenuManagerTest, TwoCloseRequestsQueueOnceAndCloseImmediatelySkipsTheHideEffect) {
    Menu* const menu = MakeFadingMenu("Twice", 0.25f, 5.0f);
    manager->ShowMenu("Twice", 0, false);
    Frame(0.3f);
    manager->CloseMenu("Twice", 0, false);
    manager->CloseMenu("Twice", 0, false);
    EXPECT_EQ(manager->GetCloseCount(), 1u);
    Frame(0.1f);
    ASSERT_TRUE(menu->GetRootItem()->IsFading(true));
    manager->CloseMenu("Twice", MenuManager::CLOSE_IMMEDIATELY, false);
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_TRUE(manager->IsMenuVisible(menu));
    Frame(0.1f);  // the last fade ends: closed without the long hide effect
    EXPECT_FALSE(manager->IsMenuLoaded("Twice", false));
}

// CLOSE_KEEP_LOADED hides the menu but keeps the object, so showing it again returns the same
// pointer.
TEST_F(MenuManagerTest, AMenuClosedAndKeptCanBeShownAgainWithoutReloading) {
    Menu* const menu = MakeMenu("Kept");
    manager->ShowMenu("Kept", MenuManager::OPEN_IMMEDIATELY, false);
    manager->CloseMenu("Kept", MenuManager::CLOSE_KEEP_LOADED, false);
    Frame();
    EXPECT_FALSE(manager->IsMenuVisible(menu));
    EXPECT_EQ(manager->ShowMenu("Kept", 0, false), menu);
    EXPECT_TRUE(manager->IsMenuVisible(menu));
}

TEST_F(MenuManagerTest, ShowingAVisibleMenuBringsItToTheFront) {
    Menu* const a = MakeMenu("A");
    Menu* const b = MakeMenu("B");
    TimedEffect* const show = AddEffect(a, "Show", 1.0f);
    a->showEffect = "Start Show";
    manager->ShowMenu("A", 0, false);
    manager->ShowMenu("B", 0, false);
    // After Reset the effect reads finished, as an unstarted one does. It still does after A is
    // shown again, so bringing a visible menu forward does not restart its show effect.
    show->Reset();
    manager->ShowMenu("A", 0, false);
    // The last entry of GetVisibleMenus is the front menu.
    EXPECT_EQ(manager->GetVisibleMenus(), (std::vector<Menu*>{b, a}));
    EXPECT_TRUE(show->IsFinished());
}

// Over two frames the back menu is not updated and the front menu is updated in both. The menu
// closing with a 1 s hide effect is updated once.
TEST_F(MenuManagerTest, OnlyTheFrontAndTheClosingMenusAreUpdated) {
    Menu* const back = MakeMenu("Back");
    Menu* const closing = MakeMenu("Closing");
    Menu* const front = MakeMenu("Front");
    ProbeItem* const backItem = AddProbe(back, "I", FRect());
    ProbeItem* const closingItem = AddProbe(closing, "I", FRect());
    ProbeItem* const frontItem = AddProbe(front, "I", FRect());
    AddEffect(closing, "Hide", 1.0f);
    closing->hideEffect = "Start Hide";
    for (const char* name : {"Back", "Closing", "Front"}) {
        manager->ShowMenu(name, MenuManager::OPEN_IMMEDIATELY, false);
    }
    manager->CloseMenu("Closing", 0, false);
    const int backUpdates = backItem->updates;
    const int closingUpdates = closingItem->updates;
    const int frontUpdates = frontItem->updates;
    Frame();
    Frame();
    EXPECT_EQ(backItem->updates, backUpdates);
    EXPECT_EQ(closingItem->updates, closingUpdates + 1);
    EXPECT_EQ(frontItem->updates, frontUpdates + 2);
}

// M2 is the last full-screen menu in visible order, so drawing starts there: M0 and M1 are not
// drawn, and M2 to M4 are drawn once each.
TEST_F(MenuManagerTest, DrawingStartsAtTheLastFullScreenMenu) {
    const char* const names[] = {"M0", "M1", "M2", "M3", "M4"};
    std::vector<ProbeItem*> items;
    for (const char* name : names) {
        Menu* const menu = MakeMenu(name);
        menu->isFullScreen = std::string(name) == "M0" || std::string(name) == "M2";
        items.push_back(AddProbe(menu, "I", FRect()));
        manager->ShowMenu(name, MenuManager::OPEN_IMMEDIATELY, false);
    }
    manager->Render();
    const std::vector<int> drawn = {items[0]->renders, items[1]->renders, items[2]->renders, items[3]->renders,
                                    items[4]->renders};
    EXPECT_EQ(drawn, (std::vector<int>{0, 0, 1, 1, 1}));
}

// A click confirms the selected item only while the pointer stays on it; the confirm button
// confirms it wherever the pointer is. The remote's A is both: in the frame of a click the click
// decides, so a click beside the selected item confirms nothing.
TEST_F(MenuManagerTest, AClickConfirmsOnlyWhileThePointerStaysOnTheItemTheConfirmButtonAlways) {
    Menu* const menu = MakeMenu("Buttons");
    ProbeItem* const button = AddProbe(menu, "Button", FRect(100.0f, 100.0f, 50.0f, 50.0f));
    input.Point(110.0f, 110.0f);
    manager->ShowMenu("Buttons", MenuManager::OPEN_IMMEDIATELY, false);
    ASSERT_EQ(menu->GetSelectedItem(), button);
    // onTheItem puts the pointer inside the button at (110, 110) or beside it at (600, 400); click
    // and confirm are the actions held during the checked frame.
    const struct {
        const char* what;
        bool onTheItem;
        bool click;
        bool confirm;
        bool confirmed;
    } cases[] = {
        {"click beside the item", false, true, false, false},
        {"confirm beside the item", false, false, true, true},
        {"click and confirm beside the item", false, true, true, false},
        {"click and confirm on the item", true, true, true, true},
        {"click on the item", true, true, false, true},
        {"no button on the item", true, false, false, false},
    };
    for (const auto& c : cases) {
        // Release ends the press from the previous case, and a frame with the new pointer position
        // runs before any button is set.
        input.Release();
        input.Point(c.onTheItem ? 110.0f : 600.0f, c.onTheItem ? 110.0f : 400.0f);
        Frame();
        // Events from the frame that moved the pointer are cleared, so only the press frame
        // counts.
        button->events.clear();
        input.Set(MenuManager::ACTION_CLICK, c.click ? 1.0f : 0.0f);
        input.Set(MenuManager::ACTION_CONFIRM, c.confirm ? 1.0f : 0.0f);
        Frame();
        const bool confirmed = std::find(button->events.begin(), button->events.end(), "confirmed") != button->events.end();
        EXPECT_EQ(confirmed, c.confirmed) << c.what;
    }
}

// Without an active cursor no remote points: an item in the screen's top-left corner, where a
// pointer read as zero would lie, is neither entered nor selected, nor clicked.
TEST_F(MenuManagerTest, WithoutAnActiveCursorNoItemIsUnderThePointer) {
    Menu* const menu = MakeMenu("Corner");
    ProbeItem* const corner = AddProbe(menu, "Corner", FRect(0.0f, 0.0f, 50.0f, 50.0f));
    // With -1 no cursor is active, so the pointer at (0, 0) belongs to no remote.
    Cursors::Instance()->SetActiveCursor(-1);
    input.Point(0.0f, 0.0f);
    manager->ShowMenu("Corner", MenuManager::OPEN_IMMEDIATELY, false);
    Frame();
    input.Set(MenuManager::ACTION_CLICK, 1.0f);
    Frame();
    // The streamed front() is evaluated only when the check fails, that is, when events is not
    // empty.
    EXPECT_TRUE(corner->events.empty()) << corner->events.front();
    EXPECT_EQ(menu->GetSelectedItem(), nullptr);
    // The same corner is found once a remote points again.
    Cursors::Instance()->SetActiveCursor(0);
    Frame();
    EXPECT_EQ(menu->GetSelectedItem(), corner);
}

// A mouse reaches a button and clicks between two frames: the click and where it was made come
// in the same frame, and the first click confirms the button it lands on, not the one the
// pointer left.
TEST_F(MenuManagerTest, AClickConfirmsTheItemThePointerReachedInTheSameFrame) {
    Menu* const menu = MakeMenu("TwoButtons");
    ProbeItem* const left = AddProbe(menu, "Left", FRect(100.0f, 100.0f, 50.0f, 50.0f));
    ProbeItem* const right = AddProbe(menu, "Right", FRect(300.0f, 100.0f, 50.0f, 50.0f));
    input.Point(110.0f, 110.0f);
    manager->ShowMenu("TwoButtons", MenuManager::OPEN_IMMEDIATELY, false);
    Frame();
    ASSERT_EQ(menu->GetSelectedItem(), left);
    left->events.clear();

    // A press of the remote's A, which is the click and the confirm at once.
    input.Point(310.0f, 110.0f);
    input.Set(MenuManager::ACTION_CLICK, 1.0f);
    input.Set(MenuManager::ACTION_CONFIRM, 1.0f);
    Frame();
    const auto confirmed = [](const ProbeItem* item) {
        return std::count(item->events.begin(), item->events.end(), "confirmed");
    };
    // The press lands on Right in the same frame the pointer reaches it, so Right is confirmed
    // once and Left, selected before, is not confirmed.
    EXPECT_EQ(confirmed(right), 1);
    EXPECT_EQ(confirmed(left), 0);
}

// A closing popup shown again with the pointer resting on its second button: getting the focus
// back re-selects the first, the one chosen before. The first click on the button under the
// pointer still confirms it, however long the pointer has rested there.
TEST_F(MenuManagerTest, AClickConfirmsTheItemThePointerRestsOnWhenTheFocusSelectedAnother) {
    Menu* const menu = MakeMenu("Popup");
    ProbeItem* const first = AddProbe(menu, "First", FRect(100.0f, 100.0f, 50.0f, 50.0f));
    ProbeItem* const second = AddProbe(menu, "Second", FRect(100.0f, 200.0f, 50.0f, 50.0f));
    input.Point(110.0f, 110.0f);
    manager->ShowMenu("Popup", MenuManager::OPEN_IMMEDIATELY, false);
    Frame();
    ASSERT_EQ(menu->GetSelectedItem(), first);
    // CLOSE_QUEUED makes the close take effect at once, as the close-flags test shows, and the
    // menu stays loaded, so the next ShowMenu shows the same menu again.
    manager->CloseMenu("Popup", MenuManager::CLOSE_KEEP_LOADED | MenuManager::CLOSE_QUEUED, false);

    input.Point(110.0f, 210.0f);
    manager->ShowMenu("Popup", MenuManager::OPEN_IMMEDIATELY, false);
    // Three frames of resting on Second do not move the selection away from First, which the focus
    // re-selected.
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
    }
    ASSERT_EQ(menu->GetSelectedItem(), first);
    input.Set(MenuManager::ACTION_CLICK, 1.0f);
    input.Set(MenuManager::ACTION_CONFIRM, 1.0f);
    Frame();
    EXPECT_EQ(std::count(second->events.begin(), second->events.end(), "confirmed"), 1);
    EXPECT_EQ(std::count(first->events.begin(), first->events.end(), "confirmed"), 0);
}

TEST_F(MenuManagerTest, TheBackButtonSendsTheMenusBackString) {
    Menu* const menu = MakeMenu("WithBack");
    menu->SetEventMessage(Menu::EVENT_BACK, "Back");
    manager->ShowMenu("WithBack", MenuManager::OPEN_IMMEDIATELY, false);
    RecordingLogic::Reset();
    input.Set(MenuManager::ACTION_BACK, 1.0f);
    Frame();
    EXPECT_EQ(RecordingLogic::log, (std::vector<std::string>{"Back"}));
    // No remote is read without an active cursor.
    RecordingLogic::Reset();
    // Exit leaves no active cursor, so the back press that is still held is no longer read.
    Cursors::Instance()->Exit();
    Frame();
    EXPECT_TRUE(RecordingLogic::log.empty());
}

TEST_F(MenuManagerTest, HoverRumblesComeAtMostEveryFifthOfASecond) {
    const unsigned int before = manager->GetRumbleCount();
    // The frames end at 0.25, 0.35, 0.5 and 0.55 s. The requests in the second and fourth frames
    // come 0.1 and 0.05 s after a rumble played and are dropped; the third comes 0.25 s after one
    // and plays.
    const float steps[] = {0.25f, 0.1f, 0.15f, 0.05f};
    const unsigned int expected[] = {1, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        manager->PlayRumble();
        Frame(steps[i]);
        EXPECT_EQ(manager->GetRumbleCount() - before, expected[i]) << i;
    }
}

}  // namespace

namespace {

TEST(MenuManagerNames, TheWideScreenVariantIsAskedForOnlyOnA16To9Console) {
    // The saved host settings are restored at the end so that later tests see the console as it
    // was.
    const SCHostSettings saved = SCGetHostSettings();
    struct Case {
        u8 aspect;
        bool convert;
        const char* name;
    };
    const Case cases[] = {
        {SC_ASPECT_RATIO_16x9, true, "Options_16"},
        {SC_ASPECT_RATIO_16x9, false, "Options"},
        {SC_ASPECT_RATIO_4x3, true, "Options"},
    };
    for (const Case& c : cases) {
        SCHostSettings settings = saved;
        settings.aspectRatio = c.aspect;
        SCSetHostSettings(settings);
        // "_16" is appended only when conversion is asked for and the aspect ratio is 16:9.
        EXPECT_STREQ(MenuManager::Instance()->ConvertName("Options", c.convert).c_str(), c.name);
    }
    SCSetHostSettings(saved);
}

TEST(MenuManagerNames, AnItemExistsWhenAMenuCastMemberNameHoldsItsLastComponent) {
    // Only the last component of the name asked for is matched: "Other|Fade3" is found through a
    // member of another menu, and "Group" is found as a component the member name holds. No member
    // name holds Fade4.
    Cast* const cast = CreateFreshCast("Menu", "", Cast::GROUP_PERSISTENT);
    ASSERT_NE(cast, nullptr);
    Object member;
    cast->AddMember(&member, "Main|Group|Fade3", false, false);
    EXPECT_TRUE(MenuManager::Instance()->ItemExists("Other|Fade3"));
    EXPECT_TRUE(MenuManager::Instance()->ItemExists("Group"));
    EXPECT_FALSE(MenuManager::Instance()->ItemExists("Main|Fade4"));
    // The member lives on this stack frame, so it is taken out of the cast before the cast is
    // destroyed and the function returns.
    cast->RemoveMember(&member);
    DestroyEveryCastNamed("Menu");
}

}  // namespace
