// The curling aim as a player at a PC sees it, in the whole program on the sample disc, drawn
// headless: in the player's aim, Left held for three seconds turns the aim all the way one way,
// then Right held for three seconds all the way the other. The keys reach the game as SDL
// delivers them (events on its queue, the keyboard's held state) through the live remote. After
// each, the picture shown is kept (curling-aim-left.png, curling-aim-right.png beside the test)
// and looked at where the arrow on the ice must lie for that aim: along the aim, from in front
// of the thrower down the sheet; and the thrower is drawn facing the aim.

#include "Game/Disciplines/Curling/CurlingCharacter.h"
#include "Game/Disciplines/Curling/CurlingCharacterController.h"
#include "Game/Disciplines/Curling/CurlingSettings.h"
#include "Game/GameElements/GroundIndicator.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector4.h"
#include "Tests/Game/Disciplines/Curling/DrawnLiveCurling.h"
#include "Tests/Support/LiveHands.h"
#include "Tests/Support/ScriptedGameRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int AIM_SEEN = 51;
constexpr float AIM_FRAME_TIME = 1.0f / 30.0f;
// Three seconds of a key held, then a few frames with nothing held before the picture is kept,
// so that the picture shown is the aim's last.
constexpr int HELD_FRAMES = 90;
constexpr int SETTLE_FRAMES = 4;
// Where along the arrow it is looked for, as shares of its length from its near end: past the
// thrower's body as the throw view sees it, over the arrow's shaft and head.
constexpr float ALONG_THE_ARROW[] = {0.3f, 0.5f, 0.7f, 0.9f};
// Of those points, an arrow seen shows at least this many, and where it is not, at most one
// point may happen to be of its colour.
constexpr int ARROW_SEEN = 3;
constexpr int ARROW_NOT_SEEN = 1;

std::unique_ptr<LiveHands> aimHands;

// The shown picture and what it showed: the aim, the mark's pivot, how far ahead of it the
// arrow begins and ends, the drawn thrower's front and the view it was all seen by.
struct AimPicture {
    GXHostImage image;
    float aim = 0.0f;
    Vector3 pivot;
    float nearEnd = 0.0f;
    float farEnd = 0.0f;
    Vector3 throwerFront;
    Matrix4 viewProjection;
};

// The stone's way: straight ahead (negative z) turned by the aim about the vertical, as
// CalcShootVelocity throws it.
Vector3 AimDirection(float aim) {
    return Quaternion(Vector3(0.0f, 1.0f, 0.0f), aim).Rotate(Vector3(0.0f, 0.0f, -1.0f));
}

// The point on the ice at that share of the arrow's length along the aim.
Vector3 AlongTheAim(const AimPicture& seen, float share) {
    return seen.pivot + AimDirection(seen.aim) * (seen.nearEnd + share * (seen.farEnd - seen.nearEnd));
}

// The orange of the arrow, over the white ice: much more red than blue.
bool ArrowColoured(const AimPicture& seen, const Vector3& point) {
    const Vector4 projected = seen.viewProjection * Vector4(point.x, point.y, point.z, 1.0f);
    if (projected.w <= 0.0f) {
        return false;
    }
    const float x = 0.5f * (1.0f + projected.x / projected.w) * static_cast<float>(seen.image.width);
    const float y = 0.5f * (1.0f - projected.y / projected.w) * static_cast<float>(seen.image.height);
    if (x < 0.0f || y < 0.0f || x >= static_cast<float>(seen.image.width) ||
        y >= static_cast<float>(seen.image.height)) {
        return false;
    }
    const size_t at = (static_cast<size_t>(y) * seen.image.width + static_cast<size_t>(x)) * 4;
    const int red = seen.image.rgba[at];
    const int blue = seen.image.rgba[at + 2];
    return red > 150 && red - blue > 90;
}

// How many of the points along that aim's arrow show it in the picture.
int ArrowPointsSeen(const AimPicture& picture, const AimPicture& aim) {
    int seen = 0;
    for (const float share : ALONG_THE_ARROW) {
        seen += ArrowColoured(picture, AlongTheAim(aim, share)) ? 1 : 0;
    }
    return seen;
}

// Whether the picture shows that aim's arrow and not the other aim's.
const char* ShowsOnlyItsArrow(const AimPicture& picture, const AimPicture& other) {
    return ArrowPointsSeen(picture, picture) >= ARROW_SEEN && ArrowPointsSeen(picture, other) <= ARROW_NOT_SEEN
               ? "yes"
               : "no";
}

