#include "Library/PopupMessage/PopupMessage.h"

#include "Library/PopupMessage/PopupMessageCallback.h"
#include "Tests/Library/Menu/MenuTestSupport.h"

#include <string>

namespace {

using menutest::MenuTest;

// Records the answer it is told, and whether the box was still up then.
class AnswerRecorder : public PopupMessageCallback {
public:
    void OnPopupClosed() override {
        results.push_back(PopupMessage::popupResult);
        shownWhenTold = PopupMessage::popupMessageShown;
    }
    std::vector<int> results;
    bool shownWhenTold = false;
};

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
    void SetUp() override {
        MenuTest::SetUp();
        MakeMenu(PopupMessage::MENU_NAME);
        MakeMenu(PopupMessage::FILE_SYSTEM_ERROR_MENU);
        PopupMessage::SetProfileDeleter(&DeleteProfile);
        deletions = 0;
        storageFine = true;
    }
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

TEST_F(PopupMessageTest, TextsLongerThanABoxShowsAreCut) {
    const std::string longText(5000, 'x');
    PopupMessage::Initialize(longText.c_str(), longText.c_str(), PopupMessage::TYPE_OKONLY, longText.c_str(), "",
                             nullptr);
    EXPECT_LT(std::string(PopupMessage::GetMessage()).size(), longText.size());
    EXPECT_LT(std::string(PopupMessage::GetMessageOnOk()).size(), 100u);
}

}  // namespace
