/*
 * Checks the popup box in two layers. PopupMessage keeps the box in static fields: Initialize or
 * DisplayMessage fills them, and OnOk, OnCancel and SendMessage read and clear them.
 * PopupMessageMenuLogic answers messages sent to the box's menu by filling its variables and
 * buttons, and passes button presses back to PopupMessage. The static state outlives each test, so
 * both fixtures put it back in TearDown. The profile deleter is a plain function installed per
 * test, and its counters show whether deletion ran and what it returned.
 */
#include "Library/PopupMessage/PopupMessage.h"

#include "Library/PopupMessage/PopupMessageCallback.h"
#include "Library/PopupMessage/PopupMessageMenuLogic.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/Menu/MenuTestSupport.h"

#include <string>

namespace {

using menutest::MenuTest;

// Records the answer it is told, and whether the box was still up then.
class AnswerRecorder : public PopupMessageCallback {
public:
    // Reads the static result rather than an argument, so it sees what OnOk or OnCancel stored
    // before calling back. shownWhenTold records whether the box was still flagged as shown at
    // that moment.
    void OnPopupClosed() override {
        results.push_back(PopupMessage::popupResult);
        shownWhenTold = PopupMessage::popupMessageShown;
    }
    std::vector<int> results;
    bool shownWhenTold = false;
};

// These live at namespace scope because SetProfileDeleter takes a plain function; SetUp zeroes
// them before each test.
int deletions = 0;
bool storageFine = true;
bool DeleteProfile() {
    ++deletions;
    return storageFine;
}

// The boxes over loaded menus "PopupMessage" and "FileSystemError", the profile deletion
// counted.
class PopupMessageTest : public MenuTest {
protected:
    // Both menus are made up front, so the box and the storage error each have a menu to show and
    // IsShown has one to query.
    void SetUp() override {
        MenuTest::SetUp();
        MakeMenu(PopupMessage::MENU_NAME);
        MakeMenu(PopupMessage::FILE_SYSTEM_ERROR_MENU);
        PopupMessage::SetProfileDeleter(&DeleteProfile);
        deletions = 0;
        storageFine = true;
    }
    // Every static the tests change is put back here, since PopupMessage keeps these across tests
    // and a leftover callback, type or result would leak into the next one.
    void TearDown() override {
        PopupMessage::CleanUp();
        PopupMessage::SetProfileDeleter(nullptr);
        PopupMessage::callbackObj = nullptr;
        PopupMessage::popupType = PopupMessage::TYPE_OKONLY;
        PopupMessage::popupResult = PopupMessage::RESULT_NONE_YET;
        PopupMessage::defaultButton = 1;
        MenuTest::TearDown();
    }

    static bool IsShown(const char* name) {
        MenuManager* const menus = MenuManager::Instance();
        return menus->IsMenuVisible(menus->GetMenu(name, false));
    }