// Whether the drawn thrower faces along the aim (the figures' front is their +z).
const char* FacesTheAim(const AimPicture& picture) {
    Vector3 front = picture.throwerFront;
    front.Normalize();
    return front.DotProduct(AimDirection(picture.aim)) > 0.99f ? "yes" : "no";
}

// The curling state as the event starts it, drawn: A tapped on every screen before the game,
// held through the computer's turns (they run fast), and in the player's first aim Left held,
// then Right; it reports what the two pictures show and ends the run.
class LiveAimCurling : public DrawnLiveCurling {
public:
    static constexpr const char* NAME = "LiveAimCurlingState";

    LiveAimCurling() : DrawnLiveCurling(17) {}

    bool Update(float dt) override {
        ++frame;
        const bool aiming = phase == PHASE_GAME && state == STATE_ROTATE && curlingAi != nullptr && !IsComputersTurn();
        if (aiming) {
            Aim();
        } else {
            PassTheTurn(*aimHands, frame);
        }
        return ScriptedDiscipline::Update(dt);
    }

private:
    void Aim() {
        aimHands->Hold(LiveHands::A, false);
        const int at = aimFrame++;
        aimHands->Hold(LiveHands::LEFT, at < HELD_FRAMES);
        const int rightFrom = HELD_FRAMES + SETTLE_FRAMES + 1;
        aimHands->Hold(LiveHands::RIGHT, at >= rightFrom && at < rightFrom + HELD_FRAMES);
        if (at == HELD_FRAMES + SETTLE_FRAMES) {
            Keep(left, "curling-aim-left.png");
        } else if (at == rightFrom + HELD_FRAMES + SETTLE_FRAMES) {
            Keep(right, "curling-aim-right.png");
            Report();
        }
    }

    // The picture last shown, with the aim and the view it was drawn with.
    void Keep(AimPicture& picture, const char* file) {
        picture.image = KeepShownPicture(file);
        picture.aim = characterController->rotationY;
        picture.pivot = characterController->GetPosition() + settings->arrowOffset;
        picture.nearEnd = -(directionIndicator->offset.y + 0.5f * directionIndicator->dimension.y);
        picture.farEnd = -(directionIndicator->offset.y - 0.5f * directionIndicator->dimension.y);
        picture.throwerFront = characterController->character->GetModel()->GetWorldMatrix().GetDir();
        const Camera* const view = CameraManager::Instance()->GetActiveCamera(0);
        picture.viewProjection = view->viewMatrix * view->projectionMatrix;
    }

    [[noreturn]] void Report() const {
        char report[256];
        std::snprintf(report, sizeof(report),
                      "aim: left %.2f, right %.2f; the arrow along the aim and not along the other: left %s, right "
                      "%s; the thrower faces the aim: left %s, right %s",
                      static_cast<double>(left.aim), static_cast<double>(right.aim), ShowsOnlyItsArrow(left, right),
                      ShowsOnlyItsArrow(right, left), FacesTheAim(left), FacesTheAim(right));
        EndRun(report, AIM_SEEN);
    }

    int frame = 0;
    int aimFrame = 0;
    AimPicture left;
    AimPicture right;
};

const FactoryRegister<GameState, LiveAimCurling> liveAimCurlingRegister(LiveAimCurling::NAME);

class CurlingAimLive : public ScriptedGameRun {};

// Left turns the aim to its limit on one side and Right to the other (the settings' largest
// angle); each time the arrow lies along the aim, over its length, and not where the other aim
// puts it, and the thrower faces the aim: the arrow shows where the stone will go.
TEST_F(CurlingAimLive, TheArrowOnTheIceAndTheThrowerTurnWithTheAimHeldLeftAndRight) {
    const float limit = CurlingSettings().maxShootAngle;
    char expected[256];
    std::snprintf(expected, sizeof(expected),
                  "aim: left %.2f, right %.2f; the arrow along the aim and not along the other: left yes, right yes; "
                  "the thrower faces the aim: left yes, right yes\n",
                  static_cast<double>(-limit), static_cast<double>(limit));
    EXPECT_EXIT(
        {
            aimHands = std::make_unique<LiveHands>(false);
            RunLive(LiveAimCurling::NAME, 12000, AIM_FRAME_TIME);
        },
        testing::ExitedWithCode(AIM_SEEN), expected);
}

}  // namespace
