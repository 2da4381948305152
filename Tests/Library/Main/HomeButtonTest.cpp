#include "Console/hbm/HbmLayout.h"
#include "Console/hbm/HbmMenu.h"
#include "Console/os/ByteOrder.h"
#include "Console/sc/SC.h"
#include "Library/File/FileSystem.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Main/GameHooks.h"
#include "Library/Main/HomeButton.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Library/Input/ScriptedPads.h"
#include "Tests/Support/ForcedDiscProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each test runs in a process of its own, so the singletons start fresh.

// The remote's pointer over the middle of a menu button, as a script's "pos=X,Y".
std::string PointAt(int button) {
    const hbm::HbmMenu::Box box = hbm::HbmMenu::ButtonBox(button);
    const float width = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9 ? hbm::HbmMenu::HALF_WIDTH_16_9
                                                                   : hbm::HbmMenu::HALF_WIDTH_4_3;
    return "pos=" + std::to_string(box.centerX / width) + "," + std::to_string(-box.centerY / hbm::HbmMenu::HALF_HEIGHT);
}

// The lines of the text that hold both words.
int LinesNaming(const std::string& text, const char* first, const char* second) {
    int count = 0;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const std::string::size_type end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        count += line.find(first) != std::string::npos && line.find(second) != std::string::npos ? 1 : 0;
        start = end + 1;
    }
    return count;
}

class HomeButtonTest : public testing::Test {
protected:
    void SetUp() override {
        disc.Write("wii/Sound/SoundArchive.rsid", "probe file of the test disc, 32 bytes or more");
        FileSystem::Instance()->Init();
        hooks->Clear();
        hooks->pauseVideo = [this](bool pause) { videoCalls.push_back(pause ? "pause" : "resume"); };
        hooks->muteVideo = [this](bool mute) { videoCalls.push_back(mute ? "mute" : "unmute"); };
        ForceFeedback::Instance()->EnableMasterFlag(true);
    }
    void TearDown() override {
        home->Exit();
        hooks->Clear();
        FileSystem::Instance()->Exit();
    }

    // Runs the remote script through the open menu until it closes or the frames run out.
    void Play(const std::string& script, int frames) {
        ScriptedPads pads(script.c_str());
        home->Init();
        home->Show();
        for (int frame = 0; frame < frames && home->IsShown(); ++frame) {
            ScriptedPads::Frames(1);
            home->Update(1.0f / 60.0f);
        }
    }

    FileTestDisc disc;
    HomeButton* const home = HomeButton::Instance();
    GameHooks* const hooks = GameHooks::Instance();
    std::vector<std::string> videoCalls;
};

struct Outcome {
    const char* name;
    std::string script;
    HomeButton::ExitCode exitCode;
};

class HomeButtonOutcomes : public HomeButtonTest, public testing::WithParamInterface<Outcome> {};