    AnswerRecorder recorder;
};

// For each box type, OK or Cancel maps to one result; TYPE_YESNO with Cancel, for example, gives
// RESULT_NO. The callback fires exactly once with that result while popupMessageShown is still
// true, and only afterwards are the flag and all four texts cleared.
TEST_F(PopupMessageTest, TheAnswerDependsOnTheBoxAndTheCallbackIsToldBeforeTheBoxClears) {
    struct Case {
        PopupMessage::Type type;
        bool ok;
        PopupMessage::Result result;
    };
    const Case cases[] = {
        {PopupMessage::TYPE_OKONLY, true, PopupMessage::RESULT_OK},
        {PopupMessage::TYPE_OKCANCEL, true, PopupMessage::RESULT_OK},
        {PopupMessage::TYPE_OKCANCEL, false, PopupMessage::RESULT_CANCEL},
        {PopupMessage::TYPE_YESNO, true, PopupMessage::RESULT_YES},
        {PopupMessage::TYPE_YESNO, false, PopupMessage::RESULT_NO},
    };
    for (const Case& c : cases) {
        PopupMessage::Initialize("Quit?", "Header", c.type, "OnOk", "OnCancel", &recorder);
        EXPECT_TRUE(PopupMessage::popupMessageShown);
        EXPECT_EQ(PopupMessage::popupResult, PopupMessage::RESULT_NONE_YET);
        // Cleared after Initialize so that only the answer from this case is compared.
        recorder.results.clear();
        c.ok ? PopupMessage::OnOk() : PopupMessage::OnCancel();
        EXPECT_EQ(PopupMessage::popupResult, c.result) << c.type << c.ok;
        EXPECT_EQ(recorder.results, (std::vector<int>{c.result}));
        EXPECT_TRUE(recorder.shownWhenTold);
        EXPECT_FALSE(PopupMessage::popupMessageShown);
        for (const char* text : {PopupMessage::GetMessage(), PopupMessage::GetHeader(),
                                 PopupMessage::GetMessageOnOk(), PopupMessage::GetMessageOnCancel()}) {
            EXPECT_STREQ(text, "");
        }
    }
}

// DisplayMessage keeps the default button it is given and shows the helper; Initialize, called
// afterwards, resets defaultButton to 0.
TEST_F(PopupMessageTest, DisplayingShowsTheMenuAndKeepsTheDefaultButtonGiven) {
    PopupMessage::DisplayMessage("Delete?", PopupMessage::TYPE_OKCANCEL, 1, "", "");
    EXPECT_TRUE(IsShown(PopupMessage::MENU_NAME));
    EXPECT_EQ(PopupMessage::defaultButton, 1);
    EXPECT_TRUE(PopupMessage::showHelper);
    EXPECT_STREQ(PopupMessage::GetMessage(), "Delete?");
    EXPECT_EQ(PopupMessage::callbackObj, nullptr);
    PopupMessage::Initialize("x", "", PopupMessage::TYPE_OKONLY, "", "", nullptr);
    EXPECT_EQ(PopupMessage::defaultButton, 0);
}

// Three rounds. Cancel never calls the deleter. OK calls it, and while it returns true the storage
// error stays hidden. Once it returns false, OK still counts a deletion and then shows
// FileSystemError.
TEST_F(PopupMessageTest, OkOnTheDeleteProfileBoxDeletesAndAFailureShowsTheStorageError) {
    PopupMessage::Initialize("Corrupt", "", PopupMessage::TYPE_DELETE_PROFILE, PopupMessage::DELETE_PROFILE, "",
                             nullptr);
    PopupMessage::OnCancel();
    EXPECT_EQ(deletions, 0);
    PopupMessage::Initialize("Corrupt", "", PopupMessage::TYPE_DELETE_PROFILE, PopupMessage::DELETE_PROFILE, "",
                             nullptr);
    PopupMessage::OnOk();
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(IsShown(PopupMessage::FILE_SYSTEM_ERROR_MENU));
    storageFine = false;
    PopupMessage::Initialize("Corrupt", "", PopupMessage::TYPE_DELETE_PROFILE, PopupMessage::DELETE_PROFILE, "",
                             nullptr);
    PopupMessage::OnOk();
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(IsShown(PopupMessage::FILE_SYSTEM_ERROR_MENU));
}

// SendMessage matches DELETE_PROFILE exactly: lower case, a trailing space, the empty string and
// null all leave the deleter uncalled. With no deleter installed, even the exact action shows no
// storage error.
TEST_F(PopupMessageTest, OnlyTheDeleteProfileActionDoesAnything) {
    for (const char* action : {"", "deleteprofile", "DeleteProfile ", "Other"}) {
        PopupMessage::SendMessage(action);
    }
    PopupMessage::SendMessage(nullptr);
    EXPECT_EQ(deletions, 0);
    PopupMessage::SetProfileDeleter(nullptr);
    PopupMessage::SendMessage(PopupMessage::DELETE_PROFILE);
    EXPECT_FALSE(IsShown(PopupMessage::FILE_SYSTEM_ERROR_MENU));
}

// 5000 characters are more than the box keeps, so the stored message comes back shorter, and the
// OK message is held under 100 characters.
TEST_F(PopupMessageTest, TextsLongerThanABoxShowsAreCut) {
    const std::string longText(5000, 'x');
    PopupMessage::Initialize(longText.c_str(), longText.c_str(), PopupMessage::TYPE_OKONLY, longText.c_str(), "",
                             nullptr);
    EXPECT_LT(std::string(PopupMessage::GetMessage()).size(), longText.size());
    EXPECT_LT(std::string(PopupMessage::GetMessageOnOk()).size(), 100u);
}

// The popup's own menu with its logic, its two buttons and a helper group with a child.
class PopupMessageMenuLogicTest : public MenuTest {
protected:
    // Registering the logic class lets AddLogic in MakePopup attach it by name. The texts give ids
    // 45 to 49 the labels that the expectations compare against.
    void SetUp() override {
        PopupMessageMenuLogic::Register();
        MenuTest::SetUp();
        MakePopup();
        const std::string texts = "45;Delete\n46;Yes\n47;No\n48;OK\n49;Cancel\n";
        TextManager::Instance()->AddText(texts.data(), texts.size());
    }
    // Exit drops the texts added in SetUp. showHelper and popupType go back so that the next test
    // starts with the helper shown and an OK-only box.
    void TearDown() override {
        PopupMessage::CleanUp();
        PopupMessage::popupType = PopupMessage::TYPE_OKONLY;
        PopupMessage::showHelper = true;
        TextManager::Instance()->Exit();
        MenuTest::TearDown();
    }

