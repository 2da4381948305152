#include "Game/GameStates/LogoState.h"
#include "Game/GameStates/SlideShowState.h"

#include "Library/CommonSettings.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Input/InputController.h"
#include "Library/Main/MainCallbacks.h"
#include "Library/Main/MainProgram.h"
#include "Tests/Game/Bink/BinkPlayerTestSetup.h"
#include "Tests/Game/Disciplines/OverlayTestSetup.h"
#include "Tools/Texture/TgaWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The switches the states ask for.
class SlideSwitchRecorder : public MainCallbacks {
public:
    void OnStateSwitch(const char* name, const std::vector<GameState::ParamEntry>& params) override {
        names.push_back(name);
        lastParams = params;
    }
    std::vector<std::string> names;
    std::vector<GameState::ParamEntry> lastParams;
};

// Times that binary fractions hold exactly: shown 1 s, skippable 0.25 s after the fade-in,
// fades of 0.25 s; frames of 0.125 s.
constexpr float SHOW = 1.0f;
constexpr float CLICK_AWAY = 0.25f;
constexpr float FADE = 0.25f;
constexpr float SLIDE_FRAME = 0.125f;

class TwoPictures : public SlideShowState {
public:
    TwoPictures() : SlideShowState("NextState", {{"level", "one"}}) {
        for (const char* path : {"<CP>/first.tga", "<CP>/second.tga"}) {
            slides.push_back(SlideData(path, SHOW, CLICK_AWAY, FADE, FRect(0, 0, 1, 1), Color::BLACK, false));
        }
    }
    const char* GetClassName() override { return "TwoPictures"; }
    void OnLoadSlide(int index) override { loaded.push_back(index); }
    std::vector<int> loaded;
};

// The slide shows over the video clips' disc with pictures beside them, drawing headless, the
// skip action on remote 0 as the test presses it, and the switches recorded.
class SlideShowStateTest : public BinkPlayerTestSetup {
protected:
    void SetUp() override {
        BinkPlayerTestSetup::SetUp();
        if (!StartDrawing(SC_ASPECT_RATIO_4x3)) {
            GTEST_SKIP() << "no GL context";
        }
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
        TextureManager::Instance()->Init();
        for (const char* name : {"common/first.tga", "common/second.tga"}) {
            WriteTga(name);
        }
        InputController::Instance()->RegisterInputMapper(&remotes);
        // Made after the game's own hooks are put aside: making one puts it in their place.
        savedCallbacks = MainProgram::Instance()->GetCallbacks();
        recorder = std::make_unique<SlideSwitchRecorder>();
        savedRegion = CommonSettings::Instance()->region;
    }
    void TearDown() override {
        CommonSettings::Instance()->region = savedRegion;
        MainProgram::Instance()->Switch("", {});
        if (recorder != nullptr) {
            MainProgram::Instance()->SetCallbacks(savedCallbacks);
            recorder.reset();
        }
        InputController::Instance()->UnregisterInputMapper(&remotes);
        FileSystem::Instance()->RemoveShortcut("<CP>");
        BinkPlayerTestSetup::TearDown();
    }

    void WriteTga(const std::string& name) {
        const std::vector<std::uint8_t> white(4 * 4 * 4, 0xFF);
        std::vector<std::uint8_t> tga;
        std::string error;
        ASSERT_TRUE(TgaWriter::Write(white, 4, 4, TgaWriter::Options{}, tga, error)) << error;
        disc.Write(name, std::string(tga.begin(), tga.end()));
    }
    void CopyClip(const char* clip, const char* name) {
        std::filesystem::copy_file(disc.Root() / "wii/Videos" / clip, disc.Root() / "wii/Videos" / name);
    }

    // One frame; the skip action held during it when asked.
    void Frame(SlideShowState& show, float dt, bool skip = false) {
        if (skip) {
            remotes.Press(0, SlideShowState::SKIP_ACTION);
        }
        now += OSSecondsToTicks(dt);
        show.Update(dt);
        show.Render2d();
        remotes.ReleaseAll();
    }

    PressedRemotes remotes;
    std::unique_ptr<SlideSwitchRecorder> recorder;
    MainCallbacks* savedCallbacks = nullptr;
    Region savedRegion = REGION_EUROPA;
};

