// What a player at a PC sees at the biathlon's range, in the whole program on the sample disc,
// headless: the mouse moved over the window (SDL's motion events), the rifle raised with F and
// reloaded with Return, and fired with the right button, each as SDL delivers it. One shot hits
// a target and one misses it; the presented pictures are read where the target and the miss
// lie. Every frame is 1/30 s of game time.

#include "Console/gx/GXDevice.h"
#include "Console/gx/GXHostImage.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingArea.h"
#include "Game/Disciplines/Biathlon/BiathlonShootingCharacterController.h"
#include "Game/Disciplines/Biathlon/BiathlonState.h"
#include "Game/Disciplines/Biathlon/ShootingCrosshair.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Tutorial/Tutorial.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Collision/CollisionUtil.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Ray.h"
#include "Tests/Support/LiveHands.h"
#include "Tests/Support/ScriptedDiscipline.h"
#include "Tests/Support/ScriptedGameRun.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int RANGE_PICTURES_OVER = 48;
constexpr int RANGE_PICTURES_FRAMES = 3000;
constexpr float RANGE_PICTURES_FRAME_TIME = 1.0f / 30.0f;
constexpr s32 RANGE_WINDOW_WIDTH = 640;
constexpr s32 RANGE_WINDOW_HEIGHT = 480;
// Frames the crosshair needs to catch up with the mouse.
constexpr int RANGE_SETTLE_FRAMES = 30;
// Frames after a shot before its picture is read: the plate flips in a fifth of a second.
constexpr int RANGE_SHOWN_AFTER = 12;
// The target shot at, and how far above its centre (in its radii) the miss goes: onto the
// backstop above the board.
constexpr int RANGE_AIMED_TARGET = 2;
constexpr float RANGE_MISS_ABOVE = 4.0f;
// Dark and light, and a mark that stands out, in parts of full brightness.
constexpr float RANGE_DARK = 0.35f;
constexpr float RANGE_LIGHT = 0.65f;
constexpr float RANGE_STANDS_OUT = 0.15f;

std::unique_ptr<LiveRemote> shooterRemote;

// The mouse where SDL's motion events left it over the window, as SDL's own mouse state follows
// them in a window (a run without a window has none to ask).
PadLiveSource::Mouse& FollowedMouse() {
    static PadLiveSource::Mouse mouse{0, RANGE_WINDOW_WIDTH / 2, RANGE_WINDOW_HEIGHT / 2, RANGE_WINDOW_WIDTH,
                                      RANGE_WINDOW_HEIGHT};
    return mouse;
}

int SDLCALL FollowMotion(void*, SDL_Event* event) {
    if (event->type == SDL_MOUSEMOTION) {
        FollowedMouse().x = event->motion.x;
        FollowedMouse().y = event->motion.y;
    }
    return 1;
}

void PushShooterEvent(SDL_Event& event) {
    SDL_PushEvent(&event);
    // Nobody drains the queue of a run without a window: the watches have what they need.
    SDL_FlushEvent(event.type);
}

void MoveShooterMouse(s32 x, s32 y) {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = x - FollowedMouse().x;
    event.motion.yrel = y - FollowedMouse().y;
    PushShooterEvent(event);
}

// The right button pressed and let go where the mouse is, before the next frame.
void ShooterRightClick() {
    LiveHands::PushClickAt(SDL_BUTTON_RIGHT, FollowedMouse().x, FollowedMouse().y);
}

void ShooterHoldKey(PadLiveMapping::Key key, bool down) {
    if (shooterRemote->Held(key) != down) {
        LiveHands::PushKeyCode(shooterRemote->Mapping().keys[key], down);
        shooterRemote->Hold(key, down);
    }
}

float RangeBrightness(const u8* rgb) {
    return (0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2]) / 255.0f;
}

float RangeDifference(const u8* a, const u8* b) {
    return (std::fabs(float(a[0]) - float(b[0])) + std::fabs(float(a[1]) - float(b[1])) +
            std::fabs(float(a[2]) - float(b[2]))) /
           (3.0f * 255.0f);
}

