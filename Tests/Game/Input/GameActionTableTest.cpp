/*
 * Checks, row by row, that InputMapperGame answers each button action from the right button word
 * of channel 0. ReadAfter plays a two-frame script through ScriptedPads, builds a fresh mapper and
 * reads the action once or twice. Showing builds the frames that put a row's button in its word,
 * and NotShowing builds frames that put it in another word. Rows with buttons held alongside are
 * also read without those buttons. The last test reads the dead-zoned nunchuk stick actions on a
 * single frame.
 */
#include "Game/Input/wii/InputMapperGame.h"
#include "Tests/Library/Input/ScriptedPads.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every button action of the game, with the remote on channel 0 showing the button in the word
// the action reads. The numbers are the game's action numbers; the values the bit of the button
// (left 1, right 2, down 4, up 8, plus 16, 2 256, 1 512, B 1024, A 2048, minus 4096, Z 8192,
// C 16384, Home 32768), 1, or a quarter of the bit.
enum Word { PRESSED, HELD, RELEASED };

// One expectation. Reading action with button, plus alsoHeld, in word must give value. When takes
// is set, a second read in the same frame must give 0 instead.
struct ButtonRow {
    int action;
    Word word;
    const char* button;
    const char* alsoHeld;  // "-": none
    // A value of 0 marks a button the action must ignore even when shown, as in the HOME and C
    // rows of action 49.
    float value;
    bool takes;
};