TEST_F(SlideShowStateTest, TheSkipCountsOnlyWhileShownAfterTheClickAwayTimeAndFadesOutFromFull) {
    // Frame k leaves 1.5 - 0.125 k of the slide: fade-in to 1.25, skippable below 1.0, the
    // fade-out from 0.25. A skip during the fade-in, the click-away window or the fade-out
    // changes nothing; one in the shown phase starts the fade-out at full visibility.
    const struct {
        int skipFrame;
        int framesToEnd;
    } cases[] = {{1, 12}, {2, 12}, {4, 12}, {10, 12}, {11, 12}, {5, 7}, {8, 10}};
    for (const auto& c : cases) {
        TwoPictures show;
        ASSERT_TRUE(show.Init());
        int frames = 0;
        float alphaBefore = 0.0f;
        while (show.GetShowTime() > 0.0f && frames < 20) {
            ++frames;
            alphaBefore = show.GetAlpha();
            Frame(show, SLIDE_FRAME, frames == c.skipFrame);
            if (frames == c.skipFrame && c.skipFrame == 5) {
                EXPECT_FLOAT_EQ(show.GetShowTime(), FADE);
                EXPECT_FLOAT_EQ(show.GetAlpha(), 1.0f);
            }
        }
        EXPECT_EQ(frames, c.framesToEnd) << c.skipFrame;
        // The fade-out's last frames: half, then nothing.
        EXPECT_FLOAT_EQ(alphaBefore, 0.5f) << c.skipFrame;
        EXPECT_FLOAT_EQ(show.GetAlpha(), 0.0f) << c.skipFrame;
        show.Exit();
    }
}

TEST_F(SlideShowStateTest, FadesInAndOutOverTheSlidesFadeTime) {
    TwoPictures show;
    ASSERT_TRUE(show.Init());
    EXPECT_FLOAT_EQ(show.GetShowTime(), SHOW + 2.0f * FADE);
    ASSERT_NE(show.GetCurrentTexture(), nullptr);
    const float expected[] = {0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f};
    for (float alpha : expected) {
        Frame(show, SLIDE_FRAME);
        EXPECT_FLOAT_EQ(show.GetAlpha(), alpha) << show.GetShowTime();
    }
    show.Exit();
}

TEST_F(SlideShowStateTest, ALongFrameEndsTheSlideAtExactlyNoTimeLeft) {
    TwoPictures show;
    ASSERT_TRUE(show.Init());
    Frame(show, 10.0f);
    EXPECT_EQ(show.GetShowTime(), 0.0f);
    EXPECT_EQ(show.GetAlpha(), 0.0f);
    show.Exit();
}

TEST_F(SlideShowStateTest, TwoCoveredFramesBetweenSlidesAndTheFollowStateOnTheThirdAfterTheLast) {
    TwoPictures show;
    ASSERT_TRUE(show.Init());
    EXPECT_EQ(show.loaded, std::vector<int>{0});
    Frame(show, 10.0f);
    Frame(show, SLIDE_FRAME);
    EXPECT_EQ(show.loaded, std::vector<int>{0}) << "still covered";
    Frame(show, SLIDE_FRAME);
    EXPECT_EQ(show.loaded, (std::vector<int>{0, 1}));
    EXPECT_EQ(show.GetSlideIndex(), 2);
    Frame(show, 10.0f);
    Frame(show, SLIDE_FRAME);
    EXPECT_TRUE(recorder->names.empty());
    Frame(show, SLIDE_FRAME);
    ASSERT_EQ(recorder->names, std::vector<std::string>{"NextState"});
    ASSERT_EQ(recorder->lastParams.size(), 1u);
    EXPECT_STREQ(recorder->lastParams[0].name.c_str(), "level");
    EXPECT_STREQ(recorder->lastParams[0].value.c_str(), "one");
    show.Exit();
}

TEST_F(SlideShowStateTest, VideoNamesCarryTheRegionsSuffix) {
    const struct {
        Region region;
        const char* path;
    } cases[] = {{REGION_EUROPA, "<PP>/Videos/003_PAL.bik"},
                 {REGION_UNITED_KINGDOM, "<PP>/Videos/003_PAL.bik"},
                 {REGION_AMERICA, "<PP>/Videos/003_NTSC.bik"},
                 {REGION_JAPAN, "<PP>/Videos/003_NTSC.bik"}};
    for (const auto& c : cases) {
        CommonSettings::Instance()->region = c.region;
        EXPECT_STREQ(SlideShowState::BuildVideoPath("<PP>/Videos/003").c_str(), c.path);
    }
}