// The biathlon straight to the range once the race starts; there the player's hands, one step a
// frame: the mouse is found out (where two spots of the window point), the targets are looked
// for on the screen, then the rifle is reloaded and fired at the middle target, reloaded again
// and fired above it. The pictures before and after each shot are read and saved; the report
// says what they showed.
class RangePicturesBiathlon : public ScriptedDiscipline<BiathlonState> {
public:
    static constexpr const char* NAME = "RangePicturesBiathlonState";

    RangePicturesBiathlon() : ScriptedDiscipline({.seed = 23, .waitsForStart = false}) {}

    bool Update(float dt) override {
        ++frame;
        Play();
        return ScriptedDiscipline::Update(dt);
    }
    // Drawn, unlike the other whole runs: the pictures are what this run is about.
    bool Render() override {
        const bool drawn = BiathlonState::Render();
        GraphicsManager* const graphics = GraphicsManager::Instance();
        drawnView = graphics->GetMatrix(MATRIXSTACK_VIEW);
        drawnProjection = graphics->GetMatrix(MATRIXSTACK_PROJECTION);
        return drawn;
    }
    bool Render2d() override { return BiathlonState::Render2d(); }

protected:
    DisciplineEvent* PlayedEvent() const override {
        return EventLogic::Instance()->GetEventByCompetition(BIATHLON_COMPETITION, 0);
    }

private:
    enum Step { TO_THE_RANGE, AT_THE_RANGE, CALIBRATE, HIT, MISS, DONE };

    void Play() {
        if (phase != PHASE_GAME) {
            // Return now and then through the screens before the race.
            const bool down = frame % 30 < 3;
            ShooterHoldKey(PadLiveMapping::KEY_A, down);
            if (down && tutorial != nullptr && tutorial->IsShown()) {
                tutorial->Continue();
            }
            return;
        }
        // Frames since the step began, 0 on its first.
        at = stepFrames++;
        switch (step) {
            case TO_THE_RANGE:
                ShooterHoldKey(PadLiveMapping::KEY_A, false);
                SetShooting(true);
                Next(AT_THE_RANGE);
                break;
            case AT_THE_RANGE:
                // The zoom and the first second at the range.
                if (at > 45) {
                    Next(CALIBRATE);
                }
                break;
            case CALIBRATE:
                Calibrate();
                break;
            case HIT:
                Shot(targetSpot, hit);
                break;
            case MISS:
                Shot(missSpot, miss);
                break;
            case DONE:
                Finish();
        }
    }

    void Next(Step nextStep) {
        step = nextStep;
        stepFrames = 0;
    }

    // Two spots of the window, and where the game's pointer says they are on the screen.
    void Calibrate() {
        if (at == 0) {
            MoveShooterMouse(RANGE_WINDOW_WIDTH / 4, RANGE_WINDOW_HEIGHT / 4);
        } else if (at == 3) {
            pointed[0] = crosshair->targetPosition;
            MoveShooterMouse(3 * RANGE_WINDOW_WIDTH / 4, 3 * RANGE_WINDOW_HEIGHT / 4);
        } else if (at == 6) {
            pointed[1] = crosshair->targetPosition;
            LookForTheTargets();
            Next(HIT);
        }
    }

    // The window's pixel that points at the screen's position.
    void PointAt(const Vector2& screen) const {
        const float x = RANGE_WINDOW_WIDTH / 4.0f +
                        (screen.x - pointed[0].x) / (pointed[1].x - pointed[0].x) * (RANGE_WINDOW_WIDTH / 2.0f);
        const float y = RANGE_WINDOW_HEIGHT / 4.0f +
                        (screen.y - pointed[0].y) / (pointed[1].y - pointed[0].y) * (RANGE_WINDOW_HEIGHT / 2.0f);
        MoveShooterMouse(static_cast<s32>(std::lround(x)), static_cast<s32>(std::lround(y)));
    }