// An action may have several rows, one per button. Actions 49, 118, 135 and 136 each also have a
// row of value 0 for a button that must not trigger them.
constexpr ButtonRow ROWS[] = {
    {21, PRESSED, "B", "-", 1024, false},      {22, PRESSED, "A", "-", 2048, false},
    {23, PRESSED, "UP", "-", 8, false},        {24, PRESSED, "DOWN", "-", 4, false},
    {25, PRESSED, "LEFT", "-", 1, false},      {26, PRESSED, "RIGHT", "-", 2, false},
    {33, HELD, "DOWN", "-", 4, false},         {34, PRESSED, "UP", "-", 1, false},
    {35, PRESSED, "DOWN", "-", 1, false},      {36, PRESSED, "LEFT", "-", 1, false},
    {37, PRESSED, "RIGHT", "-", 1, false},     {38, PRESSED, "A", "-", 1, false},
    {39, HELD, "A", "-", 1, false},            {40, PRESSED, "B", "-", 1024, false},
    {41, PRESSED, "A", "-", 2048, false},      {42, PRESSED, "A", "-", 1, false},
    {43, PRESSED, "A", "-", 2048, false},      {44, PRESSED, "A", "-", 2048, false},
    {45, PRESSED, "1", "-", 512, false},       {46, PRESSED, "MINUS", "-", 4096, false},
    {49, PRESSED, "PLUS", "-", 1, false},      {49, PRESSED, "2", "-", 1, false},
    {49, PRESSED, "HOME", "-", 0, false},      {49, PRESSED, "C", "-", 0, false},
    {50, PRESSED, "HOME", "-", 32768, false},  {51, PRESSED, "MINUS", "-", 4096, false},
    {54, PRESSED, "B", "C", 1, false},         {55, HELD, "C", "-", 16384, false},
    {56, HELD, "UP", "-", 2, false},           {57, HELD, "DOWN", "-", 1, false},
    {58, HELD, "LEFT", "-", 0.25f, false},     {59, HELD, "RIGHT", "-", 0.5f, false},
    {60, HELD, "Z", "-", 8192, false},         {63, PRESSED, "A", "C", 1, false},
    {64, HELD, "Z", "-", 8192, false},         {65, HELD, "A", "-", 2048, false},
    {66, HELD, "B", "-", 1024, false},         {67, HELD, "UP", "-", 8, false},
    {68, HELD, "DOWN", "-", 4, false},         {69, HELD, "RIGHT", "-", 2, false},
    {70, HELD, "LEFT", "-", 1, false},         {71, PRESSED, "A", "-", 2048, false},
    {72, PRESSED, "B", "-", 1024, false},      {73, RELEASED, "B", "-", 1024, false},
    {74, PRESSED, "UP", "-", 8, false},        {75, PRESSED, "DOWN", "-", 4, false},
    {76, PRESSED, "RIGHT", "-", 2, false},     {77, PRESSED, "LEFT", "-", 1, false},
    {78, HELD, "1", "-", 512, false},          {79, PRESSED, "1", "-", 512, false},
    {80, HELD, "2", "-", 256, false},          {81, PRESSED, "2", "-", 256, false},
    {82, HELD, "PLUS", "-", 16, false},        {83, PRESSED, "PLUS", "-", 16, false},
    {84, HELD, "MINUS", "-", 4096, false},     {85, PRESSED, "MINUS", "-", 4096, false},
    {89, PRESSED, "1", "-", 512, false},       {94, HELD, "C", "-", 16384, false},
    {95, PRESSED, "C", "-", 16384, false},     {96, HELD, "Z", "-", 8192, false},
    {97, PRESSED, "Z", "-", 8192, false},      {98, RELEASED, "Z", "-", 8192, false},
    {99, PRESSED, "A", "Z+C", 1, false},       {100, PRESSED, "UP", "Z+C", 1, false},
    {101, PRESSED, "DOWN", "Z+C", 1, false},   {102, PRESSED, "LEFT", "Z+C", 1, false},
    {107, PRESSED, "RIGHT", "Z+C", 1, false},  {110, PRESSED, "A", "-", 2048, false},
    {111, PRESSED, "A", "-", 2048, false},     {112, PRESSED, "RIGHT", "-", 1, true},
    {113, PRESSED, "LEFT", "-", 1, true},      {114, PRESSED, "A", "-", 1, true},
    {115, PRESSED, "A", "-", 2048, false},     {116, PRESSED, "A", "-", 1, false},
    {117, PRESSED, "A", "-", 1, true},         {118, PRESSED, "MINUS", "-", 1, false},
    {118, PRESSED, "LEFT", "-", 1, false},     {118, PRESSED, "Z", "-", 0, false},
    {119, PRESSED, "A", "-", 1, true},         {120, PRESSED, "A", "-", 2048, false},
    {121, PRESSED, "MINUS", "-", 4096, false}, {122, PRESSED, "A", "-", 2048, false},
    {123, PRESSED, "A", "-", 2048, false},     {124, PRESSED, "B", "-", 1024, false},
    {125, PRESSED, "1", "-", 512, false},      {128, HELD, "Z", "-", 8192, false},
    {129, HELD, "A", "-", 2048, false},        {131, PRESSED, "A", "-", 2048, false},
    {132, PRESSED, "MINUS", "-", 4096, false}, {133, HELD, "MINUS", "-", 1, false},
    {134, HELD, "PLUS", "-", 1, false},        {135, PRESSED, "UP", "-", 1, false},
    {135, PRESSED, "RIGHT", "-", 1, false},    {135, PRESSED, "DOWN", "-", 0, false},
    {136, PRESSED, "DOWN", "-", 1, false},     {136, PRESSED, "LEFT", "-", 1, false},
    {136, PRESSED, "UP", "-", 0, false},       {137, PRESSED, "A", "-", 1, true},
    {138, PRESSED, "LEFT", "-", 1, false},     {139, PRESSED, "RIGHT", "-", 2, false},
    {140, PRESSED, "A", "-", 1, true},         {141, PRESSED, "A", "-", 1, true},
    {142, PRESSED, "A", "-", 1, true},         {143, PRESSED, "A", "-", 1, true},
};

// The script lists buttons joined by '+'. For example, ("Z+C", "A") gives "Z+C+A", and ("-", "A")
// gives just "A".
std::string With(const char* alsoHeld, const char* button) {
    return std::string(alsoHeld) == "-" ? button : std::string(alsoHeld) + "+" + button;
}