// The logos: the legal screen, two logo videos of the clips' lengths, and an intro whose file
// is missing, which fades through without a video; then the main menu with its intro.
TEST_F(SlideShowStateTest, TheLogosPlayTheirVideosForTheirLengthAndAMissingOneFadesThrough) {
    WriteTga("common/Menu/Textures/StartUp/LegalScreen_english.tga");
    CopyClip("Colour_PAL.bik", "PEKTLogo_PAL.bik");
    CopyClip("Sound_PAL.bik", "Velmora_logo_Video_PAL.bik");
    CommonSettings::Instance()->language = CommonSettings::LANGUAGE_ENGLISH;
    LogoState logos;
    ASSERT_TRUE(logos.Init());
    ASSERT_NE(logos.GetCurrentTexture(), nullptr);
    EXPECT_EQ(logos.GetCurrentTexture()->GetWidth(), 4) << "the legal screen, not the missing picture";
    std::vector<float> videoTimes;
    bool missingVideoAsked = false;
    for (int frames = 0; recorder->names.empty() && frames < 2000; ++frames) {
        const int before = logos.GetSlideIndex();
        Frame(logos, 1.0f / 50.0f);
        if (logos.GetSlideIndex() != before && logos.GetSlides()[before].isVideo) {
            videoTimes.push_back(logos.GetSlides()[before].showTime);
        }
        if (logos.GetSlideIndex() == 4) {
            missingVideoAsked = missingVideoAsked || logos.GetCurrentVideo() != nullptr ||
                                !player->GetActiveHandles().empty();
        }
    }
    ASSERT_EQ(videoTimes.size(), 3u);
    EXPECT_FLOAT_EQ(videoTimes[0], 3.0f / 25.0f);
    EXPECT_GT(videoTimes[1], 0.0f);
    EXPECT_EQ(videoTimes[2], 0.0f);
    EXPECT_FALSE(missingVideoAsked);
    ASSERT_EQ(recorder->names, std::vector<std::string>{"MainMenuState"});
    ASSERT_EQ(recorder->lastParams.size(), 1u);
    EXPECT_STREQ(recorder->lastParams[0].name.c_str(), "ShowIntro");
    EXPECT_STREQ(recorder->lastParams[0].value.c_str(), "true");
    logos.Exit();
}

// A logo video cut to half its bytes: once its picture runs out, a report names the file and
// the slide goes on as with a missing video, fading out then rather than holding the last
// picture for the length the header claims; the logos still end in the main menu.
TEST_F(SlideShowStateTest, ADamagedVideoEndsItsSlideAsAMissingOneWould) {
    WriteTga("common/Menu/Textures/StartUp/LegalScreen_english.tga");
    CopyClip("Cut_PAL.bik", "PEKTLogo_PAL.bik");
    CommonSettings::Instance()->language = CommonSettings::LANGUAGE_ENGLISH;
    LogoState logos;
    ASSERT_TRUE(logos.Init());
    constexpr float FRAME = 1.0f / 50.0f;
    float onTheVideosSlide = 0.0f;
    ReportEcho::SetStandardError(true);
    testing::internal::CaptureStderr();
    for (int frames = 0; recorder->names.empty() && frames < 2000; ++frames) {
        Frame(logos, FRAME);
        onTheVideosSlide += logos.GetSlideIndex() == 2 ? FRAME : 0.0f;
    }
    const std::string reports = testing::internal::GetCapturedStderr();
    ReportEcho::SetStandardError(false);
    EXPECT_NE(reports.find("PEKTLogo_PAL.bik"), std::string::npos) << reports;
    // The header's 20 frames at 15 a second and both fades, had the slide held to its length.
    const float claimed = 20.0f / 15.0f + 2.0f * 0.3f;
    EXPECT_LT(onTheVideosSlide, claimed - 0.3f);
    EXPECT_EQ(recorder->names, std::vector<std::string>{"MainMenuState"});
    logos.Exit();
}

}  // namespace
