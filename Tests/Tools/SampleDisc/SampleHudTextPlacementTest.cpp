#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Game/Disciplines/Curling/CurlingState.h"
#include "Game/Disciplines/Cutscene/Cutscene.h"
#include "Game/Disciplines/Cutscene/CutsceneCharacterAction.h"
#include "Game/Disciplines/Cutscene/CutsceneMoodAction.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Skiing/FreeStyleState.h"
#include "Game/Disciplines/Skiing/SkiingCameraController.h"
#include "Game/Disciplines/Skiing/SkiingState.h"
#include "Game/Hud/Hud.h"
#include "Game/Hud/HudCountdown.h"
#include "Game/Hud/HudTextFormat.h"
#include "Game/Hud/HudTimer.h"
#include "Library/GameElements/CameraElement.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Math/Matrix4.h"
#include "Library/Menu/MenuHelper.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Tests/Library/Menu/MenuTestSupport.h"
#include "Tests/Tools/SampleDisc/SampleDiscFontsTest.h"
#include "Tests/Tools/SampleDisc/SampleMenuTag.h"
#include "Tools/SampleDisc/SampleBobsled.h"
#include "Tools/SampleDisc/SampleChaseCamera.h"
#include "Tools/SampleDisc/SampleFreeStyle.h"
#include "Tools/SampleDisc/SampleLevelModel.h"
#include "Tools/SampleDisc/SampleMenuCurves.h"
#include "Tools/SampleDisc/SampleResultMenus.h"
#include "Tools/SampleDisc/SampleSlopeEvents.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace {

// The race drawn into the television's 640 x 480 picture, the HUD laid out for the game's
// 1024 x 576 design screen and scaled into it.
class SampleHudTextPlacement : public SampleDiscFontsTest {
protected:
    static constexpr float PICTURE_WIDTH = 640.0f;
    static constexpr float PICTURE_HEIGHT = 480.0f;

    void SetUp() override {
        SampleDiscFontsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        savedScreen.Save();
        const Vector2 picture(PICTURE_WIDTH, PICTURE_HEIGHT);
        Align2d::SetReferenceScreen(1024.0f, 576.0f, PICTURE_WIDTH, PICTURE_HEIGHT, picture, picture);
        Align2d::CalcSafeArea(picture, false);
    }

    void TearDown() override {
        if (!IsSkipped()) {
            savedScreen.Restore();
            Align2d::CalcSafeArea();
        }
        SampleDiscFontsTest::TearDown();
    }

    // Lays the HUD out for a 4:3 or a 16:9 picture of the television's height and answers its size.
    static Vector2 UsePicture(bool wide) {
        const Vector2 picture(wide ? 854.0f : PICTURE_WIDTH, PICTURE_HEIGHT);
        Align2d::SetReferenceScreen(1024.0f, 576.0f, picture.x, picture.y, picture, picture);
        Align2d::CalcSafeArea(picture, wide);
        return picture;
    }

    // The timer's box on the picture, as the HUD's menu file places it.
    FRect TimerBox() const {
        const std::string document = TempFolder::ReadFile(Screens() / (std::string(Hud::GLOBAL_MENU) + ".xml"));
        std::smatch tag;
        if (!std::regex_search(document, tag, std::regex("<MenuImage\\s[^>]*name=\"Timer\"[^>]*>"))) {
            ADD_FAILURE() << "no timer in the HUD's menu";
            return FRect();
        }
        MenuImage timer;
        ReadMenuTag(timer, tag.str());
        return timer.alignment.Apply(timer.rect.rect);
    }

    menutest::SavedReferenceScreen savedScreen;
};

// Where the HUD draws a text centred on the point at the scale: laid out as Hud::RenderHudText
// lays it out, over the whole picture, in the font of the colour it is drawn in.
FRect HudPlacedText(const char* text, const Vector2& at, float scale, const char* font) {
    TextDisplay* const display = TextDisplay::Instance();
    display->PushStyle();
    display->SetFont(font);
    display->fontStyle.scaleX = scale * Align2d::referenceToCurrentScaleUniform.x * Hud::TEXT_SCALE;
    display->fontStyle.scaleY = scale * Align2d::referenceToCurrentScaleUniform.y * Hud::TEXT_SCALE;
    display->horizontalAlignment = TextDisplay::CENTER;
    display->verticalBlockAlignment = TextDisplay::TOP;
    display->displayRect = Align2d::fullscreenRect;
    const FRect area = display->GetTextArea(text);
    display->PopStyle();
    return FRect(at.x - 0.5f * area.width, at.y - 0.5f * area.height, area.width, area.height);
}

