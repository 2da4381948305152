/*
 * Tests an on-screen keyboard menu item and the menu logic that routes clicks to it. The fixture
 * adds layout texts to the text manager. It then builds a menu that holds a text item as the
 * typing target and a keyboard whose keys come from those texts, with callbacks that record the
 * text handed to enter and cancel. Tests press keys by the caption they show, or drive the
 * keyboard through menu messages, remote actions, pointer clicks and PC typing. They then check
 * the target's text, the shift state, the keys' frames, the selection and whether the keyboard is
 * modal.
 */
#include "Console/pad/PadTyping.h"
#include "Library/Debug/Debug.h"
#include "Library/Menu/KeyboardMenuLogic.h"
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuKeyboard.h"
#include "Library/Menu/MenuText.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/Menu/MenuTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace menutest {
namespace {

// Three lines: q w e, a gap, r; a s and the special keys of editing; space, clear, OK and
// cancel. Keys are 40 x 40 with 2 between them; the lines lie 50 apart from (100, 100).
constexpr const char* LAYOUT_TEXTS =
    "100024;Clear\n100025;Space\n100026;Back\n100027;Shift\n100028;Caps\n100029;OK\n100030;Cancel\n"
    "900;|qQ|wW|eE||rR\n"
    "901;|aA|sS|BackSpace|Shift|Caps\n"
    "902;Space|Clear|Ok|Cancel\n";

class MenuKeyboardTest : public MenuTest {
protected:
    // The texts go in first because reading the keyboard's keys builds the keys at once from the
    // lines the TextId keys name, so the layout must already be in the text manager. The target is
    // added before the keyboard, and the keyboard's TargetMenuItem "Name" matches the target's
    // name within the menu "NameEntry".
    void SetUp() override {
        MenuTest::SetUp();
        const std::string texts = LAYOUT_TEXTS;
        TextManager::Instance()->AddText(texts.data(), texts.size());
        menu = MakeMenu("NameEntry");
        menu->AddLogic(String(KeyboardMenuLogic::CLASS_NAME));
        target = new MenuText();
        target->SetName("NameEntry|Name");
        target->SetMenu(menu);
        menu->AddItem(target);
        keyboard = new MenuKeyboard();
        keyboard->SetName("NameEntry|Keyboard");
        // The 10 x 10 size is only a start: the keyboard grows to cover its keys, here to 670 x
        // 140, as the layout test checks.
        keyboard->rect.rect.Set(100.0f, 100.0f, 10.0f, 10.0f);
        keyboard->alignment.leftAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
        keyboard->alignment.topAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
        keyboard->alignment.widthAlign = Align2d::SIZE_SCALE;
        keyboard->alignment.heightAlign = Align2d::SIZE_SCALE;
        // A key is 40 x 40 with 2 between keys, so each key takes 42 along its line; MaxTextLength
        // 8 is the longest text that typing can make.
        ReadKeys(*keyboard, {{"TargetMenuItem", "Name"},
                             {"ButtonSize", "40,40"},
                             {"ButtonSpacing", "2"},
                             {"MaxTextLength", "8"},
                             {"TextureButton", "key.tga"},
                             {"TextureButtonHigh", "keyHigh.tga"},
                             {"TextureShiftLocked", "shiftLocked.tga"},
                             {"TextureOkDisabled", "okOff.tga"},
                             {"NumLines", "3"},
                             {"TextId0", "900"},
                             {"Position0", "0,0"},
                             {"TextId1", "901"},
                             {"Position1", "0,50"},
                             {"TextId2", "902"},
                             {"Position2", "0,100"}});
        keyboard->SetMenu(menu);
        menu->AddItem(keyboard);
        // These callbacks are used while no StartEditing has given others; StartEditing replaces
        // them, so a test that starts editing with its own recorders leaves these vectors empty.
        keyboard->onEnter = Record(&entered);
        keyboard->onCancel = Record(&cancelled);
    }

    void TearDown() override {
        TextManager::Instance()->Exit();
        MenuTest::TearDown();
    }

    // A callback that keeps every text it is called with.
    class Recorder : public MenuKeyboard::Callback::BaseDelegate {
    public:
        explicit Recorder(std::vector<std::string>* log) : log(log) {}
        void Call(MenuKeyboard*, const String& text) override { log->push_back(text.c_str()); }
        // A clone writes to the same log, so every copy of the callback records into one vector
        // that the fixture owns and that must outlive the callback.
        BaseDelegate* Clone() const override { return new Recorder(log); }

