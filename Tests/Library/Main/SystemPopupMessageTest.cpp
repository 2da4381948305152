#include "Library/Main/SystemPopupMessage.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/Main/MainProgram.h"
#include "Tests/Support/IdleState.h"

#include <gtest/gtest.h>

namespace {

constexpr char MESSAGE_STATE[] = "SystemMessageState";
const FactoryRegister<GameState, IdleState<MESSAGE_STATE>> messageStateRegister(MESSAGE_STATE);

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