// Back to the game leaves the run going; the console's menu and reset end it with their codes.
TEST_P(HomeButtonOutcomes, TheChoiceClosesTheMenuWithItsExitCode) {
    Play(GetParam().script, 30);
    EXPECT_FALSE(home->IsShown());
    EXPECT_EQ(home->GetExitCode(), GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, HomeButtonOutcomes,
    testing::Values(
        Outcome{"HomeAgain", "0 0 type=core\n3 0 buttons=HOME\n", HomeButton::EXIT_NONE},
        Outcome{"BackToTheGame", "0 0 type=core " + PointAt(0) + "\n3 0 buttons=A\n", HomeButton::EXIT_NONE},
        Outcome{"TheConsolesMenu", "0 0 type=core " + PointAt(1) + "\n3 0 buttons=A\n", HomeButton::EXIT_MENU},
        Outcome{"Reset", "0 0 type=core\n2 0 buttons=DOWN\n3 0 buttons=-\n4 0 buttons=DOWN\n5 0 buttons=-\n"
                         "6 0 buttons=A\n",
                HomeButton::EXIT_RESET},
        Outcome{"ASecondRemote", "0 1 type=core " + PointAt(2) + "\n3 1 buttons=A\n", HomeButton::EXIT_RESET}),
    [](const testing::TestParamInfo<Outcome>& info) { return info.param.name; });

TEST_F(HomeButtonTest, GoingBackResumesWhatTheMenuStopped) {
    Play("0 0 type=core\n3 0 buttons=HOME\n", 30);
    EXPECT_EQ(videoCalls, (std::vector<std::string>{"pause", "mute", "resume", "unmute"}));
    EXPECT_TRUE(ForceFeedback::Instance()->IsMasterEnabled());
}

TEST_F(HomeButtonTest, LeavingKeepsTheGameStopped) {
    Play("0 0 type=core " + PointAt(1) + "\n3 0 buttons=A\n", 30);
    EXPECT_EQ(videoCalls, (std::vector<std::string>{"pause", "mute"}));
    EXPECT_FALSE(ForceFeedback::Instance()->IsMasterEnabled());
}

TEST_F(HomeButtonTest, ASecondShowDoesNothing) {
    ScriptedPads pads("0 0 type=core\n");
    home->Init();
    home->Show();
    ForceFeedback::Instance()->EnableMasterFlag(true);
    home->Show();
    EXPECT_TRUE(ForceFeedback::Instance()->IsMasterEnabled());
    EXPECT_EQ(videoCalls.size(), 2u);
    EXPECT_TRUE(home->IsShown());
}

// A reset or power press while the menu is open fades it out; it then ends the run.
TEST_F(HomeButtonTest, FadingOutEndsTheRunOnceTheMenuIsBlack) {
    ScriptedPads pads("0 0 type=core\n");
    home->Init();
    home->Show();
    home->FadeOut();
    int frames = 0;
    while (home->IsShown() && frames < 100) {
        ScriptedPads::Frames(1);
        home->Update(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_GE(frames, 20) << "it fades first";
    EXPECT_EQ(home->GetExitCode(), HomeButton::EXIT_RESET);
}

TEST_F(HomeButtonTest, ARemoteThatIsNotConnectedPassesNoStatusAndKeepsItsCursor) {
    ScriptedPads pads("0 0 type=core pos=0.25,0.5\n2 0 type=none\n3 1 type=core probe=-2 pos=0.5,0.5\n");
    home->Init();
    home->Show();
    ScriptedPads::Frames(1);
    home->Update(0.0f);
    const HBMControllerData& data = home->GetControllerData();
    EXPECT_NE(data.wiiCon[0].kpad, nullptr);
    EXPECT_FLOAT_EQ(data.wiiCon[0].pos.x, 0.25f);
    EXPECT_EQ(data.wiiCon[1].kpad, nullptr);
    ScriptedPads::Frames(3);
    home->Update(0.0f);
    EXPECT_EQ(data.wiiCon[0].kpad, nullptr);
    EXPECT_FLOAT_EQ(data.wiiCon[0].pos.x, 0.25f) << "the cursor stays where it was";
    EXPECT_NE(data.wiiCon[1].kpad, nullptr) << "a busy remote still passes its status";
    EXPECT_FLOAT_EQ(data.wiiCon[1].pos.x, 0.0f) << "but not its pointer";
}

// The menu's texts come from the text database when it has them, in the language it was read
// in; the menu's own English stands in for the others.
TEST_F(HomeButtonTest, TheMenusTextsComeFromTheTextDatabase) {
    const std::string texts = std::to_string(HomeButton::TEXT_TITLE) + ";HOME-Men\xFC\n" +
                              std::to_string(HomeButton::TEXT_RESET) + ";Neu starten\n";
    TextManager::Instance()->AddText(texts.data(), texts.size());
    ScriptedPads pads("0 0 type=core\n");
    home->Init();
    home->Show();
    const hbm::HbmMenu& menu = hbm::HbmMenu::Get();
    EXPECT_EQ(menu.Title(), "HOME-Men\xFC");
    EXPECT_EQ(menu.Label(HBM_SELECT_BTN2), "Neu starten");
    EXPECT_EQ(menu.Label(HBM_SELECT_HOMEBTN), "Back to the game");
    TextManager::Instance()->Exit();
}

TEST_F(HomeButtonTest, LayoutArchivesFollowTheConsoleLanguage) {
    const std::pair<int, const char*> cases[] = {
        {0, "/homeBtn.arc"},         {1, "/homeBtn_ENG.arc"}, {2, "/homeBtn_GER.arc"}, {3, "/homeBtn_FRA.arc"},
        {4, "/homeBtn_SPA.arc"},     {5, "/homeBtn_ITA.arc"}, {6, "/homeBtn_NED.arc"}, {7, "/homeBtn.arc"},
        {-1, "/homeBtn.arc"},
    };
    for (const auto& [language, file] : cases) {
        EXPECT_STREQ(HomeButton::LayoutFileName(language), file) << language;
    }
}

// The data files are read whole, in buffers of whole 32-byte blocks, when the disc has them;
// the menu does without them.
TEST_F(HomeButtonTest, DataFilesAreReadWholeWhenTheDiscHasThem) {
    const SCHostSettings before = SCGetHostSettings();
    SCHostSettings settings = before;
    settings.language = SC_LANG_DUTCH;
    settings.aspectRatio = SC_ASPECT_RATIO_4x3;
    SCSetHostSettings(settings);
    disc.Write("wii/homebutton/homeBtn_NED.arc", "dutch layout");
    disc.Write("wii/homebutton/config.txt", std::string(40, 'c'));
    home->Init();
    const HBMDataInfo& info = home->GetInfo();
    ASSERT_NE(info.layoutBuf, nullptr);
    EXPECT_EQ(std::memcmp(info.layoutBuf, "dutch layout", 12), 0);
    EXPECT_EQ(info.configBufSize, 64u);
    EXPECT_EQ(info.msgBuf, nullptr);
    EXPECT_EQ(info.spkSeBuf, nullptr);
    EXPECT_EQ(info.region, SC_LANG_DUTCH);
    EXPECT_EQ(info.messageFlag, -1);
    EXPECT_EQ(info.backFlag, 1);
    EXPECT_NE(info.mem, nullptr) << "the work memory is there before the record names it";
    EXPECT_EQ(info.memSize, HomeButton::WORK_MEMORY_SIZE);
    EXPECT_FLOAT_EQ(info.adjust.x, 1.0f);
    settings.aspectRatio = SC_ASPECT_RATIO_16x9;
    SCSetHostSettings(settings);
    home->Exit();
    home->Init();
    EXPECT_FLOAT_EQ(home->GetInfo().adjust.x, 1.3684211f);
    SCSetHostSettings(before);
}

// The layout archive damaged on the disc (also where the buffer, rounded up past the file's
// bytes, would complete it): the menu, given only the bytes, keeps its built-in look and says why; the
// program adds the file's name, once per making of the menu. A whole layout and a missing one
// (named by the file system) add nothing.
TEST_F(HomeButtonTest, ADamagedLayoutIsReportedWithItsFile) {
    const std::string path = "wii/homebutton/homeBtn_ENG.arc";
    std::string whole(hbm::HbmLayout::HEADER_SIZE + 32, '\0');
    u8* const header = reinterpret_cast<u8*>(whole.data());
    std::memcpy(header, hbm::HbmLayout::MAGIC, sizeof hbm::HbmLayout::MAGIC);
    WriteBig32(header + 4, hbm::HbmLayout::VERSION);
    WriteBig16(header + 40, 8);  // an empty page of one tile
    WriteBig16(header + 42, 4);
    WriteBig16(header + 44, 4);
    WriteBig32(header + 48, hbm::HbmLayout::HEADER_SIZE);
    WriteBig32(header + 52, 32);
    std::string flipped = whole;
    for (char& byte : flipped) {
        byte = static_cast<char>(~byte);
    }
    std::string hugeCount = whole;
    WriteBig16(reinterpret_cast<u8*>(hugeCount.data()) + 46, 0xFFFF);
    const std::string cut = whole.substr(0, 16);
    const std::string half = whole.substr(0, whole.size() / 2);
    // Rounded up to whole 32 bytes, the buffer would still hold the page.
    const std::string pageCut = whole.substr(0, whole.size() - 8);
    const std::string empty;
    const struct {
        const char* what;
        const std::string* bytes;
        bool named;
    } cases[] = {
        {"whole", &whole, false},
        {"missing", nullptr, false},
        {"cut to 16 bytes", &cut, true},
        {"cut in half", &half, true},
        {"page cut short", &pageCut, true},
        {"flipped", &flipped, true},
        {"huge glyph count", &hugeCount, true},
        {"emptied", &empty, true},
    };
    SCHostSettings settings = SCGetHostSettings();
    settings.language = SC_LANG_ENGLISH;
    SCSetHostSettings(settings);
    for (const auto& c : cases) {
        std::filesystem::remove(disc.Root() / path);
        if (c.bytes != nullptr) {
            disc.Write(path, *c.bytes);
        }
        testing::internal::CaptureStderr();
        ReportEcho::SetStandardError(true);
        home->Init();
        home->Show();
        ReportEcho::SetStandardError(false);
        const std::string reports = testing::internal::GetCapturedStderr();
        home->Exit();
        EXPECT_EQ(c.named ? 2 : 0, LinesNaming(reports, "homeBtn_ENG.arc", "damaged"))
            << c.what << " (the menu is made at Init and again at Show): " << reports;
    }
}

}  // namespace

namespace {

// Back in the game, the disc is probed at once: it may have gone while the menu was open.
TEST_F(HomeButtonTest, OnlyGoingBackToTheGameProbesTheDisc) {
    ForcedDiscProbes probes;
    const struct {
        std::string script;
        int probes;
    } cases[] = {{"0 0 type=core " + PointAt(0) + "\n3 0 buttons=A\n", 1},
                 {"0 0 type=core " + PointAt(1) + "\n3 0 buttons=A\n", 0}};
    for (const auto& c : cases) {
        probes.Reset();
        Play(c.script, 30);
        home->Exit();
        EXPECT_FALSE(home->IsShown());
        EXPECT_EQ(probes.Count(), c.probes) << c.script;
    }
}

TEST(HomeButtonLayout, TheMenusRegionIsAConsoleLanguageItKnows) {
    const std::pair<int, s32> cases[] = {{-1, 0}, {0, 0}, {3, 3}, {6, 6}, {7, 0}};
    for (const auto& [language, region] : cases) {
        EXPECT_EQ(HomeButton::MenuRegion(language), region) << language;
    }
}

// A video picture exactly as large as the visible part of each format holds the menu's
// whole half-size: 304 (416 in widescreen) by 228 units.
TEST(HomeButtonLayout, TheMenusUnitsFollowTheVideoFormat) {
    const struct {
        f32 width, height;
        bool pal, widescreen;
        f32 x, y;
    } cases[] = {{670.0f, 456.0f, false, false, 304.0f, 228.0f},
                 {666.0f, 542.0f, true, false, 304.0f, 228.0f},
                 {686.0f, 456.0f, false, true, 416.0f, 228.0f},
                 {682.0f, 542.0f, true, true, 416.0f, 228.0f}};
    for (const auto& c : cases) {
        const Vec2 units = HomeButton::MenuUnits(c.width, c.height, c.pal, c.widescreen);
        EXPECT_FLOAT_EQ(units.x, c.x) << c.pal << c.widescreen;
        EXPECT_FLOAT_EQ(units.y, c.y) << c.pal << c.widescreen;
    }
}

}  // namespace