    private:
        std::vector<std::string>* log;
    };
    static MenuKeyboard::Callback Record(std::vector<std::string>* log) {
        return MenuKeyboard::Callback(new Recorder(log));
    }

    // Matches a key by its normal or its big caption, whichever shift state is showing. For a
    // caption that no key has, it fails the test and returns the first key, so the caller still
    // gets a key.
    const MenuKeyboard::Key& KeyShowing(const char* caption) const {
        for (const MenuKeyboard::Key& key : keyboard->GetKeys()) {
            if (key.txt[MenuKeyboard::SHIFT_NORMAL] == caption || key.txt[MenuKeyboard::SHIFT_BIG] == caption) {
                return key;
            }
        }
        ADD_FAILURE() << "no key " << caption;
        return keyboard->GetKeys().front();
    }
    // Presses by id, as a key's button does, so the shift state decides which caption is typed: at
    // the start, Press("q") types "Q".
    void Press(const char* caption) { keyboard->OnButtonPressed(KeyShowing(caption).id); }
    // Presses one key per character: "qw" presses the key showing q, then the key showing w, so
    // each character must be a caption of some key.
    void Type(const char* captions) {
        for (const char* c = captions; *c != '\0'; ++c) {
            const char one[2] = {*c, '\0'};
            Press(one);
        }
    }
    std::string Text() const { return target->GetDisplayText().c_str(); }
    MenuItem* Selected() const { return menu->GetSelectedItem(); }
    // Selects the key's button in the menu, so moves and confirming start from it.
    void Select(const char* caption) { menu->SelectItem(KeyShowing(caption).button, false); }

    // The "clk" message with the parameter, as an event string of the sender sends it.
    int Click(MenuItem* sender, const char* parameter) {
        MenuMessage message;
        message.sender = sender;
        message.data = parameter;
        // Goes to the fixture's own logic and not to the one the menu holds; the tests read a
        // return of 1 as a pressed key and 0 as a message the logic left alone.
        return logic.OnMenuMessage(MessageServer::Instance()->GetMessageId(KeyboardMenuLogic::CLICK_MESSAGE),
                                   &message);
    }

