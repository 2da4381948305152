/*
 * Checks how CommandLine::Parse turns an argument list into settings and one of three results:
 * RESULT_RUN with fields filled in, RESULT_HELP, or RESULT_ERROR with the offending argument and a
 * reason. Each case goes through the local Parse helper, which adds the program name and a default
 * disc folder, so a test lists only the arguments after the program name. Each parse uses a fresh
 * CommandLine.
 */
#include "Console/sc/SC.h"
#include "Library/Platform/wii/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts "winter-games" in front, where argv[0] would be, so argc counts it as the program name;
// "default-disc" is the disc folder used when no positional argument is given.
CommandLine::Result Parse(CommandLine& line, std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "winter-games");
    return line.Parse(static_cast<int>(arguments.size()), arguments.data(), "default-disc");
}

TEST(CommandLine, NothingGivenRunsTheDefaultDiscInAWindow) {
    CommandLine line;
    // With no arguments the default disc is used, and every other field checked here keeps its
    // zero or null value.
    ASSERT_EQ(Parse(line, {}), CommandLine::RESULT_RUN);
    EXPECT_STREQ(line.discRoot, "default-disc");
    EXPECT_EQ(line.storageRoot, nullptr);
    EXPECT_FALSE(line.headless);
    EXPECT_EQ(line.frames, 0);
    EXPECT_EQ(line.screenshot, nullptr);
    EXPECT_EQ(line.windowWidth, 0);
    EXPECT_FALSE(line.fullscreen);
    EXPECT_EQ(line.inputScript, nullptr);
    EXPECT_EQ(line.frameTime, 0.0f);
    EXPECT_EQ(line.logFile, nullptr);
    EXPECT_EQ(line.language, 0);
}

TEST(CommandLine, EveryOptionIsTakenInAnyOrder) {
    CommandLine line;
    // The one argument without a leading dash, "disc", becomes the disc folder even though options
    // come before and after it. "1280x720" splits at the x into width and height, and "de" maps to
    // the console's German code.
    ASSERT_EQ(Parse(line, {"--headless", "--frames", "300", "disc", "--screenshot", "out.png",
                           "--storage", "nand", "--window", "1280x720", "--fullscreen", "--input", "play.txt",
                           "--frame-time", "0.05", "--log", "debug.log", "--language", "de"}),
              CommandLine::RESULT_RUN);
    EXPECT_STREQ(line.discRoot, "disc");
    EXPECT_STREQ(line.storageRoot, "nand");
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 300);
    EXPECT_STREQ(line.screenshot, "out.png");
    EXPECT_EQ(line.windowWidth, 1280);
    EXPECT_EQ(line.windowHeight, 720);
    EXPECT_TRUE(line.fullscreen);
    EXPECT_STREQ(line.inputScript, "play.txt");
    EXPECT_FLOAT_EQ(line.frameTime, 0.05f);
    EXPECT_STREQ(line.logFile, "debug.log");
    EXPECT_EQ(line.language, SC_LANG_GERMAN);
}

TEST(CommandLine, HelpWinsOverEverythingElse) {
    CommandLine line;
    // "--help" decides the result even after a valid option and before an unknown one. The usage
    // text must name each option that takes a value together with its placeholder.
    EXPECT_EQ(Parse(line, {"--frames", "3", "--help", "--bogus"}), CommandLine::RESULT_HELP);
    for (const char* option : {"--screenshot FILE", "--log FILE", "--language CODE"}) {
        EXPECT_NE(std::string(CommandLine::Usage()).find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, BadArgumentsAreRefusedWithTheReason) {
    struct Case {
        std::vector<const char*> arguments;
        const char* offending;
    };
    // Each case pairs the arguments with the text expected in errorArgument, which is empty when
    // the value is missing or empty. The cases mark the limits: a frame count must be a positive
    // whole number that fits, and 0.05 is a valid frame time while 0, 0.2, negatives and a slash
    // fraction are not. A window needs both sides non-zero, 99999 is too wide, and a second
    // positional argument is refused.
    const Case cases[] = {
        {{"--frames"}, ""},
        {{"--frames", "0"}, "0"},
        {{"--frames", "-3"}, "-3"},
        {{"--frames", "12x"}, "12x"},
        {{"--frames", "99999999999"}, "99999999999"},
        {{"--screenshot"}, ""},
        {{"--storage", ""}, ""},
        {{"--input"}, ""},
        {{"--input", ""}, ""},
        {{"--window", "1280"}, "1280"},
        {{"--window", "0x720"}, "0x720"},
        {{"--window", "1280x"}, "1280x"},
        {{"--window", "99999x720"}, "99999x720"},
        {{"--frame-time"}, ""},
        {{"--frame-time", "0"}, "0"},
        {{"--frame-time", "0.2"}, "0.2"},
        {{"--frame-time", "-0.01"}, "-0.01"},
        {{"--frame-time", "1/60"}, "1/60"},
        {{"--log"}, ""},
        {{"--log", ""}, ""},
        {{"--language"}, ""},
        {{"--language", "nl"}, "nl"},
        {{"--language", "german"}, "german"},
        {{"--speed"}, "--speed"},
        {{"disc", "other"}, "other"},
    };
    for (const Case& c : cases) {
        CommandLine line;
        EXPECT_EQ(Parse(line, c.arguments), CommandLine::RESULT_ERROR) << c.offending;
        EXPECT_STREQ(line.errorArgument, c.offending);
        EXPECT_STRNE(line.error, "");
    }
}

}  // namespace
