/*
 * Checks how InputController combines registered mappers: a read asks them in the order of
 * registration and keeps the first answer that is not NOT_FOUND, while an update runs them
 * last-registered first. Each mapper answers from a table and appends its tag to a shared string
 * when updated.
 */
#include "Library/Debug/Debug.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class TableMapper : public InputMapper {
public:
    TableMapper(std::map<int, float> answers, std::string* updates, char tag)
        : answers(std::move(answers)), updates(updates), tag(tag) {}
    // Inputs missing from the table answer NOT_FOUND, which sends the controller on to the next
    // mapper.
    float ReadInput(int input, int) override {
        const auto found = answers.find(input);
        return found == answers.end() ? NOT_FOUND : found->second;
    }
    void Update(float) override { *updates += tag; }

private:
    std::map<int, float> answers;
    std::string* updates;
    char tag;
};

class InputControllerTest : public testing::Test {
protected:
    // Exit empties the singleton after each test, since the registered mappers are fixture members
    // that go away with it.
    void TearDown() override { InputController::Instance()->Exit(); }
    std::string updates;
    TableMapper a{{{1, 0.0f}, {2, 5.0f}}, &updates, 'A'};
    TableMapper b{{{1, 1.0f}, {3, 7.0f}}, &updates, 'B'};
};

TEST_F(InputControllerTest, NoMapperAnswersZero) {
    EXPECT_EQ(InputController::Instance()->ReadInput(1, 0), 0.0f);
}

TEST_F(InputControllerTest, TheFirstRegisteredAnswerWinsEvenWhenZero) {
    InputController* controller = InputController::Instance();
    controller->RegisterInputMapper(&a);
    controller->RegisterInputMapper(&b);
    // For input 1 a answers 0 and b 1, and a's 0 is kept; input 4 is in neither table and gives 0.
    EXPECT_EQ(controller->ReadInput(1, 0), 0.0f);
    EXPECT_EQ(controller->ReadInput(2, 0), 5.0f);
    EXPECT_EQ(controller->ReadInput(3, 0), 7.0f);
    EXPECT_EQ(controller->ReadInput(4, 0), 0.0f);
}

TEST_F(InputControllerTest, UpdatesTheLastRegisteredFirst) {
    InputController* controller = InputController::Instance();
    controller->RegisterInputMapper(&a);
    controller->RegisterInputMapper(&b);
    controller->Update(0.1f);
    EXPECT_EQ(updates, "BA");
}

TEST_F(InputControllerTest, UnregisteringKeepsTheOthersInOrder) {
    InputController* controller = InputController::Instance();
    controller->RegisterInputMapper(&a);
    controller->RegisterInputMapper(&b);
    controller->UnregisterInputMapper(&a);
    EXPECT_EQ(controller->ReadInput(1, 0), 1.0f);
    const int warnings = Debug::Instance()->GetWarningCount();
    // a is no longer registered, so this call only adds one warning and leaves b's single entry.
    controller->UnregisterInputMapper(&a);
    EXPECT_EQ(Debug::Instance()->GetWarningCount(), warnings + 1);
    EXPECT_EQ(controller->GetMapperCount(), 1u);
}

}  // namespace