    Menu* menu = nullptr;
    MenuText* target = nullptr;
    MenuKeyboard* keyboard = nullptr;
    // A separate instance from the logic the menu adds by class name, used only by Click and the
    // clk tests.
    KeyboardMenuLogic logic;
    std::vector<std::string> entered;
    std::vector<std::string> cancelled;
};

TEST_F(MenuKeyboardTest, TheLayoutMakesKeysGapsAndWideSpecialKeys) {
    struct Expected {
        const char* caption;
        MenuKeyboard::KeyType type;
        unsigned int line;
        unsigned int index;
        FRect rect;
    };
    // Positions are relative to the keyboard, each key taking 42: w at 42, e at 84, and r at 168
    // because the empty token between e and r takes one key's room, though r's index is 3. Back,
    // Shift, Caps and Clear are 82 wide (two keys and one gap), OK and Cancel 166 (four and
    // three), and Space 250 (six and five).
    const Expected table[] = {
        {"q", MenuKeyboard::KEY_TYPE_TEXT, 0, 0, FRect(0, 0, 40, 40)},
        {"w", MenuKeyboard::KEY_TYPE_TEXT, 0, 1, FRect(42, 0, 40, 40)},
        {"e", MenuKeyboard::KEY_TYPE_TEXT, 0, 2, FRect(84, 0, 40, 40)},
        // One key's room left free before r.
        {"r", MenuKeyboard::KEY_TYPE_TEXT, 0, 3, FRect(168, 0, 40, 40)},
        {"Back", MenuKeyboard::KEY_TYPE_BACKSPACE, 1, 2, FRect(84, 50, 82, 40)},
        {"Shift", MenuKeyboard::KEY_TYPE_SHIFT, 1, 3, FRect(168, 50, 82, 40)},
        {"Caps", MenuKeyboard::KEY_TYPE_CAPS, 1, 4, FRect(252, 50, 82, 40)},
        // A line without a leading bar starts with its first key.
        {"Space", MenuKeyboard::KEY_TYPE_SPACE, 2, 0, FRect(0, 100, 250, 40)},
        {"Clear", MenuKeyboard::KEY_TYPE_CLEAR, 2, 1, FRect(252, 100, 82, 40)},
        {"OK", MenuKeyboard::KEY_TYPE_OK, 2, 2, FRect(336, 100, 166, 40)},
        {"Cancel", MenuKeyboard::KEY_TYPE_CANCEL, 2, 3, FRect(504, 100, 166, 40)},
    };
    // Four letters on the first line, a, s and three special keys on the second, and four keys on
    // the third make 13; the gap is no key.
    ASSERT_EQ(keyboard->GetKeys().size(), 13u);
    for (const Expected& want : table) {
        SCOPED_TRACE(want.caption);
        const MenuKeyboard::Key& key = KeyShowing(want.caption);
        EXPECT_EQ(key.keyType, want.type);
        EXPECT_EQ(key.lineId, want.line);
        EXPECT_EQ(key.index, want.index);
        const FRect& rect = key.button->rect.rect;
        EXPECT_FLOAT_EQ(rect.x, want.rect.x);
        EXPECT_FLOAT_EQ(rect.y, want.rect.y);
        EXPECT_FLOAT_EQ(rect.width, want.rect.width);
        EXPECT_FLOAT_EQ(rect.height, want.rect.height);
        // A button's name is its key's id in decimal, and the button is the keyboard's child and
        // carries it as user data; the click test shows that parent and user data alone do not
        // make a key.
        EXPECT_STREQ(key.button->GetName(), String(static_cast<int>(key.id)).c_str());
        EXPECT_EQ(key.button->userData, keyboard);
        EXPECT_EQ(key.button->GetParent(), keyboard);
    }
    // Ids run over the whole keyboard.
    EXPECT_EQ(KeyShowing("a").id, 4u);
    // A token of two characters is the normal and the big caption.
    EXPECT_STREQ(KeyShowing("a").txt[MenuKeyboard::SHIFT_BIG].c_str(), "A");
    // The keyboard grows to cover its keys and is no key itself.
    EXPECT_FLOAT_EQ(keyboard->rect.rect.width, 670.0f);
    // The width runs to Cancel's right edge, 504 + 166 = 670, and the height runs to the last
    // line's bottom, 100 + 40 = 140.
    EXPECT_FLOAT_EQ(keyboard->rect.rect.height, 140.0f);
    EXPECT_FALSE(keyboard->GetBoolState(MenuItem::STATE_SELECTABLE));
}

// A damaged line count makes no lines, or as many as a keyboard can have, never billions.
TEST_F(MenuKeyboardTest, ADamagedLineCountIsHeldWithinBounds) {
    // A keyboard apart from the fixture's, so the damaged counts touch nothing the other tests
    // use.
    MenuKeyboard damaged;
    ReadKeys(damaged, {{"NumLines", "-5"}});
    EXPECT_TRUE(damaged.keyLines.empty());
    EXPECT_TRUE(damaged.GetKeys().empty());

    ReadKeys(damaged, {{"NumLines", "2000000000"}, {"TextId0", "900"}});
    EXPECT_EQ(damaged.keyLines.size(), static_cast<std::size_t>(MenuKeyboard::MAX_LINES));
    EXPECT_EQ(damaged.GetKeys().size(), 4u);
}

TEST_F(MenuKeyboardTest, KeysTakeTheirPicturesAndTheLockedAndDisabledOnes) {
    // Letter keys have two frames, normal and highlighted; Shift and Caps have four, with the
    // locked picture at frame 2; OK has three, with the disabled picture at frame 2.
    const MenuButton* const letter = KeyShowing("q").button;
    ASSERT_EQ(letter->GetFrameCount(), 2);
    EXPECT_STREQ(letter->GetFrame(0)->textureName.c_str(), "key.tga");
    EXPECT_STREQ(letter->GetFrame(1)->textureName.c_str(), "keyHigh.tga");
    ASSERT_EQ(KeyShowing("Shift").button->GetFrameCount(), 4);
    EXPECT_STREQ(KeyShowing("Shift").button->GetFrame(2)->textureName.c_str(), "shiftLocked.tga");
    EXPECT_EQ(KeyShowing("Caps").button->GetFrameCount(), 4);
    ASSERT_EQ(KeyShowing("OK").button->GetFrameCount(), 3);
    EXPECT_STREQ(KeyShowing("OK").button->GetFrame(2)->textureName.c_str(), "okOff.tga");
}

TEST_F(MenuKeyboardTest, TheFirstLetterIsBigThenTheKeyboardReturnsToNormal) {
    // A fresh keyboard starts in the big state for one letter, so the first key types the capital
    // and the letter captions show it.
    EXPECT_EQ(keyboard->GetShiftState(), MenuKeyboard::SHIFT_BIG);
    EXPECT_STREQ(KeyShowing("q").button->GetCaption()->text.c_str(), "Q");
    // The shift key shows it is held for one letter.
    EXPECT_EQ(KeyShowing("Shift").button->defaultFrame, 2);

    Type("qw");

    EXPECT_EQ(Text(), "Qw");
    // Typing the capital used up the one-letter shift, so the following w is already small.
    EXPECT_EQ(keyboard->GetShiftState(), MenuKeyboard::SHIFT_NORMAL);
    EXPECT_STREQ(KeyShowing("q").button->GetCaption()->text.c_str(), "q");
    EXPECT_EQ(KeyShowing("Shift").button->defaultFrame, 0);
}

TEST_F(MenuKeyboardTest, CapsKeepsTheBigStateUntilPressedAgain) {
    // Typing q first uses up the starting one-letter shift, so Caps is pressed from the normal
    // state.
    Type("q");
    Press("Caps");
    // Caps shows its locked frame 2, while Shift shows frame 0, as the big state is no longer for
    // one letter.
    EXPECT_EQ(KeyShowing("Caps").button->defaultFrame, 2);
    EXPECT_EQ(KeyShowing("Shift").button->defaultFrame, 0);

    Type("wer");
    EXPECT_EQ(Text(), "QWER");
    // A second Caps press returns to the normal state, so a is small.
    Press("Caps");
    Type("a");

    EXPECT_EQ(Text(), "QWERa");
    EXPECT_EQ(KeyShowing("Caps").button->defaultFrame, 0);
}

TEST_F(MenuKeyboardTest, ShiftToggles) {
    // The keyboard starts big for one letter, so the first press turns the shift off and the
    // second turns it on again, for one letter.
    Press("Shift");
    EXPECT_EQ(keyboard->GetShiftState(), MenuKeyboard::SHIFT_NORMAL);
    Press("Shift");
    EXPECT_EQ(keyboard->GetShiftState(), MenuKeyboard::SHIFT_BIG);
    EXPECT_TRUE(keyboard->IsShiftOnce());
}

TEST_F(MenuKeyboardTest, TheTextStopsAtTheLongestLength) {
    // Eight letters fill MaxTextLength 8, the first made a capital by the starting shift; after
    // that neither a letter nor a space is added.
    Type("qwerqwer");
    Press("a");
    EXPECT_EQ(Text(), "Qwerqwer");

    Press("Space");
    EXPECT_EQ(Text(), "Qwerqwer");
}

TEST_F(MenuKeyboardTest, EditingKeysOnShortTexts) {
    // A literal text over a text id; an empty text has none, or it would show the id's text.
    struct Case {
        const char* start;
        const char* key;
        const char* result;
        int textId;
    };
    // Space on an empty text adds nothing. Back on a single letter, Clear, or Back on empty each
    // leave the empty text with id -1. Each non-empty result keeps id 5, as "Al" plus Space gives
    // "Al ".
    const Case table[] = {
        {"", "Space", "", -1},   {"Al", "Space", "Al ", 5}, {"A", "Back", "", -1},
        {"Ann", "Back", "An", 5}, {"Ann", "Clear", "", -1},  {"", "Back", "", -1},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(std::string(c.start) + " " + c.key);
        target->text = c.start;
        // Follows the table's rule: a start text carries id 5 and the empty one carries -1.
        target->textId = c.start[0] != '\0' ? 5 : -1;
        Press(c.key);
        EXPECT_STREQ(target->text.c_str(), c.result);
        EXPECT_EQ(target->textId, c.textId);
    }
}

TEST_F(MenuKeyboardTest, TheOkKeyIsHiddenWhileTheTextIsBlank) {
    MenuButton* const ok = KeyShowing("OK").button;
    // StartEditing puts in a text of three spaces; Shift is pressed without changing it, and OK is
    // then hidden, since the text is blank.
    keyboard->StartEditing(String("   "), Record(&entered), Record(&cancelled));
    Press("Shift");
    EXPECT_FALSE(ok->GetBoolState(MenuItem::STATE_VISIBLE));

    Press("Clear");
    Type("q");
    EXPECT_TRUE(ok->GetBoolState(MenuItem::STATE_VISIBLE));

    // Back removes the only letter, and the empty text hides OK again.
    Press("Back");
    EXPECT_FALSE(ok->GetBoolState(MenuItem::STATE_VISIBLE));
}

TEST_F(MenuKeyboardTest, OkAndCancelReportTheTextToTheCallbacksOfTheEditing) {
    std::vector<std::string> enteredHere;
    std::vector<std::string> cancelledHere;
    // The recorders given here take the place of the fixture's for this editing, and the start
    // text goes into the target.
    keyboard->StartEditing(String("Ann"), Record(&enteredHere), Record(&cancelledHere));
    EXPECT_EQ(Text(), "Ann");

    // OK does not end the text: the Cancel that follows still reports "Ann", and each callback
    // gets it once.
    Press("OK");
    Press("Cancel");

    EXPECT_EQ(enteredHere, std::vector<std::string>{"Ann"});
    EXPECT_EQ(cancelledHere, std::vector<std::string>{"Ann"});
    EXPECT_TRUE(entered.empty());
}

TEST_F(MenuKeyboardTest, TheRemotesBackShiftAndBackspaceActions) {
    target->text = "Ann";
    // A render state with no time and an update state of 0.1 s, as the two passes of one frame.
    MenuTraversalState render(0.0f, false);
    MenuTraversalState update(0.1f, true);
    // Drawn, so that editing goes on from frame to frame.
    const auto frame = [&] {
        keyboard->DoRender(&render);
        keyboard->DoUpdate(&update);
    };

    input.Set(MenuKeyboard::ACTION_BACKSPACE, 1.0f);
    frame();
    EXPECT_EQ(Text(), "An");

    // The backspace action is still set from the frame before, yet the text stays "An" in this
    // frame.
    input.Set(MenuKeyboard::ACTION_SHIFT, 1.0f);
    const MenuKeyboard::ShiftStates before = keyboard->GetShiftState();
    frame();
    // Whatever the state was, one shift action changes it.
    EXPECT_NE(keyboard->GetShiftState(), before);
    EXPECT_EQ(Text(), "An");

    // Clearing leaves only the back action set, which cancels through the fixture's cancel
    // callback with the current text.
    input.values.clear();
    input.Set(MenuKeyboard::ACTION_BACK, 1.0f);
    frame();
    EXPECT_EQ(cancelled, std::vector<std::string>{"An"});
}

TEST_F(MenuKeyboardTest, WithoutItsTargetTheKeyboardWarnsAndTypesNothing) {
    // The keyboard now names an item that its menu does not hold.
    keyboard->targetMenuText = "Missing";
    const int warnings = Debug::Instance()->GetWarningCount();

    Type("q");
    keyboard->StartEditing(String("Ann"), Record(&entered), Record(&cancelled));

    // There is one warning for the key press and one for StartEditing, and nothing reaches the
    // real target.
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 2);
    EXPECT_EQ(Text(), "");
}