    // Closing the box unloads its menu, as a menu read from a file; this stands for reading it
    // again.
    void MakePopup() {
        // Reuses a popup that is still loaded, so only a box that was closed and unloaded gets
        // built again.
        if (manager->IsMenuLoaded(PopupMessage::MENU_NAME, false)) {
            popup = manager->GetMenu(PopupMessage::MENU_NAME, false);
            return;
        }
        popup = manager->CreateNewActiveMenu(String(PopupMessage::MENU_NAME));
        popup->AddLogic(String(PopupMessageMenuLogic::CLASS_NAME));
        for (const char* name : {"okButton", "cancelButton", "HelperGroup"}) {
            Add(name, popup->GetRootItem());
        }
        Add("HelperText", popup->GetItem("HelperGroup"));
        manager->SetMenuLoaded(popup);
    }

    // Each item starts selectable and aligned top-left with scaling, so any switch to centred
    // alignment can only come from the logic.
    void Add(const char* name, MenuItem* parent) {
        MenuItem* const item = new MenuItem();
        item->SetName(name);
        item->SetMenu(popup);
        item->SetBoolState(MenuItem::STATE_SELECTABLE, true, false);
        item->alignment.leftAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
        parent->AddChild(item);
    }

    // Keeps the handler's return value so tests can tell a handled message (1) from a refused one
    // (0).
    void Send(const char* message) { answer = Menu::NotifyListeners(popup->GetRootItem(), message, nullptr); }
    bool Shown(const char* name) const {
        const MenuItem* const item = popup->GetItem(name);
        return item->GetBoolState(MenuItem::STATE_VISIBLE) && item->GetBoolState(MenuItem::STATE_ENABLED);
    }

