/*
 * Tests the biathlon HUD elements on menu trees built by hand. Each test names the root and
 * children as the elements look them up, builds the element over the tree, then drives it through
 * its setters and Update calls and checks the menu items it wrote. The checked values are the
 * angles of circle images, the frames of bullet images, the heart's size and beat times, marker
 * angles and fades, and tutorial slide visibility and alpha. The pulse sound tests run on the
 * sound fixture and stop every sample after each update, so each beat is heard only in the update
 * that starts it.
 */
#include "Game/GameStates/MenuTransformer.h"
#include "Game/Hud/HudBalanceIndicator.h"
#include "Game/Hud/HudBullets.h"
#include "Game/Hud/HudIngameTutorial.h"
#include "Game/Hud/HudPulseIndicator.h"
#include "Game/Hud/HudRythmIndicator.h"
#include "Library/Debug/Debug.h"
#include "Tests/Game/Hud/HudElementTestSupport.h"
#include "Library/Menu/MenuCircleImage.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Sound/wii/WiiSound.h"
#include "Tests/Library/Sound/SoundFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Degrees to radians, so the expected angles can be written in degrees and compared with the
// radians the circle images hold.
constexpr float DEG = 3.14159265f / 180.0f;

// A root item under the element's own name, so AddNamedChild builds child names such as
// "BalanceIndicator|BalanceBar".
std::unique_ptr<MenuItem> Root(const char* name) {
    auto root = std::make_unique<MenuItem>();
    root->SetName(name);
    return root;
}

// ---- balance ----

TEST(HudBalanceIndicatorTest, TheBarGrowsFromTheBottomToTheSideOfTheLean) {
    auto root = Root("BalanceIndicator");
    hudtest::AddNamedChild<MenuImage>(*root, "Background");
    MenuCircleImage* const bar = hudtest::AddNamedChild<MenuCircleImage>(*root, "BalanceBar");
    HudBalanceIndicator balance(root.get(), "BalanceIndicator", false);
    struct Case {
        float balance, start, end;
    };
    // From the data, one unit of lean spans 55 degrees either side of the bottom at 180. A lean of
    // -0.5 moves the end to 180 + 27.5, a lean of 1 moves the start to 180 - 55, and a lean of 0
    // leaves an empty arc.
    const Case cases[] = {{-0.5f, 180.0f, 207.5f}, {1.0f, 125.0f, 180.0f}, {0.0f, 180.0f, 180.0f}};
    for (const Case& c : cases) {
        balance.balance = c.balance;
        balance.Update(0.0f);
        EXPECT_NEAR(bar->startAngle, c.start * DEG, 1e-4f) << c.balance;
        EXPECT_NEAR(bar->endAngle, c.end * DEG, 1e-4f) << c.balance;
    }
}

TEST(HudBalanceIndicatorTest, BothPartsFadeTogetherAtTwoUnitsASecond) {
    auto root = Root("BalanceIndicator");
    MenuImage* const background = hudtest::AddNamedChild<MenuImage>(*root, "Background");
    MenuCircleImage* const bar = hudtest::AddNamedChild<MenuCircleImage>(*root, "BalanceBar");
    HudBalanceIndicator balance(root.get(), "BalanceIndicator", false);
    // The fade starts from full alpha. At two units a second, 0.25 s brings it to 0.5, and the
    // following 1 s must stop it at 0 rather than go below. Setting it at once skips the fade.
    balance.SetAlpha(0.0f, false);
    balance.Update(0.25f);
    EXPECT_FLOAT_EQ(balance.alpha, 0.5f);
    EXPECT_FLOAT_EQ(background->color.alpha, 0.5f);
    EXPECT_FLOAT_EQ(bar->color.alpha, 0.5f);
    balance.Update(1.0f);
    EXPECT_FLOAT_EQ(balance.alpha, 0.0f);
    balance.SetAlpha(1.0f, true);
    EXPECT_FLOAT_EQ(balance.alpha, 1.0f);
}