TEST_F(MenuKeyboardTest, LeftAndRightWrapWithinTheLine) {
    // Left from q, the first key, wraps to r, the last of the line, skipping the gap; right from r
    // wraps back to q.
    Select("q");
    keyboard->OnMessage(MessageServer::Instance()->GetMessageId("menu left"), nullptr);
    EXPECT_EQ(Selected(), KeyShowing("r").button);

    keyboard->OnMessage(MessageServer::Instance()->GetMessageId("menu right"), nullptr);
    EXPECT_EQ(Selected(), KeyShowing("q").button);

    // Disabled keys are passed over.
    KeyShowing("w").button->SetBoolState(MenuItem::STATE_ENABLED, false, false);
    // True moves right: from q it would reach w, which is disabled, so e is selected.
    keyboard->OnInputRightLeft(true);
    EXPECT_EQ(Selected(), KeyShowing("e").button);
}

TEST_F(MenuKeyboardTest, UpAndDownWrapOverTheLinesToTheNearestKey) {
    // Centres: q 20, w 62, e 104, r 188; a 20, s 62, Back 125, Shift 209, Caps 293; Space 125.
    Select("w");
    // True moves up. Nothing lies above the first line, so the move wraps to the last line, where
    // Space's centre 125 is the nearest to w's 62.
    keyboard->OnInputUpDown(true);
    // From the first line up to the last.
    EXPECT_EQ(Selected(), KeyShowing("Space").button);

    // From the last line down to the first.
    keyboard->OnInputUpDown(false);
    // Down from Space (125) wraps to the first line: e at 104 is 21 away, while r at 188 is 63
    // away.
    EXPECT_EQ(Selected(), KeyShowing("e").button);

    keyboard->OnInputUpDown(false);
    // From e (104) down to the middle line: Back at 125 is 21 away, while s at 62 is 42 away.
    EXPECT_EQ(Selected(), KeyShowing("Back").button);

    Select("s");
    // The menu messages make the same moves and return true when the keyboard handles them: s (62)
    // goes up to w (62) and back down.
    EXPECT_TRUE(keyboard->OnMessage(MessageServer::Instance()->GetMessageId("menu up"), nullptr));
    EXPECT_EQ(Selected(), KeyShowing("w").button);
    EXPECT_TRUE(keyboard->OnMessage(MessageServer::Instance()->GetMessageId("menu down"), nullptr));
    EXPECT_EQ(Selected(), KeyShowing("s").button);
    // An unknown message is not the keyboard's, so it returns false.
    EXPECT_FALSE(keyboard->OnMessage(MessageServer::Instance()->GetMessageId("Hello"), nullptr));
}