    Menu* popup = nullptr;
    int answer = 0;
};

// The type decides the labels, which buttons appear, and whether OK moves to the centre. A lone OK
// or Delete button is centred, and TYPE_NOTHING shows neither button. %ok% and %cancel% start as
// "-", so an expected null label means the logic left that variable untouched.
TEST_F(PopupMessageMenuLogicTest, TheBoxIsFilledByItsType) {
    struct Case {
        PopupMessage::Type type;
        const char* ok;
        const char* cancel;
        bool okShown;
        bool cancelShown;
        bool okCentred;
    };
    const Case cases[] = {
        {PopupMessage::TYPE_OKONLY, "OK", nullptr, true, false, true},
        {PopupMessage::TYPE_OKCANCEL, "OK", "Cancel", true, true, false},
        {PopupMessage::TYPE_YESNO, "Yes", "No", true, true, false},
        {PopupMessage::TYPE_DELETE_PROFILE, "Delete", nullptr, true, false, true},
        {PopupMessage::TYPE_NOTHING, nullptr, nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        // Reset before every case, since the previous case's hiding or centring would otherwise
        // carry over.
        for (const char* name : {"okButton", "cancelButton"}) {
            popup->GetItem(name)->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
            popup->GetItem(name)->SetBoolState(MenuItem::STATE_ENABLED, true, false);
            popup->GetItem(name)->alignment.leftAlign = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
        }
        popup->SetVariable("%ok%", "-");
        popup->SetVariable("%cancel%", "-");
        PopupMessage::DisplayMessage("Body", c.type, 0, "", "");
        Send("InitPopupMessage");
        EXPECT_EQ(answer, 1);
        EXPECT_STREQ(popup->GetVariable("%message%"), "Body");
        EXPECT_STREQ(popup->GetVariable("%ok%"), c.ok != nullptr ? c.ok : "-") << c.type;
        EXPECT_STREQ(popup->GetVariable("%cancel%"), c.cancel != nullptr ? c.cancel : "-") << c.type;
        EXPECT_EQ(Shown("okButton"), c.okShown) << c.type;
        EXPECT_EQ(Shown("cancelButton"), c.cancelShown) << c.type;
        EXPECT_EQ(popup->GetItem("okButton")->alignment.leftAlign == Align2d::COORD_ALIGN_CENTER, c.okCentred)
            << c.type;
        EXPECT_FALSE(popup->allowRumble);
        EXPECT_TRUE(Shown("HelperGroup"));
    }
    // Turning showHelper off after DisplayMessage hides the helper group and also disables its
    // child text.
    PopupMessage::DisplayMessage("Body", PopupMessage::TYPE_OKONLY, 0, "", "");
    PopupMessage::showHelper = false;
    Send("InitPopupMessage");
    EXPECT_FALSE(Shown("HelperGroup"));
    EXPECT_FALSE(popup->GetItem("HelperText")->GetBoolState(MenuItem::STATE_ENABLED));
}

// A cancel on a box with no cancel button is refused: the answer is 0, the box stays up and no
// result is set. Where a press is accepted, the box closes and its menu is unloaded within ten
// frames, which is why MakePopup rebuilds it for each case.
TEST_F(PopupMessageMenuLogicTest, TheButtonsAnswerAndCancelIsRefusedWhereThereIsNone) {
    struct Case {
        PopupMessage::Type type;
        const char* message;
        int answer;
        bool stillShown;
        PopupMessage::Result result;
    };
    const Case cases[] = {
        {PopupMessage::TYPE_OKONLY, "CancelPopupMessage", 0, true, PopupMessage::RESULT_NONE_YET},
        {PopupMessage::TYPE_DELETE_PROFILE, "CancelPopupMessage", 0, true, PopupMessage::RESULT_NONE_YET},
        {PopupMessage::TYPE_YESNO, "CancelPopupMessage", 1, false, PopupMessage::RESULT_NO},
        {PopupMessage::TYPE_OKCANCEL, "OkPopupMessage", 1, false, PopupMessage::RESULT_OK},
    };
    for (const Case& c : cases) {
        MakePopup();
        PopupMessage::DisplayMessage("Body", c.type, 0, "", "");
        Frame();
        Send(c.message);
        EXPECT_EQ(answer, c.answer) << c.type << c.message;
        EXPECT_EQ(PopupMessage::popupMessageShown, c.stillShown) << c.type << c.message;
        EXPECT_EQ(PopupMessage::popupResult, c.result) << c.type << c.message;
        for (int i = 0; i < 10; ++i) {
            Frame();
        }
        EXPECT_EQ(manager->IsMenuLoaded(PopupMessage::MENU_NAME, false), c.stillShown) << c.type << c.message;
        PopupMessage::CleanUp();
    }
}

// With default button 0 on an OK/Cancel box, OnSelectButton puts the selection on okButton.
TEST_F(PopupMessageMenuLogicTest, TheDefaultButtonIsSelected) {
    PopupMessage::DisplayMessage("Body", PopupMessage::TYPE_OKCANCEL, 0, "", "");
    Frame();
    Send("OnSelectButton");
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(popup->GetItem("okButton")->GetBoolState(MenuItem::STATE_SELECTED));
}

}  // namespace