    // Where the range's picking finds the aimed target on the screen: the middle of the screen
    // positions that hit it, and how far they reach up.
    void LookForTheTargets() {
        BiathlonShootingArea* const area = Area();
        if (area == nullptr) {
            return;
        }
        Vector2 sum;
        float top = 1e9f;
        float bottom = -1e9f;
        int count = 0;
        const Vector2 from = pointed[0] - (pointed[1] - pointed[0]) * 0.5f;
        const Vector2 span = (pointed[1] - pointed[0]) * 2.0f;
        for (int y = 0; y <= 480; ++y) {
            for (int x = 0; x <= 640; ++x) {
                const Vector2 screen(from.x + span.x * static_cast<float>(x) / 640.0f,
                                     from.y + span.y * static_cast<float>(y) / 480.0f);
                int id = -1;
                if (area->IsInTarget(screen, id) && id == RANGE_AIMED_TARGET) {
                    sum += screen;
                    top = std::fmin(top, screen.y);
                    bottom = std::fmax(bottom, screen.y);
                    ++count;
                }
            }
        }
        if (count > 0) {
            targetSpot = sum * (1.0f / static_cast<float>(count));
            missSpot = targetSpot - Vector2(0.0f, RANGE_MISS_ABOVE * 0.5f * (bottom - top));
            targetFound = true;
        }
    }

    BiathlonShootingArea* Area() const { return shootingAreas.empty() ? nullptr : shootingAreas.front(); }

    struct ShotSeen {
        bool fired = false;
        bool hit = false;
        u8 before[3] = {};
        u8 after[3] = {};
    };

    // Reload (raised with F, Return), aim, read the picture at the spot, fire, read it again.
    void Shot(const Vector2& spot, ShotSeen& seen) {
        ShooterHoldKey(PadLiveMapping::TILT_BACK, at >= 2 && at < 10);
        ShooterHoldKey(PadLiveMapping::KEY_A, at >= 6 && at < 8);
        if (at == 10) {
            PointAt(spot);
        }
        if (at == 10 + RANGE_SETTLE_FRAMES) {
            PictureAt(step == HIT ? TargetCentre() : OnTheBackstop(), seen.before, nullptr);
            hitsFrom = Area() != nullptr ? Area()->GetTargetHits() : 0;
            shotsFrom = shootingController->shotCount;
            ShooterRightClick();
        }
        // The click reaches the game with the next frame's input.
        if (at == 12 + RANGE_SETTLE_FRAMES) {
            seen.fired = shootingController->shotCount > shotsFrom;
            seen.hit = Area() != nullptr && Area()->GetTargetHits() > hitsFrom;
        }
        if (at == 10 + RANGE_SETTLE_FRAMES + RANGE_SHOWN_AFTER) {
            const bool isHit = step == HIT;
            Vector3 world = isHit ? TargetCentre() : Vector3();
            if (!isHit && Area() != nullptr && Area()->decals[0].active) {
                world = Area()->decals[0].position;
                markMade = true;
            }
            PictureAt(world, seen.after, isHit ? "biathlon-range-hit.png" : "biathlon-range-miss.png");
            Next(isHit ? MISS : DONE);
        }
    }

    // Where the crosshair's ray meets the backstop: where a miss now leaves its mark.
    Vector3 OnTheBackstop() const {
        Vector3 point;
        const Ray ray = CollisionUtil::CreatePickingRay(Align2d::CorrectRatioCentered(crosshair->position),
                                                        BiathlonShootingArea::PICKING_LENGTH);
        if (Area() != nullptr) {
            Area()->shootingAreaBox.Intersects(ray, point, false);
        }
        return point;
    }

    Vector3 TargetCentre() const { return Area() != nullptr ? Area()->targets[RANGE_AIMED_TARGET].position : Vector3(); }