TEST_F(MenuKeyboardTest, WithoutASelectedKeyMovingSelectsTheDefaultKey) {
    menu->DeselectAll();
    // With nothing selected, the first move only selects the default key and does not step on from
    // it: Back, at index 2 of the middle line's five keys.
    keyboard->OnInputRightLeft(true);
    // The middle line's middle key.
    EXPECT_EQ(Selected(), KeyShowing("Back").button);
}

TEST_F(MenuKeyboardTest, ConfirmingTheKeyboardPressesTheSelectedKey) {
    // Confirming presses the selected w, and the starting one-letter shift makes it "W".
    Select("w");
    keyboard->OnConfirmed();
    EXPECT_EQ(Text(), "W");
}

TEST_F(MenuKeyboardTest, AClickOfAKeyPressesItAClickOfAnyOtherItemIsIgnored) {
    const MenuKeyboard::Key& r = KeyShowing("r");
    // The parameter is the key's id as a string, the same as the button's name; the starting shift
    // types "R".
    EXPECT_EQ(Click(r.button, String(static_cast<int>(r.id)).c_str()), 1);
    EXPECT_EQ(Text(), "R");

    // A plain button that carries the keyboard as its user data is still no key.
    MenuButton* const plain = new MenuButton();
    plain->SetMenu(menu);
    plain->userData = keyboard;
    keyboard->AddChild(plain);
    // A child of the keyboard whose name is no key id gives 0, and so do an item outside the
    // keyboard and a message with no sender; the text keeps "R".
    EXPECT_EQ(Click(plain, "0"), 0);
    MenuButton* const outside = new MenuButton();
    outside->SetMenu(menu);
    outside->userData = keyboard;
    menu->AddItem(outside);
    EXPECT_EQ(Click(outside, "0"), 0);
    EXPECT_EQ(Click(nullptr, "0"), 0);
    EXPECT_EQ(Text(), "R");

    // Only "clk" is the logic's.
    MenuMessage message;
    message.sender = r.button;
    message.data = "0";
    EXPECT_EQ(logic.OnMenuMessage(MessageServer::Instance()->GetMessageId("Hello"), &message), 0);
    EXPECT_EQ(Text(), "R");
}

