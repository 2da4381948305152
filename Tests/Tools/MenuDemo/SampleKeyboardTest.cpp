/*
 * Drives the sample keyboard's name-entry screen through MenuManager on a 1024 x 576 screen drawn
 * 1:1. The fixture writes the keyboard's files to the test disc and starts the menus and cursors.
 * It registers a MenuScript as an input mapper, so the menus read scripted pointer positions and
 * clicks instead of a real controller. One test checks every language's key layout for centring
 * and printable captions. Another builds a typing script from where the keys are drawn, plays it
 * frame by frame and reads back the typed text. A third loads the showcase screen with its
 * embedded page and model.
 */
#include "Game/Menu/MenuModel.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuButton.h"
#include "Library/Menu/MenuContainer.h"
#include "Library/Menu/MenuKeyboard.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/MenuText.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextManager.h"
#include "Tests/Support/DrawnKeys.h"
#include "Tests/Tools/MenuDemo/SampleMenusTestSetup.h"
#include "Tools/MenuDemo/MenuScript.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleKeyboard.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The sample keyboard's screens shown through the menu manager on a 1024 x 576 screen drawn
// 1:1, in each language.
class SampleKeyboardTest : public SampleMenusTestSetup {
protected:
    // Order matters: the base setup writes the sample menus and starts the helper, then the screen
    // is fixed at 1024 x 576, the keyboard is written, and only then are the menus, cursors and
    // scripted input started.
    void SetUp() override {
        SampleMenusTestSetup::SetUp();
        savedReference = Align2d::referenceSize;
        savedCurrent = Align2d::currentSize;
        savedFramebuffer = Align2d::framebufferSize;
        savedWindow = Align2d::windowSize;
        Align2d::SetReferenceScreen(1024.0f, 576.0f, 1024.0f, 576.0f, Vector2(1024.0f, 576.0f),
                                    Vector2(1024.0f, 576.0f));
        std::string error;
        ASSERT_TRUE(SampleKeyboard::Write(disc.Root(), error)) << error;
        StartMenus();
        Cursors::Instance()->Init();
        InputController::Instance()->RegisterInputMapper(&script);
    }
    // Undoes SetUp in roughly reverse order, ending with the restored Align2d sizes and the base
    // teardown.
    void TearDown() override {
        StopMenus();
        InputController::Instance()->UnregisterInputMapper(&script);
        Cursors::Instance()->Exit();
        Align2d::SetReferenceScreen(savedReference.x, savedReference.y, savedCurrent.x, savedCurrent.y,
                                    savedFramebuffer, savedWindow);
        SampleMenusTestSetup::TearDown();
    }

    // Gives null if the menu fails to show or its "Keyboard" item is not a MenuKeyboard, which the
    // callers' ASSERT_NE turns into a failure.
    MenuKeyboard* ShowKeyboard() {
        Menu* const menu = menus->ShowMenu(SampleKeyboard::NAME_ENTRY_MENU, MenuManager::OPEN_IMMEDIATELY, false);
        return menu != nullptr ? dynamic_cast<MenuKeyboard*>(menu->GetItem("Keyboard")) : nullptr;
    }

    // One frame of the demo: the keyboard drawn, the remote read, the menus and cursors
    // updated.
    void Frame(MenuKeyboard& keyboard, int frame) {
        MenuTraversalState drawn(0.0f, false);
        keyboard.DoRender(&drawn);
        // The frame is set before the update, so the menus and cursors read this frame's pointer
        // position and button during it.
        script.SetFrame(frame);
        menus->Update(1.0f / 60.0f);
        Cursors::Instance()->Update(1.0f / 60.0f);
    }

    MenuManager* const menus = MenuManager::Instance();
    // The input source registered in SetUp; a test fills it with Parse and steps it with Frame.
    MenuScript script;

private:
    Vector2 savedReference;
    Vector2 savedCurrent;
    Vector2 savedFramebuffer;
    Vector2 savedWindow;
};

// The demo remote's script that types "Alex P": each key pointed at, and a few frames later
// clicked there. The first letter is a capital by itself; shift gives the last one. At the end
// the pointer rests below the keyboard.
bool TypingScript(const DrawnKeys& keys, std::string& script) {
    struct Press {
        char typed;
        MenuKeyboard::KeyType type;
    };
    // For SPACE and SHIFT the character is unused, because those keys are found by type rather
    // than by the text they type.
    const Press presses[] = {{'a', MenuKeyboard::KEY_TYPE_TEXT},   {'l', MenuKeyboard::KEY_TYPE_TEXT},
                             {'e', MenuKeyboard::KEY_TYPE_TEXT},   {'x', MenuKeyboard::KEY_TYPE_TEXT},
                             {' ', MenuKeyboard::KEY_TYPE_SPACE},  {' ', MenuKeyboard::KEY_TYPE_SHIFT},
                             {'p', MenuKeyboard::KEY_TYPE_TEXT}};
    script = "# frame x y [button]: the keys of \"Alex P\" where the keyboard draws them.\n";
    // Each press takes 14 frames: the pointer arrives at frame f and clicks at f + 4 on the same
    // spot. The seven presses run at frames 10, 24, …, 94, clicking at 98. The resting pointer
    // line then lands at frame 108.
    int frame = 10;
    for (const Press& press : presses) {
        Vector2 spot;
        const bool found = press.type == MenuKeyboard::KEY_TYPE_TEXT ? keys.Typing(press.typed, spot)
                                                                      : keys.OfType(press.type, spot);
        // A key the drawn keyboard doesn't show ends the build with false, leaving only a partial
        // script.
        if (!found) {
            return false;
        }
        // std::to_string writes floats with six decimals, which the script's parser must accept as
        // coordinates.
        const std::string at = " " + std::to_string(spot.x) + " " + std::to_string(spot.y);
        script += std::to_string(frame) + at + "\n" + std::to_string(frame + 4) + at + " click\n";
        frame += 14;
    }
    script += std::to_string(frame) + " 400 430\n";
    return true;
}