    // The colour of the presented picture where the world point was drawn; saved when a file
    // is named.
    void PictureAt(const Vector3& world, u8* rgb, const char* file) const {
        const Matrix4 camera = drawnView.Inverse();
        const Vector3 d = world - camera.GetTranslation();
        const float ahead = d.DotProduct(camera.GetDir());
        const float x = d.DotProduct(camera.GetRight()) / ahead * drawnProjection[0][0];
        const float y = d.DotProduct(camera.GetUp()) / ahead * drawnProjection[1][1];
        GXHostImage image;
        if (!GXDevice::Get().ReadPresentedFrame(image) || image.width == 0) {
            return;
        }
        const float px = (x + 1.0f) * 0.5f * static_cast<float>(image.width);
        const float py = (1.0f - y) * 0.5f * static_cast<float>(image.height);
        const u32 ix = static_cast<u32>(std::fmin(std::fmax(px, 0.0f), static_cast<float>(image.width - 1)));
        const u32 iy = static_cast<u32>(std::fmin(std::fmax(py, 0.0f), static_cast<float>(image.height - 1)));
        const u8* const texel = &image.rgba[(static_cast<std::size_t>(iy) * image.width + ix) * 4];
        rgb[0] = texel[0];
        rgb[1] = texel[1];
        rgb[2] = texel[2];
        if (file != nullptr) {
            GXDevice::Get().SaveScreenshot(file);
            std::fprintf(stderr, "saved %s, read at %u,%u of %ux%u\n", file, ix, iy, image.width, image.height);
        }
    }

    [[noreturn]] void Finish() const {
        const auto said = [](bool yes) { return yes ? "yes" : "no"; };
        char report[320];
        std::snprintf(report, sizeof(report),
                      "range pictures: targets found %s; hit %s, the target dark before %s, light after %s; "
                      "miss %s, a mark made %s, standing out from the backstop %s",
                      said(targetFound), said(hit.fired && hit.hit), said(RangeBrightness(hit.before) < RANGE_DARK),
                      said(RangeBrightness(hit.after) > RANGE_LIGHT), said(miss.fired && !miss.hit), said(markMade),
                      said(RangeDifference(miss.before, miss.after) > RANGE_STANDS_OUT));
        std::fprintf(stderr, "hit %d,%d,%d -> %d,%d,%d; miss %d,%d,%d -> %d,%d,%d\n", hit.before[0], hit.before[1],
                     hit.before[2], hit.after[0], hit.after[1], hit.after[2], miss.before[0], miss.before[1],
                     miss.before[2], miss.after[0], miss.after[1], miss.after[2]);
        EndRun(report, RANGE_PICTURES_OVER);
    }

    int frame = 0;
    Step step = TO_THE_RANGE;
    int stepFrames = 0;
    int at = 0;
    Vector2 pointed[2];
    Vector2 targetSpot;
    Vector2 missSpot;
    bool targetFound = false;
    int hitsFrom = 0;
    int shotsFrom = 0;
    ShotSeen hit;
    ShotSeen miss;
    bool markMade = false;
    Matrix4 drawnView;
    Matrix4 drawnProjection;
};

const FactoryRegister<GameState, RangePicturesBiathlon> rangePicturesRegister(RangePicturesBiathlon::NAME);

using BiathlonRangePictures = ScriptedGameRun;

// A hit shows: the white plate stands over the dark target. A miss shows: its mark on the
// backstop differs from the backstop around it.
TEST_F(BiathlonRangePictures, AHitShowsTheWhitePlateOverTheDarkTargetAndAMissItsMark) {
    EXPECT_EXIT(
        {
            shooterRemote = std::make_unique<LiveRemote>();
            shooterRemote->SetMouseQuery([] { return FollowedMouse(); });
            SDL_AddEventWatch(FollowMotion, nullptr);
            RunLive(RangePicturesBiathlon::NAME, RANGE_PICTURES_FRAMES, RANGE_PICTURES_FRAME_TIME);
        },
        testing::ExitedWithCode(RANGE_PICTURES_OVER),
        "range pictures: targets found yes; hit yes, the target dark before yes, light after yes; miss yes, a "
        "mark made yes, standing out from the backstop yes\n");
}

}  // namespace