TEST_F(MenuKeyboardTest, TheKeyboardAddsItsLogicToItsMenu) {
    Menu* const other = MakeMenu("Other");
    // Moving the keyboard to another menu adds the keyboard logic to that menu by class name and
    // moves the key buttons along.
    keyboard->SetMenu(other);
    bool found = false;
    for (unsigned int i = 0; i < other->GetLogicCount(); ++i) {
        found = found || *other->GetLogic(i) == KeyboardMenuLogic::CLASS_NAME;
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(KeyShowing("q").button->GetMenu(), other);
    // Moved back, so the fixture's menu holds the keyboard again when the test ends.
    keyboard->SetMenu(menu);
}

// The pointer over a key and the remote's A button, as a player types with the mouse, a pad or
// a scripted remote: the keyboard is modal once drawn and a click presses the key under the
// pointer.
TEST_F(MenuKeyboardTest, APlayerTypesWithThePointer) {
    // Opened at once, so the manager's frames reach this menu.
    manager->ShowMenu("NameEntry", MenuManager::OPEN_IMMEDIATELY, false);
    MenuTraversalState render(0.0f, false);
    const auto pointAndClick = [&](const char* caption) {
        // The key's rect is relative to the keyboard at (100, 100); the point lies 5 inside the
        // key's top-left corner.
        const FRect& key = KeyShowing(caption).button->rect.rect;
        // The input is released, pointed, drawn and run for a frame; then the click is set and it
        // is drawn and run again.
        input.Release();
        input.Point(100.0f + key.x + 5.0f, 100.0f + key.y + 5.0f);
        keyboard->DoRender(&render);
        Frame();
        input.Set(MenuItem::ACTION_CLICK, 1.0f);
        keyboard->DoRender(&render);
        Frame();
    };
    // One drawn frame makes the keyboard the menu's modal item before any click.
    keyboard->DoRender(&render);
    Frame();
    ASSERT_EQ(menu->GetModalItem(), keyboard);

    for (const char* caption : {"a", "s", "Space", "e", "Back", "q"}) {
        pointAndClick(caption);
    }

    // a is typed as "A" by the starting shift, then s, a space and e; Back removes the e and q
    // follows, giving "As q".
    EXPECT_EQ(Text(), "As q");
}

// A PC player types on the PC keyboard: each character presses the key that shows it, Backspace
// the backspace key and Return the OK key; a character the keyboard has no key for types
// nothing. The keyboard asks for typing each frame it is open, and only then.
TEST_F(MenuKeyboardTest, ThePcKeyboardTypesOnTheKeysItShows) {
    // PadTyping is shared, so it is reset here and at the end.
    PadTyping& typing = PadTyping::Get();
    typing.Reset();
    MenuTraversalState render(0.0f, false);
    MenuTraversalState update(0.1f, true);
    // Queues the characters, then draws and updates the keyboard once, as one frame.
    const auto frame = [&](const char* typed) {
        for (const char* c = typed; *c != '\0'; ++c) {
            typing.Type(*c);
        }
        keyboard->DoRender(&render);
        keyboard->DoUpdate(&update);
    };
    frame("");
    // The first open frame asks for typing.
    ASSERT_TRUE(typing.TakeAsked());

    struct Step {
        const char* typed;
        const char* text;
    };
    // Typed characters are taken as they are, whatever the shift shows, so q stays small though
    // the keyboard starts big. z has no key, and the space reaches the Space key. Two backspaces
    // remove "w" and the space, and Return presses OK, which reports "qAs".
    const Step steps[] = {
        {"qA", "qA"}, {"z", "qA"}, {"s w", "qAs w"}, {"\b\b", "qAs"}, {"\n", "qAs"},
    };
    for (const Step& step : steps) {
        frame(step.typed);
        EXPECT_EQ(Text(), step.text) << step.typed;
    }
    EXPECT_EQ(entered, std::vector<std::string>{"qAs"});
    EXPECT_TRUE(cancelled.empty());
    EXPECT_TRUE(typing.TakeAsked());

    // Closed (no longer drawn): no more asking, and what is typed stays with the PC keyboard.
    keyboard->DoUpdate(&update);
    typing.TakeAsked();
    keyboard->DoUpdate(&update);
    EXPECT_FALSE(typing.TakeAsked());
    typing.Reset();
}

TEST_F(MenuKeyboardTest, TheKeyboardIsModalOnlyWhileItIsDrawn) {
    MenuTraversalState render(0.0f, false);
    MenuTraversalState update(0.1f, true);
    // Drawn and updated, the keyboard becomes modal.
    keyboard->DoRender(&render);
    keyboard->DoUpdate(&update);
    EXPECT_EQ(menu->GetModalItem(), keyboard);
    // A selected key is raised to layer 1 after the next frame, while the others stay on 0.
    KeyShowing("q").button->SetBoolState(MenuItem::STATE_SELECTED, true, false);
    keyboard->DoRender(&render);
    keyboard->DoUpdate(&update);
    EXPECT_EQ(KeyShowing("q").button->zLayer, 1);
    EXPECT_EQ(KeyShowing("w").button->zLayer, 0);

    // An update with no render before it ends the modality.
    keyboard->DoUpdate(&update);
    EXPECT_EQ(menu->GetModalItem(), nullptr);
}

}  // namespace
}  // namespace menutest