// Two frames of channel 0: the buttons held in each.
float ReadAfter(int action, const std::string& first, const std::string& second, float* again = nullptr) {
    // Frame 0 declares channel 0 a nunchuk-fitted remote holding first. Frame 1 changes only the
    // buttons, to second. A list of "-" holds nothing, as in ROWS.
    const std::string script = "0 0 type=nunchuk buttons=" + first + "\n1 0 buttons=" + second + "\n";
    ScriptedPads pads(script.c_str());
    // Both frames are played before the read, so the second frame is current and the first is the
    // one before it; a press is absent then present.
    ScriptedPads::Frames(2);
    // A fresh mapper for each call keeps a press taken by an earlier read from carrying into this
    // one.
    InputMapperGame mapper;
    const float value = mapper.ReadInput(action, 0);
    if (again != nullptr) {
        *again = mapper.ReadInput(action, 0);
    }
    return value;
}

// The frames in which the row's button is in its word, and those in which it is in another.
struct Frames {
    std::string first, second;
};

// PRESSED is absent then present. HELD is present in both frames. RELEASED, the default, is
// present then absent. For row 73 (B released) that gives frames "B" then "-".
Frames Showing(const ButtonRow& row) {
    const std::string with = With(row.alsoHeld, row.button);
    switch (row.word) {
    case PRESSED:
        return {row.alsoHeld, with};
    case HELD:
        return {with, with};
    default:
        return {with, row.alsoHeld};
    }
}

// The opposite of each word: a press held over both frames is no new press, a button let go is not
// held, and a fresh press is no release.
Frames NotShowing(const ButtonRow& row) {
    const std::string with = With(row.alsoHeld, row.button);
    switch (row.word) {
    case PRESSED:
        return {with, with};
    case HELD:
        return {with, row.alsoHeld};
    default:
        return {row.alsoHeld, with};
    }
}

TEST(GameActionTable, EveryButtonActionReadsItsButtonInItsWord) {
    for (const ButtonRow& row : ROWS) {
        SCOPED_TRACE(std::to_string(row.action) + " " + row.button);
        const Frames showing = Showing(row);
        // Starts at -1, so a second read that never happened cannot pass as 0.
        float again = -1.0f;
        EXPECT_EQ(ReadAfter(row.action, showing.first, showing.second, &again), row.value);
        // For takes rows the first read consumes the press, and the second read in the same frame
        // sees 0. All other rows read the same value twice.
        EXPECT_EQ(again, row.takes ? 0.0f : row.value) << "a second read in the frame";
        const Frames notShowing = NotShowing(row);
        EXPECT_EQ(ReadAfter(row.action, notShowing.first, notShowing.second), 0.0f) << "the button in another word";
        if (std::string(row.alsoHeld) == "-") {
            continue;
        }
        // The row's button alone, pressed with none of its extra buttons held, must not trigger a
        // combination.
        EXPECT_EQ(ReadAfter(row.action, "-", row.button), 0.0f) << "without the buttons held with it";
        // For Z+C rows one of the two is not enough. Frames "Z" then "Z+A", and "C" then "C+A",
        // must both read 0.
        for (const char* part : {"Z", "C"}) {
            if (std::string(row.alsoHeld) == "Z+C") {
                EXPECT_EQ(ReadAfter(row.action, part, With(part, row.button)), 0.0f) << "with " << part << " alone";
            }
        }
    }
}

// The nunchuk stick at (-0.55, 0.55) reads (-0.5, 0.5) past the dead zone of 0.1.
TEST(GameActionTable, StickActionsScaleAndTurnTheStick) {
    // A single frame with the stick at (-0.55, 0.55). Past the dead zone each axis reads (0.55 −
    // 0.1) / 0.9 = 0.5 in size, keeping its sign.
    ScriptedPads pads("0 0 type=nunchuk stick=-0.55,0.55\n");
    ScriptedPads::Frames(1);
    InputMapperGame mapper;
    const struct {
        int action;
        float value;
    } rows[] = {{31, -0.5f}, {32, 0.5f}, {61, -10.0f}, {62, -10.0f}, {126, 0.5f}, {127, 0.0f}};
    for (const auto& row : rows) {
        // A tolerance is needed because the rescaled axes come from float arithmetic, not exact
        // values.
        EXPECT_NEAR(mapper.ReadInput(row.action, 0), row.value, 1e-5f) << row.action;
    }
}

}  // namespace