bool HudPlacedOverlap(const FRect& a, const FRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct HudPlacedCase {
    std::string what;
    std::string text;
    Vector2 at;
    float scale;
    const char* font;
    // A split slides out of the timer's corner: it leaves the timer free where it stays.
    bool sliding = false;
};

// The texts the HUD draws over a race, each at its largest while fully opaque: the countdown's
// numbers as each second starts, the start words at their peak, and the checkpoint's split
// from half way in (half opaque) to where it stays.
std::vector<HudPlacedCase> HudPlacedTexts() {
    std::vector<HudPlacedCase> cases;
    const Vector2 count = Align2d::ConvertPosition(Vector2(0.0f, HudCountdown::POSITION_Y), Align2d::ANCHOR_MIDDLE_CENTER, true);
    for (const char* digit : {"1", "2", "3"}) {
        cases.push_back({"countdown", digit, count, 2.0f, "hudNeutral"});
    }
    TextManager* const texts = TextManager::Instance();
    cases.push_back({"start", texts->GetText(HudCountdown::START_TEXT, 0), count, 1.8f, "hudNeutral"});
    cases.push_back({"power start", texts->GetText(HudCountdown::POWER_START_TEXT, 0), count, 1.3f, "hudPositive"});
    for (const HudTimer::TriggerType type :
         {HudTimer::TRIGGER_NEUTRAL, HudTimer::TRIGGER_POSITIVE, HudTimer::TRIGGER_NEGATIVE}) {
        HudTimer timer(nullptr, String("Timer"), false);
        timer.SetTime(83.45f);
        timer.TriggerCheckPoint(type);
        for (int step = 0; step < 3; ++step) {
            timer.Update(0.5f);
            Vector2 at;
            float scale = 1.0f;
            float alpha = 1.0f;
            timer.GetCheckPointLook(at, scale, alpha);
            cases.push_back({"split " + std::to_string(type) + " at " + std::to_string(alpha),
                             timer.GetCheckPointTime().c_str(), at, scale, "hudPositive", alpha < 1.0f});
        }
    }
    return cases;
}

// Every text the HUD draws over a race lies wholly inside the picture, clear of the timer's
// box (a split once it has slid out of the timer's corner) and of the picture's middle, where
// the chase camera holds the rider.
TEST_F(SampleHudTextPlacement, TheRaceTextsLieInsideThePictureApartFromTheTimerAndTheRider) {
    const FRect picture(0.0f, 0.0f, PICTURE_WIDTH, PICTURE_HEIGHT);
    // The middle fifth of the width and third of the height.
    const FRect rider(0.4f * PICTURE_WIDTH, PICTURE_HEIGHT / 3.0f, 0.2f * PICTURE_WIDTH, PICTURE_HEIGHT / 3.0f);
    const FRect timer = TimerBox();
    ASSERT_GT(timer.width, 0.0f);
    for (int language = 0; language < 5; ++language) {
        UseLanguage(language);
        for (const HudPlacedCase& c : HudPlacedTexts()) {
            const FRect drawn = HudPlacedText(c.text.c_str(), c.at, c.scale, c.font);
            SCOPED_TRACE(std::string(SampleTexts::LANGUAGES[language]) + " " + c.what + " \"" + c.text + "\" at " +
                         std::to_string(drawn.x) + ", " + std::to_string(drawn.y) + " size " +
                         std::to_string(drawn.width) + " x " + std::to_string(drawn.height));
            ASSERT_GT(drawn.width, 0.0f);
            EXPECT_GE(drawn.x, picture.x);
            EXPECT_GE(drawn.y, picture.y);
            EXPECT_LE(drawn.x + drawn.width, picture.x + picture.width);
            EXPECT_LE(drawn.y + drawn.height, picture.y + picture.height);
            EXPECT_TRUE(c.sliding || !HudPlacedOverlap(drawn, timer)) << "over the timer at " << timer.x << ", " << timer.y << " size "
                                                          << timer.width << " x " << timer.height;
            EXPECT_FALSE(HudPlacedOverlap(drawn, rider)) << "over the rider";
        }
    }
}

// Where a floating text of the HUD lies at u of its life (-1 at birth, 1 at its end), started
// at the point: moved and scaled along the sample disc's HUD curves, as the HUD draws it; its
// opacity there in alpha.
FRect HudPlacedFloating(const char* text, const Vector2& start, float u, const char* font, float& alpha) {
    MenuHelper* const curves = MenuHelper::Instance();
    const Vector2 at(start.x + curves->Evaluate(u, MenuHelper::HUD_X), start.y + curves->Evaluate(u, MenuHelper::HUD_Y));
    alpha = curves->Evaluate(u, MenuHelper::HUD_ALPHA);
    return HudPlacedText(text, at, curves->Evaluate(u, MenuHelper::HUD_SCALE), font);
}

// A missed gate's "gate missed" rises from above the rider while a split may rest under the
// timer: all along its visible life it keeps apart from every split at rest, in every language,
// on a 4:3 and on a 16:9 set. It used to rise into the split.
TEST_F(SampleHudTextPlacement, AMissedGatesTextRisesClearOfTheRestingSplit) {
    MenuHelper* const curves = MenuHelper::Instance();
    curves->Init();
    SampleMenuCurves::Fill(curves);
    const Vector2 picture(PICTURE_WIDTH, PICTURE_HEIGHT);
    for (const bool wide : {false, true}) {
        // The television's picture stays 640 x 480; on a 16:9 set it is shown stretched.
        Align2d::SetReferenceScreen(1024.0f, 576.0f, picture.x, picture.y, picture,
                                    wide ? Vector2(1280.0f, 720.0f) : picture);
        Align2d::CalcSafeArea(picture, wide);
        const Vector2 start =
            Align2d::ConvertPosition(Vector2(0.0f, SkiingState::GATE_TEXT_Y), Align2d::ANCHOR_MIDDLE_CENTER, true);
        for (int language = 0; language < 5; ++language) {
            UseLanguage(language);
            const char* const missed = TextManager::Instance()->GetText(SkiingState::TEXT_GATE_MISSED, 0);
            for (const HudTimer::TriggerType type :
                 {HudTimer::TRIGGER_NEUTRAL, HudTimer::TRIGGER_POSITIVE, HudTimer::TRIGGER_NEGATIVE}) {
                HudTimer timer(nullptr, String("Timer"), false);
                timer.SetTime(83.45f);
                timer.TriggerCheckPoint(type);
                // A second to slide out, then it rests.
                timer.Update(2.0f);
                Vector2 at;
                float scale = 1.0f;
                float splitAlpha = 0.0f;
                timer.GetCheckPointLook(at, scale, splitAlpha);
                ASSERT_EQ(splitAlpha, 1.0f) << "the split at rest";
                const FRect split = HudPlacedText(timer.GetCheckPointTime().c_str(), at, scale, "hudPositive");
                for (int step = 0; step <= 40; ++step) {
                    const float u = -1.0f + 0.05f * static_cast<float>(step);
                    float alpha = 0.0f;
                    const FRect gate = HudPlacedFloating(missed, start, u, "hudNegative", alpha);
                    EXPECT_FALSE(alpha > 0.0f && HudPlacedOverlap(gate, split))
                        << (wide ? "16:9 " : "4:3 ") << SampleTexts::LANGUAGES[language] << " at " << u << ": \""
                        << missed << "\" at " << gate.x << ", " << gate.y << " size " << gate.width << " x "
                        << gate.height << ", \"" << timer.GetCheckPointTime().c_str() << "\" at " << split.x << ", "
                        << split.y << " size " << split.width << " x " << split.height;
                }
            }
        }
    }
    curves->Exit();
}

// The slope races' events of the game's table, two of each race.
std::vector<const DisciplineEvent*> HudPlacedSlopeRaces(EventLogic& events) {
    std::vector<const DisciplineEvent*> races;
    for (unsigned int i = 0; i < EventLogic::EVENT_COUNT; ++i) {
        const DisciplineEvent* const event = events.GetEventByIndex(i);
        if (event != nullptr && SampleSlopeEvents::IsSlopeRace(event->competitionType)) {
            races.push_back(event);
        }
    }
    return races;
}

// A slope race's event file as the game names it.
String HudPlacedEventPath(const DisciplineEvent& event) {
    const std::string file = SampleSlopeEvents::EventFile(event).string();
    return String::Create("<CP>\\%s", file.substr(std::string("common/").size()).c_str());
}

// The chase camera of a slope race's event file, as the race reads it.
void HudPlacedChaseCamera(const DisciplineEvent& event, SkiingCameraController& camera) {
    const String path = HudPlacedEventPath(event);
    CastManager* const casts = CastManager::Instance();
    Cast* const cast = casts->CreateCast("ChaseCamera", path, Cast::GROUP_GAMESTATE);
    cast->AddMember(&camera, SkiingState::CAMERA_NAME, false, false);
    casts->LoadSettings(cast, path.c_str());
    casts->DestroyCast("ChaseCamera", true, true);
}

// Where a camera at the eye looking at the target with that vertical field of view draws a box
// on the picture (640 x 480 unless given): the rectangle round its corners, given as a centre
// and its half extents along the three axes.
FRect HudPlacedBox(const Vector3& eye, const Vector3& target, float fov, const Vector3 (&axes)[3],
                   const Vector3& centre, const Vector2& picture = Vector2(640.0f, 480.0f)) {
    Matrix4 view;
    view.BuildLookAt(eye, target, Vector3::Y_AXIS);
    const float focal = 1.0f / std::tan(0.5f * fov);
    const float aspect = picture.x / picture.y;
    float left = picture.x;
    float right = 0.0f;
    float top = picture.y;
    float bottom = 0.0f;
    for (const float a : {-1.0f, 1.0f}) {
        for (const float b : {-1.0f, 1.0f}) {
            for (const float c : {-1.0f, 1.0f}) {
                const Vector3 seen = view * (centre + axes[0] * a + axes[1] * b + axes[2] * c);
                const float across = 0.5f * picture.x * (1.0f + seen.x / seen.z * focal / aspect);
                const float down = 0.5f * picture.y * (1.0f - seen.y / seen.z * focal);
                left = std::min(left, across);
                right = std::max(right, across);
                top = std::min(top, down);
                bottom = std::max(bottom, down);
            }
        }
    }
    return FRect(left, top, right - left, bottom - top);
}

// Where the chase camera draws the sample rider standing on even snow, the camera as its
// offsets put it (boost pulls the eye in and widens the view).
FRect HudPlacedRider(const Vector3& eyeOffset, const Vector3& lookAtOffset, float fov, float boost) {
    const Vector3 eye = eyeOffset + (lookAtOffset - eyeOffset) * (SkiingCameraController::BOOST_PULL_IN * boost);
    const float half = SampleChaseCamera::RIDER_HALF_WIDTH;
    const float halfHeight = 0.5f * SampleChaseCamera::RIDER_HEIGHT;
    const Vector3 axes[3] = {Vector3(half, 0.0f, 0.0f), Vector3(0.0f, halfHeight, 0.0f), Vector3(0.0f, 0.0f, half)};
    return HudPlacedBox(eye, lookAtOffset, fov, axes, Vector3(0.0f, halfHeight, 0.0f));
}

// The texts of the race lie clear of the rider where each slope race's chase camera draws it,
// on even snow and on a steep stretch, riding and at full boost. The camera's own default (close
// behind at head height) put the sample rider's head into the countdown's band.
TEST_F(SampleHudTextPlacement, TheRaceTextsLieClearOfTheRiderWhereTheChaseCameraHoldsIt) {
    UseLanguage(0);
    const std::vector<HudPlacedCase> texts = HudPlacedTexts();
    EventLogic events;
    events.Init();
    const std::vector<const DisciplineEvent*> races = HudPlacedSlopeRaces(events);
    for (const DisciplineEvent* const event : races) {
        SkiingCameraController camera(nullptr);
        HudPlacedChaseCamera(*event, camera);
        for (const bool steep : {false, true}) {
            for (const float boost : {0.0f, 1.0f}) {
                const FRect rider =
                    HudPlacedRider(steep ? camera.steepCameraOffset : camera.cameraOffset,
                                   steep ? camera.steepLookAtOffset : camera.lookAtOffset,
                                   camera.fovWhenNormal + (camera.fovWhenBoosting - camera.fovWhenNormal) * boost, boost);
                SCOPED_TRACE(std::string(EventLogic::GetShortName(*event).c_str()) + (steep ? " steep" : " even") +
                             (boost > 0.0f ? " boosting" : "") + ", the rider at " + std::to_string(rider.x) + ", " +
                             std::to_string(rider.y) + " size " + std::to_string(rider.width) + " x " +
                             std::to_string(rider.height));
                // Not so small that the race is hard to follow.
                EXPECT_GT(rider.height, 480.0f / 5.0f);
                for (const HudPlacedCase& c : texts) {
                    const FRect drawn = HudPlacedText(c.text.c_str(), c.at, c.scale, c.font);
                    EXPECT_FALSE(HudPlacedOverlap(drawn, rider)) << c.what << " \"" << c.text << "\" at " << drawn.x
                                                                 << ", " << drawn.y << " size " << drawn.width << " x "
                                                                 << drawn.height;
                }
            }
        }
    }
    EXPECT_EQ(races.size(), 16u) << "two events of each of the eight slope races";
}

// Where the cutscene's lower cinema bar starts, as a share of the picture's height.
constexpr float HUD_PLACED_LOWER_BAR = 1.0f - float(SampleResultMenus::CINEMA_BAR_HEIGHT) / float(SampleResultMenus::LAYOUT_HEIGHT);

// A box a finish shot frames lies whole inside the picture, between the cutscene's cinema bars.
void HudPlacedExpectBetweenTheBars(const FRect& box, const Vector2& picture) {
    EXPECT_GE(box.x, 0.0f);
    EXPECT_LE(box.x + box.width, picture.x);
    EXPECT_GE(box.y, picture.y * (1.0f - HUD_PLACED_LOWER_BAR));
    EXPECT_LE(box.y + box.height, picture.y * HUD_PLACED_LOWER_BAR);
}

// The post-race camera of an event file (its path on the disc), as the state's event cast reads it.
void HudPlacedPostRaceCamera(const String& path, CameraElement& camera) {
    CastManager* const casts = CastManager::Instance();
    Cast* const cast = casts->CreateCast("Cutscenes", path, Cast::GROUP_GAMESTATE);
    cast->AddMember(&camera, "PostRaceCamera", false, false);
    casts->LoadSettings(cast, path.c_str());
    casts->DestroyCast("Cutscenes", true, true);
}

// The bobsled's, of the event file's name.
void HudPlacedPostRaceCamera(const char* event, CameraElement& camera) {
    HudPlacedPostRaceCamera(String::Create("<CP>\\Disciplines\\Bobsledding\\%s", event), camera);
}

// After the run the bobsled shows the final time ("Total ...") over the camera that glides up
// to the sled resting past the finish: all along the glide the text lies clear of the sled and
// its crew (the sled's length and width, as tall as a standing rider), on a 4:3 and on a 16:9
// picture, in every language, the crew stands whole between the cinema bars and fills a good
// part of the picture's height, and the camera stands ahead of the sled, where it sees the
// crew's faces. The camera used to look at the sled's runners, which put the crew right under
// the text, and then from behind, which showed the crew small and from the back.
TEST_F(SampleHudTextPlacement, TheBobsledsFinalTimeLiesClearOfTheCrewAfterTheRun) {
    constexpr int SAMPLES = 16;
    for (int track = 0; track < SampleBobsled::TRACKS; ++track) {
        const std::vector<Vector3> line = SampleBobsled::CentreLine(track);
        ASSERT_GE(line.size(), 2u);
        Vector3 onwards = line.back() - line[line.size() - 2];
        onwards.y = 0.0f;
        onwards.Normalize();
        const Vector3 across = onwards.CrossProduct(Vector3::Y_AXIS);
        const float halfHeight = 0.5f * SampleChaseCamera::RIDER_HEIGHT;
        const Vector3 crew[3] = {onwards * 2.0f, across * 0.8f, Vector3(0.0f, halfHeight, 0.0f)};
        const Vector3 rest = SampleBobsled::FinishRest(track);
        const Vector3 crewCentre = rest + Vector3(0.0f, halfHeight, 0.0f);
        const std::string event = "Bobsledding0" + std::to_string(track + 1) + ".txt";
        CameraElement camera;
        HudPlacedPostRaceCamera(event.c_str(), camera);
        ASSERT_GE(camera.spline.GetPointCount(), 2u) << event;
        ASSERT_NE(camera.GetPerspectiveController(), nullptr);
        const float fov = camera.GetPerspectiveController()->fov;
        for (const bool wide : {false, true}) {
            const Vector2 picture = UsePicture(wide);
            const Vector2 at =
                Align2d::ConvertPosition(Vector2(0.0f, BobsleddingState::FINAL_TIME_Y), Align2d::ANCHOR_TOP_CENTER, true);
            for (int language = 0; language < 5; ++language) {
                UseLanguage(language);
                const std::string text = TextManager::Instance()->GetText(BobsleddingState::FINAL_TIME_TEXT, 0);
                const FRect drawn = HudPlacedText(text.c_str(), at, 1.0f, "hudPositive");
                for (int sample = 0; sample <= SAMPLES; ++sample) {
                    const float s = static_cast<float>(sample) / SAMPLES;
                    const Vector3 eye = camera.spline.GetPosition(s);
                    const FRect sled =
                        HudPlacedBox(eye, camera.lookAtSpline.GetPosition(s), fov, crew, crewCentre, picture);
                    SCOPED_TRACE(event + (wide ? " 16:9 " : " 4:3 ") + SampleTexts::LANGUAGES[language] + " at " +
                                 std::to_string(s) + ": the crew at " + std::to_string(sled.x) + ", " +
                                 std::to_string(sled.y) + " size " + std::to_string(sled.width) + " x " +
                                 std::to_string(sled.height));
                    EXPECT_FALSE(HudPlacedOverlap(drawn, sled)) << "the text at " << drawn.x << ", " << drawn.y
                                                                << " size " << drawn.width << " x " << drawn.height;
                    // The cutscene's cinema bars cover the picture's top and bottom: the crew
                    // stands whole between them, not under the lower one.
                    HudPlacedExpectBetweenTheBars(sled, picture);
                    EXPECT_GT(sled.height, picture.y / 4.0f);
                    // The crew faces down the channel: the camera stands ahead of the sled.
                    EXPECT_GT((eye - rest).DotProduct(onwards), 5.0f);
                }
            }
        }
    }
}

// A freestyle event's final score as the state draws it after the jumps: the two rounds' lines
// and the best one's, left of the picture's middle, each of a score in the thousands.
std::vector<FRect> HudPlacedFreeStyleScore() {
    std::vector<FRect> drawn;
    TextManager* const texts = TextManager::Instance();
    const std::pair<int, float> lines[3] = {{FreeStyleState::TEXT_ROUND, 50.0f},
                                            {FreeStyleState::TEXT_ROUND + 1, 110.0f},
                                            {FreeStyleState::TEXT_BEST, 190.0f}};
    for (const auto& [text, y] : lines) {
        const std::string line = std::string(texts->GetText(text, 0)) + ": 1720";
        const Vector2 at = Align2d::ConvertPosition(Vector2(-200.0f, y), Align2d::ANCHOR_TOP_CENTER, true);
        drawn.push_back(HudPlacedText(line.c_str(), at, 0.8f, "hudPositive"));
    }
    return drawn;
}

// After the jumps the freestyle post-race camera frames the rider wherever its last jump left
// it (the cutscene cannot move a freestyle rider): at every resting place, standing after a
// landing or lying after a fall, the rider lies whole inside the picture between the cinema
// bars, clear of the final score's lines, and not too small to be seen, all along the glide, on
// a 4:3 and on a 16:9 picture, in every language. The camera glided along the landing, looking
// at one resting place after the other, and left the rest off the picture.
TEST_F(SampleHudTextPlacement, TheFreeStylePostRaceCameraFramesEveryRestingRider) {
    constexpr int SAMPLES = 8;
    const float half = SampleChaseCamera::RIDER_HALF_WIDTH;
    const float halfHeight = 0.5f * SampleChaseCamera::RIDER_HEIGHT;
    for (const char* event : {"Skiing\\SkiFreestyle01.txt", "Snowboarding\\SnowboardFreestyle01.txt"}) {
        CameraElement camera;
        HudPlacedPostRaceCamera(String::Create("<CP>\\Disciplines\\%s", event), camera);
        ASSERT_GE(camera.spline.GetPointCount(), 2u) << event;
        ASSERT_NE(camera.GetPerspectiveController(), nullptr);
        const float fov = camera.GetPerspectiveController()->fov;
        for (const bool wide : {false, true}) {
            const Vector2 picture = UsePicture(wide);
            for (int language = 0; language < 5; ++language) {
                UseLanguage(language);
                const std::vector<FRect> lines = HudPlacedFreeStyleScore();
                for (const SampleFreeStyle::Rest& rest : SampleFreeStyle::RESTS) {
                    // Standing: as tall as the figure; lying: along the line, as long as it.
                    const float up = rest.lying ? half : halfHeight;
                    const float along = rest.lying ? halfHeight : half;
                    const Vector3 axes[3] = {Vector3(half, 0.0f, 0.0f), Vector3(0.0f, up, 0.0f), Vector3(0.0f, 0.0f, along)};
                    const Vector3 centre(0.0f, SampleLevelModel::Height(0.0f, rest.z) + up, rest.z);
                    for (int sample = 0; sample <= SAMPLES; ++sample) {
                        const float s = static_cast<float>(sample) / SAMPLES;
                        const FRect rider = HudPlacedBox(camera.spline.GetPosition(s), camera.lookAtSpline.GetPosition(s),
                                                         fov, axes, centre, picture);
                        SCOPED_TRACE(std::string(event) + (wide ? " 16:9 " : " 4:3 ") + SampleTexts::LANGUAGES[language] +
                                     " at " + std::to_string(s) + ", the rider at " + std::to_string(rest.z) +
                                     (rest.lying ? " lying" : " standing") + ", drawn at " + std::to_string(rider.x) +
                                     ", " + std::to_string(rider.y) + " size " + std::to_string(rider.width) + " x " +
                                     std::to_string(rider.height));
                        for (const FRect& line : lines) {
                            EXPECT_FALSE(HudPlacedOverlap(line, rider)) << "the line at " << line.x << ", " << line.y
                                                                        << " size " << line.width << " x " << line.height;
                        }
                        HudPlacedExpectBetweenTheBars(rider, picture);
                        EXPECT_GT(rider.height, picture.y / 16.0f);
                    }
                }
            }
        }
    }
}

// The places where the curling post-race cutscene stands its curlers, as the event file's
// cutscene reads them: the player's (the mood action's) first, each with the turn it is given.
struct HudPlacedStand {
    Vector3 at;
    Matrix3 turn;
};
std::vector<HudPlacedStand> HudPlacedCurlingStands(const String& path) {
    Cutscene cutscene;
    CastManager* const casts = CastManager::Instance();
    Cast* const cast = casts->CreateCast("CurlingCutscene", path, Cast::GROUP_GAMESTATE);
    cast->AddMember(&cutscene, "PostRaceCutscene", false, false);
    casts->LoadSettings(cast, path.c_str());
    casts->DestroyCast("CurlingCutscene", true, true);
    std::vector<HudPlacedStand> stands;
    for (unsigned int i = 0; i < cutscene.GetActionCount(); ++i) {
        const auto* const placed = dynamic_cast<const CutsceneModelActionBase*>(cutscene.GetAction(i));
        if (placed == nullptr || !placed->applyPosition || !placed->applyRotation) {
            continue;
        }
        const bool player = dynamic_cast<const CutsceneMoodAction*>(placed) != nullptr;
        stands.insert(player ? stands.begin() : stands.end(), {placed->position, placed->rotation});
    }
    return stands;
}

// After the end of curling the stones are gone and the post-race cutscene stands the player and
// both sweepers in front of the house, facing the camera that glides a little across up the
// sheet: all along the glide the three stand whole between the cinema bars, inside the picture,
// clear of the final score's line and large enough to be seen, on a 4:3 and on a 16:9 picture.
// The camera circled high over the emptied house while the curlers stood off the picture.
TEST_F(SampleHudTextPlacement, TheCurlingPostRaceCameraFramesThePlayerAndTheSweepers) {
    constexpr int SAMPLES = 8;
    const String path("<CP>\\Disciplines\\Curling\\Curling01.txt");
    CameraElement camera;
    HudPlacedPostRaceCamera(path, camera);
    ASSERT_GE(camera.spline.GetPointCount(), 2u);
    ASSERT_NE(camera.GetPerspectiveController(), nullptr);
    const float fov = camera.GetPerspectiveController()->fov;
    const std::vector<HudPlacedStand> stands = HudPlacedCurlingStands(path);
    ASSERT_EQ(stands.size(), 3u) << "the player and the two sweepers";
    const float half = SampleChaseCamera::RIDER_HALF_WIDTH;
    const float halfHeight = 0.5f * SampleChaseCamera::RIDER_HEIGHT;
    const Vector3 axes[3] = {Vector3(half, 0.0f, 0.0f), Vector3(0.0f, halfHeight, 0.0f), Vector3(0.0f, 0.0f, half)};
    for (const bool wide : {false, true}) {
        const Vector2 picture = UsePicture(wide);
        const Vector2 at = Align2d::ConvertPosition(
            Vector2(CurlingState::FINAL_SCORE_X, CurlingState::FINAL_SCORE_TOP - 0.5f * CurlingState::FINAL_SCORE_LINE),
            Align2d::ANCHOR_TOP_CENTER, true);
        const FRect line = HudPlacedText("Christina: 8 ", at, 1.0f, "hudPositive");
        for (int sample = 0; sample <= SAMPLES; ++sample) {
            const float s = static_cast<float>(sample) / SAMPLES;
            const Vector3 eye = camera.spline.GetPosition(s);
            for (const HudPlacedStand& stand : stands) {
                const FRect curler = HudPlacedBox(eye, camera.lookAtSpline.GetPosition(s), fov, axes,
                                                  stand.at + Vector3(0.0f, halfHeight, 0.0f), picture);
                SCOPED_TRACE(std::string(wide ? "16:9" : "4:3") + " at " + std::to_string(s) + ", the curler at " +
                             std::to_string(stand.at.x) + " drawn at " + std::to_string(curler.x) + ", " +
                             std::to_string(curler.y) + " size " + std::to_string(curler.width) + " x " +
                             std::to_string(curler.height));
                EXPECT_FALSE(HudPlacedOverlap(line, curler))
                    << "the line at " << line.x << ", " << line.y << " size " << line.width << " x " << line.height;
                HudPlacedExpectBetweenTheBars(curler, picture);
                EXPECT_GT(curler.height, picture.y / 5.0f);
                // Each faces the camera: the figure's front is +z, as turned.
                Vector3 front = stand.turn * Vector3(0.0f, 0.0f, 1.0f);
                Vector3 back = eye - stand.at;
                back.y = 0.0f;
                back.Normalize();
                EXPECT_GT(front.DotProduct(back), 0.9f);
            }
        }
    }
}

// A slope race's final score as the race draws it after the run: the run's time, the penalty
// and the total, a sled race's total alone on the first line; each a time of a minute and more.
std::vector<FRect> HudPlacedFinalScore(bool sled) {
    struct Line {
        int text;
        float y;
        const char* font;
    };
    const std::vector<Line> lines =
        sled ? std::vector<Line>{{SkiingState::TEXT_TOTAL_TIME, SkiingState::RACE_TIME_LINE_Y, "hudPositive"}}
             : std::vector<Line>{{SkiingState::TEXT_RACE_TIME, SkiingState::RACE_TIME_LINE_Y, "hudNeutral"},
                                 {SkiingState::TEXT_PENALTY_TIME, SkiingState::PENALTY_LINE_Y, "hudNegative"},
                                 {SkiingState::TEXT_TOTAL_TIME, SkiingState::TOTAL_LINE_Y, "hudPositive"}};
    std::vector<FRect> drawn;
    for (const Line& line : lines) {
        const int parts[3] = {1, 48, 88};
        char text[64];
        EXPECT_TRUE(HudTextFormat::FormatIntegers(TextManager::Instance()->GetText(line.text, 0), parts, 3, text, sizeof(text)));
        const Vector2 at = Align2d::ConvertPosition(Vector2(0.0f, line.y), Align2d::ANCHOR_TOP_CENTER, true);
        drawn.push_back(HudPlacedText(text, at, 1.0f, line.font));
    }
    return drawn;
}

// After a slope race its final score stands over the camera that glides past the rider, whom
// the post-race cutscene stands on the run's middle below the finish: all along the glide the
// lines lie clear of the rider, on a 4:3 and on a 16:9 picture, in every language, and the
// rider stands whole above the lower cinema bar. The camera looked at a point just over the
// rider's head, which on the wide picture put the head against "Total".
TEST_F(SampleHudTextPlacement, TheFinalScoreLiesClearOfTheRiderAfterTheRun) {
    constexpr int SAMPLES = 8;
    const float halfHeight = 0.5f * SampleChaseCamera::RIDER_HEIGHT;
    const float half = SampleChaseCamera::RIDER_HALF_WIDTH;
    const Vector3 axes[3] = {Vector3(half, 0.0f, 0.0f), Vector3(0.0f, halfHeight, 0.0f), Vector3(0.0f, 0.0f, half)};
    EventLogic events;
    events.Init();
    const std::vector<const DisciplineEvent*> races = HudPlacedSlopeRaces(events);
    for (const DisciplineEvent* const event : races) {
        const std::string file = SampleSlopeEvents::EventFile(*event).string();
        CameraElement camera;
        HudPlacedPostRaceCamera(HudPlacedEventPath(*event), camera);
        ASSERT_GE(camera.spline.GetPointCount(), 2u) << file;
        ASSERT_NE(camera.GetPerspectiveController(), nullptr);
        const float fov = camera.GetPerspectiveController()->fov;
        const SampleRunBend& bend = SampleSlopeEvents::BendOf(*event);
        const bool sled = DisciplineEvent::DiscplineOfCompetition(event->competitionType) == DISCIPLINE_SLEDDING;
        for (const bool wide : {false, true}) {
            const Vector2 picture = UsePicture(wide);
            for (int language = 0; language < 5; ++language) {
                UseLanguage(language);
                const std::vector<FRect> lines = HudPlacedFinalScore(sled);
                const float past = SampleSlopeEvents::RIDER_STAND_BELOW_FINISH;
                const float across = 0.0f;
                const Vector3 centre = bend.OnRun(across, SampleSlopeEvents::FINISH_Z + past, halfHeight);
                for (int sample = 0; sample <= SAMPLES; ++sample) {
                    const float s = static_cast<float>(sample) / SAMPLES;
                    const FRect rider = HudPlacedBox(camera.spline.GetPosition(s), camera.lookAtSpline.GetPosition(s),
                                                     fov, axes, centre, picture);
                    SCOPED_TRACE(file + (wide ? " 16:9 " : " 4:3 ") + SampleTexts::LANGUAGES[language] + " at " +
                                 std::to_string(s) + ", the rider " + std::to_string(past) + " m past the line, " +
                                 std::to_string(across) + " across, drawn at " + std::to_string(rider.x) + ", " +
                                 std::to_string(rider.y) + " size " + std::to_string(rider.width) + " x " +
                                 std::to_string(rider.height));
                    for (const FRect& line : lines) {
                        EXPECT_FALSE(HudPlacedOverlap(line, rider)) << "the line at " << line.x << ", " << line.y
                                                                    << " size " << line.width << " x " << line.height;
                    }
                    EXPECT_LE(rider.y + rider.height, picture.y * HUD_PLACED_LOWER_BAR);
                }
            }
        }
    }
    EXPECT_EQ(races.size(), 16u) << "two events of each of the eight slope races";
}

}  // namespace