TEST(HudBalanceIndicatorTest, WithoutItsPartsTheIndicatorIsInertAndReported) {
    auto root = Root("BalanceIndicator");
    // The warning count is read before construction, so only warnings raised by the missing
    // Background and BalanceBar count.
    const int warnings = Debug::Instance()->GetWarningCount();
    HudBalanceIndicator balance(root.get(), "BalanceIndicator", false);
    EXPECT_GT(Debug::Instance()->GetWarningCount(), warnings);
    // The test passes only if Update runs with no parts found and with a null item.
    balance.balance = 0.7f;
    balance.Update(0.1f);
    HudBalanceIndicator none(nullptr, "BalanceIndicator", false);
    none.Update(0.1f);
}

// ---- bullets ----

TEST(HudBulletsTest, TheLoadedRoundsAreTheLastImagesAndTheNextOneIsLit) {
    auto root = Root("Bullets");
    std::vector<MenuImage*> images;
    for (int i = 0; i < 5; ++i) {
        images.push_back(hudtest::AddNamedChild<MenuImage>(*root, ("Bullet" + std::to_string(i)).c_str()));
        images.back()->SetFrameCount(3);
    }
    HudBullets bullets(root.get(), "Bullets", false);
    struct Case {
        unsigned int count;
        int frames[5];
    };
    // The loaded rounds are the last `count` images. The first of them shows frame 1, the others
    // frame 0, and the images before them show frame 2. With 3 rounds, images 0 and 1 show 2,
    // image 2 shows 1, and images 3 and 4 show 0. A count of 9 is held to the 5 images.
    const Case cases[] = {{5, {1, 0, 0, 0, 0}}, {0, {2, 2, 2, 2, 2}}, {3, {2, 2, 1, 0, 0}}, {9, {1, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        bullets.SetValue(c.count);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(images[i]->currentFrame, c.frames[i]) << c.count << " image " << i;
        }
    }
    // The element counts the bullet images it found, here five.
    EXPECT_EQ(bullets.bullets, 5u);
    // An image with fewer frames shows its last.
    images[0]->SetFrameCount(2);
    bullets.SetValue(0);
    EXPECT_EQ(images[0]->currentFrame, 1);
}

// ---- pulse ----

// The times between beats over a few seconds, as the beat counter flips.
std::vector<float> BeatIntervals(HudPulseIndicator& pulse, float seconds) {
    // Steps of 1 ms bound each measured interval to within a step. That is why the tolerance below
    // is 1.5 ms, since the float time also drifts as it adds up.
    std::vector<float> intervals;
    constexpr float STEP = 0.001f;
    float sinceLast = 0.0f;
    int counter = pulse.heartCounter;
    for (float t = 0.0f; t < seconds; t += STEP) {
        pulse.Update(STEP);
        sinceLast += STEP;
        // A beat shows only as a change of heartCounter, so the time since the last change is one
        // interval.
        if (pulse.heartCounter != counter) {
            intervals.push_back(sinceLast);
            counter = pulse.heartCounter;
            sinceLast = 0.0f;
        }
    }
    return intervals;
}

TEST(HudPulseIndicatorTest, AFasterHeartBeatsItsDoubleBeatsSooner) {
    struct Case {
        float heartbeat, first, second;
    };
    // A pair lasts 0.945 s at rest and 0.345 s at the limit. At a heartbeat of 0.5 both intervals
    // lie halfway between, 0.215 and 0.43, so the times follow the heartbeat linearly.
    const Case cases[] = {{0.0f, 0.265f, 0.68f}, {1.0f, 0.165f, 0.18f}, {0.5f, 0.215f, 0.43f}};
    for (const Case& c : cases) {
        auto root = Root("PulseIndicator");
        hudtest::AddNamedChild<MenuImage>(*root, "Heart");
        HudPulseIndicator pulse(root.get(), "PulseIndicator", false);
        pulse.SetVisible(true);
        pulse.SetHeartbeat(c.heartbeat);
        const std::vector<float> intervals = BeatIntervals(pulse, 3.0f);
        // The first interval is measured from construction rather than from a beat, so it is
        // skipped, and at least three intervals after it must be checked.
        ASSERT_GE(intervals.size(), 4u) << c.heartbeat;
        // Each pair starts after the first interval and its second beat follows after the other.
        for (std::size_t i = 1; i < intervals.size(); ++i) {
            EXPECT_NEAR(intervals[i], i % 2 == 1 ? c.second : c.first, 0.0015f) << c.heartbeat << " beat " << i;
        }
    }
}

TEST(HudPulseIndicatorTest, TheHeartPulsesAboutItsCentreAndIsSilentBelowHalfRate) {
    auto root = Root("PulseIndicator");
    MenuImage* const heart = hudtest::AddNamedChild<MenuImage>(*root, "Heart");
    // The heart is 80 by 60 at (100, 200), so its centre is (140, 230). Each frame checks that the
    // centre stays there and that both sides scale by the same factor k.
    heart->rect.rect = FRect(100.0f, 200.0f, 80.0f, 60.0f);
    HudPulseIndicator pulse(root.get(), "PulseIndicator", false);
    pulse.SetVisible(true);
    struct Case {
        float heartbeat, smallest, largest, volume;
    };
    // At rest between 0.4 and 0.5 of its size, at the limit between 0.7 and 1.
    const Case cases[] = {{0.0f, 0.4f, 0.5f, 0.0f}, {1.0f, 0.7f, 1.0f, 1.0f}, {0.75f, 0.5f, 1.0f, 0.5f}};
    for (const Case& c : cases) {
        pulse.SetHeartbeat(c.heartbeat);
        EXPECT_FLOAT_EQ(pulse.BeatVolume(), c.volume) << c.heartbeat;
        float smallest = 2.0f;
        float largest = 0.0f;
        for (int frame = 0; frame < 300; ++frame) {
            pulse.Update(0.01f);
            const FRect& r = heart->rect.rect;
            const float k = r.width / 80.0f;
            smallest = std::min(smallest, k);
            largest = std::max(largest, k);
            EXPECT_NEAR(r.x + 0.5f * r.width, 140.0f, 1e-3f);
            EXPECT_NEAR(r.y + 0.5f * r.height, 230.0f, 1e-3f);
            EXPECT_NEAR(r.height / 60.0f, k, 1e-5f);
        }
        EXPECT_GE(smallest, c.smallest - 1e-4f) << c.heartbeat;
        EXPECT_LE(largest, c.largest + 1e-4f) << c.heartbeat;
        // The heart must actually pulse, not just stay within its bounds.
        EXPECT_GT(largest - smallest, 0.02f) << c.heartbeat;
    }
    // A heartbeat above 1 is held at 1.
    pulse.SetHeartbeat(3.0f);
    EXPECT_FLOAT_EQ(pulse.heartbeat, 1.0f);
}

// The heart over the sound layer: which beat each update starts, and how loud.
class HudPulseSoundTest : public SoundFixture {
protected:
    void SetUp() override {
        // Both beat sounds are loaded and grouped before the tree is built, so the indicator can
        // play them.
        StartSound({HudPulseIndicator::FIRST_BEAT_SOUND, HudPulseIndicator::SECOND_BEAT_SOUND});
        AddGroup({HudPulseIndicator::FIRST_BEAT_SOUND, HudPulseIndicator::SECOND_BEAT_SOUND});
        root->SetName("PulseIndicator");
        hudtest::AddNamedChild<MenuImage>(*root, "Heart");
    }

    // The beats heard over the seconds, 'a' and 'b', with the volume of the last one.
    std::string Listen(HudPulseIndicator& pulse, float seconds, float& volume) {
        std::string heard;
        SoundEngine* const engine = SoundEngine::Instance();
        // The updates are 5 ms apart, finer than the shortest gap between beats (0.165 s), so no
        // two beats fall in one update.
        for (float t = 0.0f; t < seconds; t += 0.005f) {
            pulse.Update(0.005f);
            engine->Update(0.0f);
            for (const char* sound : {HudPulseIndicator::FIRST_BEAT_SOUND, HudPulseIndicator::SECOND_BEAT_SOUND}) {
                const std::vector<Sample*> playing = SlotsPlaying(sound);
                if (!playing.empty()) {
                    // The pointer comparison works because `sound` runs over the same two
                    // constants it is compared with.
                    heard += sound == HudPulseIndicator::FIRST_BEAT_SOUND ? 'a' : 'b';
                    volume = playing[0]->GetVolume();
                }
            }
            // Stopping every sample and updating the engine again clears the slots. A beat still
            // playing is then not heard again in the next update.
            for (int index = 0; index < WiiSound::SAMPLE_COUNT; ++index) {
                WiiSound::Instance()->GetSample(index)->Stop();
            }
            engine->Update(0.0f);
        }
        return heard;
    }

    std::unique_ptr<MenuItem> root = std::make_unique<MenuItem>();
};

TEST_F(HudPulseSoundTest, TheBeatsComeInPairsAndAreSilentAtRest) {
    float volume = -1.0f;
    // At rest after 0.265 s and 0.945 s, unheard.
    HudPulseIndicator resting(root.get(), "PulseIndicator", false);
    resting.SetVisible(true);
    EXPECT_EQ(Listen(resting, 1.0f, volume), "ab");
    EXPECT_FLOAT_EQ(volume, 0.0f);
    // At the limit after 0.165, 0.345, 0.51, 0.69 and 0.855 s, at full volume.
    HudPulseIndicator racing(root.get(), "PulseIndicator", false);
    racing.SetVisible(true);
    racing.SetHeartbeat(1.0f);
    // The gaps alternate 0.165 and 0.18 s, so five beats fit in one second, starting with the
    // first sound.
    EXPECT_EQ(Listen(racing, 1.0f, volume), "ababa");
    EXPECT_GT(volume, 0.0f);
}

TEST(HudPulseIndicatorTest, AHiddenHeartStandsStill) {
    auto root = Root("PulseIndicator");
    hudtest::AddNamedChild<MenuImage>(*root, "Heart");
    HudPulseIndicator pulse(root.get(), "PulseIndicator", false);
    // The test sets no visibility, so the heart stays hidden. A full second of update must leave
    // both its timer and its beat counter untouched.
    pulse.Update(1.0f);
    EXPECT_FLOAT_EQ(pulse.timer, 0.0f);
    EXPECT_EQ(pulse.heartCounter, 0);
}

// ---- rhythm ----

struct RhythmTree {
    std::unique_ptr<MenuItem> root = Root("RythmIndicator");
    MenuTransformer* main = nullptr;
    MenuCircleImage* circles[2] = {};
    MenuTransformer* turned[2] = {};
    MenuImage* highlights[2] = {};

    // Each side holds a circle and a turned transformer carrying a marker and its highlight, under
    // one main transformer. Index 0 is the left side and index 1 the right.
    RhythmTree() {
        main = hudtest::AddNamedChild<MenuTransformer>(*root, "Transformer");
        const char* const sides[] = {"Left", "Right"};
        for (int i = 0; i < 2; ++i) {
            MenuItem* const side = hudtest::AddNamedChild<MenuItem>(*main, sides[i]);
            circles[i] = hudtest::AddNamedChild<MenuCircleImage>(*side, "Circle");
            turned[i] = hudtest::AddNamedChild<MenuTransformer>(*side, "Transformer");
            hudtest::AddNamedChild<MenuImage>(*turned[i], "Marker");
            highlights[i] = hudtest::AddNamedChild<MenuImage>(*turned[i], "MarkerHighlight");
        }
    }
};

TEST(HudRythmIndicatorTest, TheDialsFollowTheLeanAndStartEmpty) {
    RhythmTree tree;
    HudRythmIndicator rhythm(tree.root.get(), "RythmIndicator", false);
    EXPECT_EQ(rhythm.transformer, tree.main);
    EXPECT_EQ(rhythm.leftCircle, tree.circles[0]);
    // The dials start empty: the constructor has set the end angle to 0 before any update.
    EXPECT_FLOAT_EQ(tree.circles[0]->endAngle, 0.0f);
    rhythm.lean = -0.5f;
    rhythm.Update(0.0f);
    // From the data, the dials rest at 202 degrees and one unit of lean adds 67 degrees. A lean of
    // -0.5 moves only the left end by 33.5, and a lean of 1 moves only the right end by 67.
    EXPECT_NEAR(tree.circles[0]->endAngle, (202.0f + 33.5f) * DEG, 1e-4f);
    EXPECT_NEAR(tree.circles[1]->endAngle, 202.0f * DEG, 1e-4f);
    rhythm.lean = 1.0f;
    rhythm.Update(0.0f);
    EXPECT_NEAR(tree.circles[0]->endAngle, 202.0f * DEG, 1e-4f);
    EXPECT_NEAR(tree.circles[1]->endAngle, 269.0f * DEG, 1e-4f);
}

TEST(HudRythmIndicatorTest, TheMarkerEasesTenSecondsPerUnitAndTurnsTheMarkers) {
    RhythmTree tree;
    HudRythmIndicator rhythm(tree.root.get(), "RythmIndicator", false);
    // From 0, a move of 0.5 takes 5 s at ten seconds per unit.
    rhythm.SetMarker(0.5f, false);
    // Half of a move of 0.5 takes 2.5 s; the ease passes the middle value there.
    for (int frame = 0; frame < 250; ++frame) {
        rhythm.Update(0.01f);
    }
    EXPECT_NEAR(rhythm.marker, 0.25f, 1e-3f);
    // At a marker of 0.25, both turned transformers stand at 0.75 of -62 degrees, with the same
    // angle on each side.
    EXPECT_NEAR(tree.turned[0]->angle, -62.0f * DEG * 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(tree.turned[1]->angle, tree.turned[0]->angle);
    // A further 2.6 s brings the total to 5.1 s, past the 5 s of the move, so the ease has ended
    // on its target.
    for (int frame = 0; frame < 260; ++frame) {
        rhythm.Update(0.01f);
    }
    EXPECT_NEAR(rhythm.marker, 0.5f, 1e-5f);
    // Set at once, the marker jumps there and stays: the finished ease does not take it back.
    rhythm.SetMarker(0.9f, true);
    EXPECT_FLOAT_EQ(rhythm.marker, 0.9f);
    rhythm.Update(0.01f);
    EXPECT_FLOAT_EQ(rhythm.marker, 0.9f);
}

TEST(HudRythmIndicatorTest, FinishingTheAnimationsLeavesTheTargets) {
    RhythmTree tree;
    HudRythmIndicator rhythm(tree.root.get(), "RythmIndicator", false);
    rhythm.SetMarker(0.8f, false);
    rhythm.SetAlpha(0.2f, false);
    // Finishing after only 0.1 s of both fades must set the marker and alpha to their targets.
    rhythm.Update(0.1f);
    rhythm.FinishAnimations();
    EXPECT_NEAR(rhythm.marker, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(rhythm.alpha, 0.2f);
    // The alpha reaches the main transformer's colour only on the next Update.
    rhythm.Update(0.0f);
    EXPECT_FLOAT_EQ(tree.main->color.alpha, 0.2f);
    // With nothing to ease, finishing leaves the marker where it is.
    rhythm.SetMarker(0.3f, true);
    rhythm.FinishAnimations();
    EXPECT_FLOAT_EQ(rhythm.marker, 0.3f);
}

TEST(HudRythmIndicatorTest, AHighlightFlashesInOverAFifthAndOutOverTheRestOfASecond) {
    RhythmTree tree;
    HudRythmIndicator rhythm(tree.root.get(), "RythmIndicator", false);
    rhythm.Update(0.1f);
    EXPECT_FLOAT_EQ(tree.highlights[1]->color.alpha, 0.0f);
    rhythm.HighlightMarker(1);
    struct Step {
        float deltaTime, alpha;
    };
    // The fade-in lasts 0.2 s, so 0.1 s gives 0.5. The fade-out takes the other 0.8 s of the
    // second: at 0.6 s, 0.4 s into it gives 0.5, at 1.0 s it is 0, and it stays 0 after that. The
    // other highlight stays dark throughout.
    const Step steps[] = {{0.1f, 0.5f}, {0.1f, 1.0f}, {0.4f, 0.5f}, {0.4f, 0.0f}, {0.5f, 0.0f}};
    for (const Step& step : steps) {
        rhythm.Update(step.deltaTime);
        EXPECT_NEAR(tree.highlights[1]->color.alpha, step.alpha, 1e-4f);
        EXPECT_FLOAT_EQ(tree.highlights[0]->color.alpha, 0.0f);
    }
    // The test passes only if an index past the two markers is handled without failing.
    rhythm.HighlightMarker(7);
}

// ---- tutorial ----

TEST(HudIngameTutorialTest, ExactlyTheSlideAskedForShowsAndFadesOverItsLastQuarterSecond) {
    auto root = Root("IngameTutorial");
    std::vector<MenuImage*> slides;
    // The slides are added in the order of itemNames, so slides[i] is the slide for index i of the
    // slide constants.
    for (const char* name : HudIngameTutorial::itemNames) {
        slides.push_back(hudtest::AddNamedChild<MenuImage>(*root, name));
    }
    HudIngameTutorial tutorial(root.get(), "IngameTutorial", false);
    for (const MenuImage* slide : slides) {
        EXPECT_FALSE(slide->GetBoolState(MenuItem::STATE_VISIBLE));
    }
    tutorial.SetSlide(HudIngameTutorial::SLIDE_SHOOTING, 1.0f);
    for (int i = 0; i < HudIngameTutorial::SLIDE_COUNT; ++i) {
        EXPECT_EQ(slides[i]->GetBoolState(MenuItem::STATE_VISIBLE), i == HudIngameTutorial::SLIDE_SHOOTING) << i;
    }
    // With a time of 1 s the fade covers the last 0.25 s. At 0.875 s it is 0.125 s into the fade,
    // which gives alpha 0.5.
    tutorial.Update(0.875f);
    EXPECT_FLOAT_EQ(slides[HudIngameTutorial::SLIDE_SHOOTING]->color.alpha, 0.5f);
    // The same slide again only restarts its time.
    tutorial.SetSlide(HudIngameTutorial::SLIDE_SHOOTING, 1.0f);
    EXPECT_FLOAT_EQ(tutorial.displayTimer, 0.0f);
    tutorial.Update(0.1f);
    EXPECT_FLOAT_EQ(slides[HudIngameTutorial::SLIDE_SHOOTING]->color.alpha, 1.0f);
    // Past its time it stays up, unseen.
    tutorial.Update(5.0f);
    EXPECT_FLOAT_EQ(slides[HudIngameTutorial::SLIDE_SHOOTING]->color.alpha, 0.0f);
    EXPECT_TRUE(slides[HudIngameTutorial::SLIDE_SHOOTING]->GetBoolState(MenuItem::STATE_VISIBLE));
    // Without a time the slide shows until changed.
    tutorial.SetSlide(HudIngameTutorial::SLIDE_RELOAD, -1.0f);
    // A negative time never runs out, so a minute later the slide is still at full alpha. Changing
    // the slide has hidden the shooting slide.
    tutorial.Update(60.0f);
    EXPECT_FLOAT_EQ(slides[HudIngameTutorial::SLIDE_RELOAD]->color.alpha, 1.0f);
    EXPECT_FALSE(slides[HudIngameTutorial::SLIDE_SHOOTING]->GetBoolState(MenuItem::STATE_VISIBLE));
    tutorial.SetSlide(HudIngameTutorial::SLIDE_NONE, -1.0f);
    for (const MenuImage* slide : slides) {
        EXPECT_FALSE(slide->GetBoolState(MenuItem::STATE_VISIBLE));
    }
    // The test passes only if Update runs with no slide shown.
    tutorial.Update(0.1f);
}

}  // namespace