TEST_F(SampleKeyboardTest, EveryLanguagesLayoutFillsTheSameCentredLinesWithCharactersOfTheGame) {
    // Five languages are tried, indexed into SampleTexts::LANGUAGES; each gets its own texts
    // before the keyboard is shown.
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(SampleTexts::LANGUAGES[language]);
        UseTexts(language);
        const int errors = Debug::Instance()->GetErrorCount();
        MenuKeyboard* const keyboard = ShowKeyboard();
        ASSERT_NE(keyboard, nullptr);
        EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors);
        const float width = keyboard->rect.rect.width;
        for (unsigned int line = 0; line < SampleKeyboard::LAYOUT_LINES; ++line) {
            // A line with no keys leaves left = width and right = 0, so the check below passes for
            // it trivially.
            float left = width;
            float right = 0.0f;
            for (const MenuKeyboard::Key& key : keyboard->GetKeys()) {
                if (key.lineId == line) {
                    left = std::min(left, key.button->rect.rect.x);
                    right = std::max(right, key.button->rect.rect.x + key.button->rect.rect.width);
                }
            }
            // Centred means equal margins: with width 800 and keys spanning x = 100 to 700, left =
            // 100 and width - right = 800 - 700 = 100.
            EXPECT_FLOAT_EQ(left, width - right) << "line " << line;
        }
        for (const MenuKeyboard::Key& key : keyboard->GetKeys()) {
            for (const String& caption : key.txt) {
                EXPECT_FALSE(caption.IsEmpty()) << key.id;
                // Every caption character must be a space or appear in Font::CHARSET_EUROPE; a
                // failure prints the byte as an unsigned number.
                for (const char* c = caption.c_str(); *c != '\0'; ++c) {
                    EXPECT_TRUE(*c == ' ' || std::strchr(Font::CHARSET_EUROPE, *c) != nullptr)
                        << "key " << key.id << " character " << static_cast<int>(static_cast<unsigned char>(*c));
                }
            }
        }
        // The menu is unloaded so that the next language's ShowKeyboard loads it again with that
        // language's texts.
        menus->UnloadAllMenus();
    }
}

// The scripted remote of the menu demo's picture types a name with the pointer, as a player
// does with the mouse or a pad: it points at keys and clicks, at the keys where the keyboard
// draws them. The script it played is left for the demo's own run of the name entry.
TEST_F(SampleKeyboardTest, AScriptedRemoteTypesAName) {
    DrawnKeys::OnTheHeadlessScreen();
    UseTexts(0);
    MenuKeyboard* const keyboard = ShowKeyboard();
    ASSERT_NE(keyboard, nullptr);
    std::string typing;
    ASSERT_TRUE(TypingScript(DrawnKeys(*keyboard), typing));
    // Zero means every generated line was accepted as a step.
    ASSERT_EQ(script.Parse(typing), 0);
    // Playback runs two frames past the last step, frame 108, so frames 0 to 109 are played and
    // the last step's frame is fully processed.
    const int frames = script.GetSteps().back().frame + 2;
    for (int frame = 0; frame < frames; ++frame) {
        Frame(*keyboard, frame);
    }
    ASSERT_NE(keyboard->GetMenuText(), nullptr);
    EXPECT_STREQ(keyboard->GetMenuText()->GetDisplayText().c_str(), "Alex P");
    // The script is written even if the text check above fails, since EXPECT does not stop the
    // test; only the earlier ASSERTs skip this write.
    std::ofstream(MENU_DEMO_TYPING_SCRIPT) << typing;
}

TEST_F(SampleKeyboardTest, TheShowcaseEmbedsItsPageWithTheModel) {
    UseTexts(0);
    std::string error;
    // The character's files must be on the disc before the showcase loads, since its "Skier" model
    // item is expected to hold a model.
    ASSERT_TRUE(SampleCharacter::Write(disc.Root(), error)) << error;
    MenuItem::RegisterItemClass<MenuModel>();
    // Granny is started before the menu is shown and stopped only after all menus are unloaded, so
    // the model item is built and freed while it runs.
    Granny::Instance()->Init();
    Menu* const menu = menus->ShowMenu(SampleKeyboard::SHOWCASE_MENU, MenuManager::OPEN_IMMEDIATELY, false);
    ASSERT_NE(menu, nullptr);
    const MenuContainer* const page = dynamic_cast<const MenuContainer*>(menu->GetItem("Page"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetEmbeddedMenu(), nullptr);
    // The "Page" container must hold a menu loaded under the showcase page's name, not just any
    // embedded menu.
    EXPECT_STREQ(page->GetEmbeddedMenu()->GetName(), SampleKeyboard::SHOWCASE_PAGE_MENU);
    EXPECT_NE(menu->GetItem("Page")->GetChild("Caption"), nullptr);
    const MenuModel* const skier = dynamic_cast<const MenuModel*>(menu->GetItem("Skier"));
    ASSERT_NE(skier, nullptr);
    EXPECT_NE(skier->GetModel(), nullptr);
    menus->UnloadAllMenus();
    Granny::Instance()->Exit();
}

}  // namespace
