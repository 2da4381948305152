#include "Library/Main/SystemPopupMessage.h"

#include "Library/Main/FactoryRegister.h"
#include "Library/Main/MainProgram.h"

#include <gtest/gtest.h>

namespace {

class MessageState : public GameState {
public:
    bool Init() override { return true; }
    bool Exit() override { return true; }
    bool Update(float) override { return true; }
    bool Render() override { return true; }
    bool Render2d() override { return true; }
    const char* GetClassName() override { return "SystemMessageState"; }
    bool SystemMessage(const char*, void*, void*) override { return false; }
    bool OnMessage(int, void*) override { return false; }
};

const FactoryRegister<GameState, MessageState> messageStateRegister("SystemMessageState");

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

}  // namespace
