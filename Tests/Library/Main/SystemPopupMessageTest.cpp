/*
 * Exercises the static system popup. DisplaySystemMessage sets systemMessageShow and the text, and
 * installs an error state on the MainProgram singleton that the factory creates by class name.
 * HideSystemMessage undoes all three. The fixture builds the popup's menu with okButton and
 * cancelButton and loads the button texts, so that Initialize followed by InitSystemPopupMessage
 * can fill that menu. All popup state is static and shared between tests, which is why TearDown
 * resets each piece of it.
 */
#include "Library/Main/SystemPopupMessage.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/Main/MainProgram.h"
#include "Library/Main/SystemPopupMessageCallback.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextManager.h"
#include "Tests/Support/IdleState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The registration is a static object, so it exists before any test runs; the error-state class
// name the tests expect is this registered name.
constexpr char MESSAGE_STATE[] = "SystemMessageState";
const FactoryRegister<GameState, IdleState<MESSAGE_STATE>> messageStateRegister(MESSAGE_STATE);

// Runs without the fixture, so no popup menu is loaded, yet the error state is still installed and
// removed.
TEST(SystemPopupMessage, TheMessageHaltsTheGameThroughTheErrorStateUntilHidden) {
    MainProgram* const program = MainProgram::Instance();
    SystemPopupMessage::DisplaySystemMessage("Remote 2 is not connected.");
    EXPECT_TRUE(SystemPopupMessage::systemMessageShow);
    EXPECT_STREQ(SystemPopupMessage::GetText(), "Remote 2 is not connected.");
    ASSERT_NE(program->GetErrorState(), nullptr);
    EXPECT_STREQ(program->GetErrorState()->GetClassName(), "SystemMessageState");
    SystemPopupMessage::HideSystemMessage();
    EXPECT_FALSE(SystemPopupMessage::systemMessageShow);
    EXPECT_EQ(program->GetErrorState(), nullptr);
}

// Keeps popupResult as it stands at each close, in call order, so one recorder can follow several
// popups.
class AnswerRecorder : public SystemPopupMessageCallback {
public:
    void OnPopupClosed() override { results.push_back(SystemPopupMessage::popupResult); }
    std::vector<int> results;
};

// A loaded, empty menu "SystemMessage" with its two buttons and the button texts in the
// database.
class SystemPopupMessageTest : public testing::Test {
protected:
    // The menu is created active and then marked loaded; its buttons must be selectable for the
    // popup to use them.
    void SetUp() override {
        manager->Init();
        manager->enableSound = false;
        menu = manager->CreateNewActiveMenu(String(SystemPopupMessage::MENU_NAME));
        for (const char* name : {"okButton", "cancelButton"}) {
            MenuItem* const button = new MenuItem();
            button->SetName(name);
            button->SetMenu(menu);
            button->SetBoolState(MenuItem::STATE_SELECTABLE, true, false);
            menu->GetRootItem()->AddChild(button);
        }
        manager->SetMenuLoaded(menu);
        // Each text is one "id;text" line, keyed by the popup's own text ids so the expected
        // button labels can be compared as plain strings.
        const std::string texts = std::to_string(SystemPopupMessage::TEXT_OK) + ";OK\n" +
                                  std::to_string(SystemPopupMessage::TEXT_CANCEL) + ";Cancel\n" +
                                  std::to_string(SystemPopupMessage::TEXT_YES) + ";Yes\n" +
                                  std::to_string(SystemPopupMessage::TEXT_NO) + ";No\n";
        TextManager::Instance()->AddText(texts.data(), texts.size());
    }
    // Resets every static the popup keeps: error state, shown flag, text, popupType back to
    // TYPE_OKONLY and the callback. Without this, the next test would start from this test's
    // popup.
    void TearDown() override {
        const std::vector<GameState::ParamEntry> none;
        MainProgram::Instance()->SetErrorState(nullptr, none);
        SystemPopupMessage::systemMessageShow = false;
        SystemPopupMessage::CleanUp();
        SystemPopupMessage::popupType = SystemPopupMessage::TYPE_OKONLY;
        SystemPopupMessage::callbackObj = nullptr;
        manager->UnloadAllMenus();
        manager->enableSound = true;
        manager->Exit();
        TextManager::Instance()->Exit();
    }

    bool IsShown() const { return manager->IsMenuVisible(menu); }
    // A button counts as shown only when it is both visible and enabled, so hiding by either state
    // fails the check.
    bool ButtonShown(const char* name) const {
        const MenuItem* const button = menu->GetItem(name);
        return button->GetBoolState(MenuItem::STATE_VISIBLE) && button->GetBoolState(MenuItem::STATE_ENABLED);
    }

    MenuManager* const manager = MenuManager::Instance();
    Menu* menu = nullptr;
};

TEST_F(SystemPopupMessageTest, TheMessageShowsWithoutButtonsAndHaltsTheGameUntilHidden) {
    // The type is set beforehand to show that displaying a system message does not leave it
    // changed.
    SystemPopupMessage::popupType = SystemPopupMessage::TYPE_YESNO;
    SystemPopupMessage::DisplaySystemMessage("Connect remote 1.");
    // The second call replaces the first message rather than stacking it.
    SystemPopupMessage::DisplaySystemMessage("Connect remote 2.");
    EXPECT_TRUE(SystemPopupMessage::systemMessageShow);
    EXPECT_TRUE(IsShown());
    EXPECT_STREQ(menu->GetVariable("%message%"), "Connect remote 2.");
    EXPECT_FALSE(ButtonShown("okButton"));
    EXPECT_FALSE(ButtonShown("cancelButton"));
    // Filled as a box without buttons, the kept type put back.
    EXPECT_EQ(SystemPopupMessage::popupType, SystemPopupMessage::TYPE_YESNO);
    ASSERT_NE(MainProgram::Instance()->GetErrorState(), nullptr);
    EXPECT_STREQ(MainProgram::Instance()->GetErrorState()->GetClassName(), MESSAGE_STATE);

    SystemPopupMessage::HideSystemMessage();
    EXPECT_FALSE(SystemPopupMessage::systemMessageShow);
    EXPECT_EQ(MainProgram::Instance()->GetErrorState(), nullptr);
    // After hiding, the result reads RESULT_YES, and the text reads empty.
    EXPECT_EQ(SystemPopupMessage::popupResult, PopupMessage::RESULT_YES);
    EXPECT_STREQ(SystemPopupMessage::GetText(), "");
}

TEST_F(SystemPopupMessageTest, EachTypeShowsItsButtonsWithTheirTexts) {
    struct Case {
        SystemPopupMessage::Type type;
        const char* ok;
        const char* cancel;
        bool cancelShown;
    };
    const Case cases[] = {
        {SystemPopupMessage::TYPE_OKONLY, "OK", nullptr, false},
        {SystemPopupMessage::TYPE_OKCANCEL, "OK", "Cancel", true},
        {SystemPopupMessage::TYPE_YESNO, "Yes", "No", true},
    };
    for (const Case& c : cases) {
        // The cancel button is made visible and enabled before each case, so a hidden cancel
        // button must come from InitSystemPopupMessage for that type and not from an earlier case.
        menu->GetItem("cancelButton")->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
        menu->GetItem("cancelButton")->SetBoolState(MenuItem::STATE_ENABLED, true, false);
        SystemPopupMessage::Initialize("Text", c.type, "", "", nullptr);
        SystemPopupMessage::InitSystemPopupMessage();
        EXPECT_STREQ(menu->GetVariable("%ok%"), c.ok) << c.type;
        if (c.cancel != nullptr) {
            EXPECT_STREQ(menu->GetVariable("%cancel%"), c.cancel) << c.type;
        }
        EXPECT_TRUE(ButtonShown("okButton")) << c.type;
        EXPECT_EQ(ButtonShown("cancelButton"), c.cancelShown) << c.type;
    }
}

// With the callback set, OnOk calls OnPopupClosed once per popup. The result recorded is RESULT_OK
// for TYPE_OKONLY and RESULT_YES for TYPE_YESNO, and the OK message reads empty afterwards.
TEST_F(SystemPopupMessageTest, OkTellsTheCallbackAndSendsItsMessageToTheMenus) {
    AnswerRecorder recorder;
    for (SystemPopupMessage::Type type : {SystemPopupMessage::TYPE_OKONLY, SystemPopupMessage::TYPE_YESNO}) {
        SystemPopupMessage::Initialize("Text", type, "CloseAllMenus", "Ignored", &recorder);
        // Initialize puts the result back to RESULT_NONE_YET, so the second round does not see the
        // first round's answer.
        EXPECT_EQ(SystemPopupMessage::popupResult, PopupMessage::RESULT_NONE_YET);
        SystemPopupMessage::OnOk();
        EXPECT_STREQ(SystemPopupMessage::GetMessageOnOk(), "");
    }
    EXPECT_EQ(recorder.results, (std::vector<int>{PopupMessage::RESULT_OK, PopupMessage::RESULT_YES}));
}

// With every menu unloaded, InitSystemPopupMessage has no menu to fill but must still install the
// error state.
TEST_F(SystemPopupMessageTest, ADiscWithoutTheMenuStillHaltsTheGame) {
    manager->UnloadAllMenus();
    // Cleared so the fixture's pointer does not outlive the unloaded menu.
    menu = nullptr;
    SystemPopupMessage::Initialize("Text", SystemPopupMessage::TYPE_NOTHING, "", "", nullptr);
    SystemPopupMessage::InitSystemPopupMessage();
    EXPECT_NE(MainProgram::Instance()->GetErrorState(), nullptr);
}

}  // namespace
