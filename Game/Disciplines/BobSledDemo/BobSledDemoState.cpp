/*
 * Runs a stand-alone bobsled demo. The state owns a sled, an ideal-line prop and two splines, the
 * track and the ideal line, and updates and draws them itself; steering comes from buttons or a
 * balance board. OnUpdate reads the board, handles the restart and menu keys, and advances the
 * race through DoStep. DoStep moves the sled along the track by covered distance, applies
 * steering, the ideal-line bonus and obstacle losses, then poses the sled on the ice or recovers
 * it after a crash. A finish adds the race time to a sorted ranking seeded with preset times, and
 * Render2d draws timer, speed and results from ScreenLines.
 */
#include "Game/Disciplines/BobSledDemo/BobSledDemoState.h"

#include "Game/Disciplines/BobSledDemo/DemoBobSled.h"
#include "Game/Disciplines/BobSledDemo/DemoBobSledCameraController.h"
#include "Game/Disciplines/Bobsledding/BobsledTrack.h"
#include "Game/Disciplines/Bobsledding/BobsleddingCharacterController.h"
#include "Game/Disciplines/Bobsledding/BobsleddingState.h"
#include "Game/GameElements/Prop.h"
#include "Game/VisualFx/ImageSpaceParameters.h"
#include "Game/VisualFx/TrailFx.h"
#include "Game/VisualFx/VisualFxImageSpace.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/GameElements/EditableSpline.h"
#include "Library/GameElements/EditableSplineElement.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Camera/PerspectiveController.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/BalanceBoardInput.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Main/MainProgram.h"
#include "Library/Math/Matrix3.h"
#include "Library/Text/TextDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The configuration starts the demo by its class name.
const FactoryRegister<GameState, BobSledDemoState> stateRegister(BobSledDemoState::CLASS_NAME);

// Limit on either side for the steering angle rotAngle.
constexpr float HALF_PI = 1.57079632679f;
// Degrees-to-radians factor for the field of view.
constexpr float DEGREES = 3.14159265358979f / 180.0f;
constexpr const char* CAMERA_NAME = "BobSledCamera";
constexpr const char* CAMERA_ID = "Camera";
constexpr const char* SHADOW_TEXTURE = "<CP>\\BobSledDemo\\Level\\<TP>\\blobShadow.tga";
// Rumble played on a crash, only while no balance board is active.
constexpr const char* CRASH_RUMBLE = "BobsledCrash";
constexpr const char* FONT = "normal";
constexpr const char* LINE_COLOUR = "color";
// Half width and half length of the blob shadow under the sled.
constexpr float SHADOW_HALF_WIDTH = 0.28f;
constexpr float SHADOW_HALF_LENGTH = 0.7f;
constexpr float LINE_ALPHA = 0.75f;
// The screen's texts are drawn with a black copy one pixel below and right.
constexpr float SHADOW_OFFSET = 1.0f;
// Indexed by the player's rank; ranks past the first SHOWN_RANKS get no line.
constexpr const char* RANK_LINES[BobSledDemoState::SHOWN_RANKS] = {"You ranked first!", "You ranked second!",
                                                                   "You ranked third!"};

// The state updates and draws its own elements.
constexpr auto DRIVEN_STATUS =
    static_cast<GameElement::StatusFlag>(GameElement::STATUS_NO_UPDATE | GameElement::STATUS_NO_RENDER);

// A null element gives a null spline, which every caller checks.
const EditableSpline* SplineOf(const EditableSplineElement* element) {
    return element != nullptr ? element->GetSpline() : nullptr;
}

// A board weight of 0 is taken as 1 before it divides.
float Weight(float weight) { return weight == 0.0f ? 1.0f : weight; }

// Rounds down: 125.3 s gives 2 minutes.
int Minutes(float time) { return static_cast<int>(std::floor(time / 60.0f)); }

}  // namespace

// The ranking starts with the preset times and keeps every finished run across restarts.
BobSledDemoState::BobSledDemoState() : rankings(std::begin(PRESET_TIMES), std::end(PRESET_TIMES)) {}

BobSledDemoState::~BobSledDemoState() { rankings.clear(); }

bool BobSledDemoState::OnMessage(int message, void* data) { return DisciplineState::OnMessage(message, data); }

bool BobSledDemoState::OnInit() {
    // The cast comes first, since the camera controller is built from the sled and both splines.
    InitCast();
    InitCamera();
    light = new Light();
    light->Enable(true);
    blobShadow.Load(SHADOW_TEXTURE);
    trailFx = new TrailFx(TrailFx::TRAILTYPE_SKI, false);
    // Built as a ski trail, then switched to the sled type.
    trailFx->SetTrailType(TrailFx::TRAILTYPE_SLED);
    if (disciplineCast != nullptr) {
        const char* const path = disciplineCast->GetPath().c_str();
        CastManager::Instance()->LoadSettings(disciplineCast, path != nullptr ? path : "");
    }
    if (ImageSpaceParameters* const image = VisualFxImageSpace::Instance()->params; image != nullptr) {
        // The blur starts at START_BLUR with its mask centred at half size; UpdateMotionBlur later
        // moves the mask onto the sled.
        image->SetMotionBlurIntensity(START_BLUR, 0.0f);
        if (image->local != nullptr) {
            image->local->useMotionBlurMask = true;
        }
        image->SetMotionBlurMaskPosition(Vector2(0.5f, 0.5f));
        image->SetMotionBlurMaskSize(0.5f);
    }
    ResetRace();
    return true;
}

void BobSledDemoState::InitCast() {
    sled = new DemoBobSled();
    idealLineProp = new Prop();
    raceTrack = new EditableSplineElement();
    idealLine = new EditableSplineElement();
    for (GameElement* const element : {static_cast<GameElement*>(sled), static_cast<GameElement*>(idealLineProp),
                                       static_cast<GameElement*>(raceTrack), static_cast<GameElement*>(idealLine)}) {
        // The engine neither updates nor draws these; OnUpdate and Render drive them.
        element->SetStatus(DRIVEN_STATUS, true);
    }
    if (disciplineCast != nullptr) {
        disciplineCast->AddMember(sled, "DemoBobSled", false, false);
        disciplineCast->AddMember(idealLineProp, "IdealLineProp", false, false);
        disciplineCast->AddMember(raceTrack, "RaceTrack", false, false);
        disciplineCast->AddMember(idealLine, "IdealLine", false, false);
    }
}

void BobSledDemoState::InitCamera() {
    cameraController = new DemoBobSledCameraController(sled, raceTrack, idealLine);
    camera = new Camera();
    camera->SetName(CAMERA_NAME);
    camera->SetProjectionController(perspectiveController);
    camera->SetViewController(cameraController);
    CameraManager* const cameras = CameraManager::Instance();
    cameras->AddCamera(camera, CAMERA_ID, 0);
    cameras->SetActiveCamera(camera, false, 0.0f, 0);
}

bool BobSledDemoState::Exit() {
    blobShadow.Release();
    delete light;
    light = nullptr;
    if (disciplineCast != nullptr) {
        // Members leave the cast before deletion, so the cast keeps no deleted pointers.
        for (Object* const member : {static_cast<Object*>(sled), static_cast<Object*>(raceTrack),
                                     static_cast<Object*>(idealLine), static_cast<Object*>(idealLineProp)}) {
            disciplineCast->RemoveMember(member);
        }
    }
    delete sled;
    sled = nullptr;
    delete raceTrack;
    raceTrack = nullptr;
    delete idealLine;
    idealLine = nullptr;
    delete idealLineProp;
    idealLineProp = nullptr;
    // The camera leaves the manager before it is deleted; the base Exit runs last.
    if (camera != nullptr) {
        CameraManager::Instance()->RemoveCamera(camera, 0);
    }
    delete camera;
    camera = nullptr;
    delete cameraController;
    cameraController = nullptr;
    delete trailFx;
    trailFx = nullptr;
    return DisciplineState::Exit();
}

void BobSledDemoState::ResetRace() {
    // The race counts as started at once, but doWaitForStart holds the sled until the start
    // button.
    raceStarted = true;
    raceEnded = false;
    raceProgress = 0.0f;
    coveredDistance = 0.0f;
    if (trailFx != nullptr) {
        trailFx->Reset();
    }
    const EditableSpline* const track = SplineOf(raceTrack);
    // The sled is placed at the track's start and turned along its tangent; a track of fewer than
    // two nodes leaves it where it is.
    if (sled != nullptr && track != nullptr && track->GetNodeCount() >= 2) {
        Vector3 tangent;
        const Vector3 start = track->GetPosition(0.0f, &tangent);
        sled->SetMatrix(BobsleddingState::RotationFromVector(tangent, 0.0f) * Matrix4::CreateTranslation(start));
    }
    if (cameraController != nullptr) {
        cameraController->ResetCamera();
        cameraController->raceOver = false;
    }
    raceTime = 0.0f;
    currentSpeed = START_SPEED;
    doWaitForStart = true;
}

// Reads player 0 only; any nonzero value counts as pressed.
bool BobSledDemoState::ReadAction(int action) { return InputController::Instance()->ReadInput(action, 0) != 0.0f; }

void BobSledDemoState::UpdateBalanceBoard() {
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    // Without a connected, calibrated board the last lean and weight values stay.
    if (!board->IsConnected() || !board->IsCalibrationFunctionInited()) {
        return;
    }
    board->ReadStatus();
    // Lean is the first two sensors' sum minus the last two's: 30+30 against 10+10 gives 40.
    balanceBoardLeanFactor = board->GetWeightValue(0) + board->GetWeightValue(1) -
                             (board->GetWeightValue(2) + board->GetWeightValue(3));
    balanceBoardWeight = board->GetWeightValue();
}

bool BobSledDemoState::OnUpdate(float deltaTime) {
    UpdateBalanceBoard();
    // A restart ends the frame at once, skipping the light, race and blur updates.
    if (ReadAction(INPUT_RESTART)) {
        ResetRace();
        return true;
    }
    if (cameraController != nullptr) {
        cameraController->SetFrontView(ReadAction(INPUT_FRONT_VIEW));
    }
    GraphicsManager::Instance()->SetActiveLight(0, light);
    if (light != nullptr) {
        light->Update(deltaTime);
    }
    if (raceStarted) {
        UpdateRace(deltaTime);
    } else if (raceEnded && sled != nullptr) {
        const EditableSpline* const line = SplineOf(idealLine);
        if (line != nullptr && line->GetNodeCount() >= 2) {
            Vector3 tangent;
            line->GetPosition(1.0f, &tangent);
            sled->SetPosition(sled->GetPosition() + tangent * (currentSpeed * deltaTime));
        }
    }
    if (ReadAction(INPUT_MENU)) {
        MainProgram::Instance()->Switch(MENU_STATE, {});
        return true;
    }
    UpdateMotionBlur();
    return true;
}

void BobSledDemoState::UpdateRace(float deltaTime) {
    // While waiting, DoStep runs once a frame without covering distance, so the sled is posed at
    // the start.
    if (doWaitForStart) {
        if (ReadAction(INPUT_START)) {
            doWaitForStart = false;
        }
        DoStep();
        return;
    }
    raceTime += deltaTime;
    // DoStep advances by the fixed BobsledTrack::STEP_TIME; timeAdd is handed to RunCarrying with
    // the frame's time.
    BobsledTrack::RunCarrying(timeAdd, deltaTime, [this](float) { DoStep(); });
    // The green value closes a share of its gap each frame: with GREEN_RATE times deltaTime at
    // 0.1, a tenth of it.
    currentGreenValue += GREEN_RATE * deltaTime * (targetGreenValue - currentGreenValue);
    if (sled != nullptr) {
        sled->flakeEmissionFactor = currentGreenValue;
        sled->speed = currentSpeed;
    }
    if (trailFx != nullptr) {
        trailFx->Update(deltaTime);
    }
    if (idealLineProp != nullptr) {
        idealLineProp->Update(deltaTime);
    }
    if (sled != nullptr) {
        sled->Update(deltaTime);
    }
}

void BobSledDemoState::UpdateMotionBlur() {
    ImageSpaceParameters* const image = VisualFxImageSpace::Instance()->params;
    Camera* const active = CameraManager::Instance()->GetActiveCamera(0);
    if (image == nullptr || active == nullptr || sled == nullptr) {
        return;
    }
    Vector2 mask;
    // The mask follows the sled's projected point BLUR_POINT_HEIGHT above it; if the projection
    // fails, the last mask position stays.
    if (BobsleddingState::ProjectToMask(active, sled->GetPosition() + Vector3(0.0f, BLUR_POINT_HEIGHT, 0.0f), mask)) {
        image->SetMotionBlurMaskPosition(mask);
    }
    const float share =
        doWaitForStart ? 0.0f : std::clamp((currentSpeed - BLUR_FROM_SPEED) / BLUR_SPEED_RANGE, 0.0f, 1.0f);
    image->SetMotionBlurIntensity(BLUR_STRENGTH * share, 0.0f);
}

void BobSledDemoState::DoStep() {
    const EditableSpline* const track = SplineOf(raceTrack);
    // A track without length gives no progress to divide by: the sled stays.
    if (sled == nullptr || !BobsledTrack::CanTravel(track)) {
        return;
    }
    const float dt = BobsledTrack::STEP_TIME;
    if (!doWaitForStart) {
        coveredDistance += currentSpeed * dt;
    }
    // Progress is the share of the track's arc length covered so far.
    raceProgress = coveredDistance / track->GetTotalArcLength();
    if (raceProgress > FINISH_PROGRESS) {
        Finish();
        return;
    }
    Vector3 tangent;
    const Vector3 centre = track->GetPosition(raceProgress, &tangent);
    const float curveAngle = BobsledTrack::CurveAngle(*track, coveredDistance, CURVE_LOOKAHEAD, tangent);
    bool steersUp = false;
    bool steersDown = false;
    Steer(steersUp, steersDown);
    const bool steering = steersUp || steersDown;
    // On a curve sharper than MIN_CURVE_ANGLE the resting angle pulls against the curve, the more
    // the faster the sled goes.
    const float resting = std::fabs(curveAngle) > MIN_CURVE_ANGLE ? -CURVE_PULL * curveAngle * currentSpeed : 0.0f;
    FollowIdealLine();
    // The ideal line changes speed before the speed is limited.
    currentSpeed = BobsledTrack::LimitSpeed(currentSpeed, FLOOR_SPEED, TOP_SPEED);
    // rotAngle eases towards the resting angle, at STEERING_RELAXATION while any steering is held
    // and FREE_RELAXATION otherwise.
    rotAngle += (steering ? STEERING_RELAXATION : FREE_RELAXATION) * dt * (resting - rotAngle);
    rotAngle = std::clamp(rotAngle, -HALF_PI, HALF_PI);
    const BobsledTrack::Surface surface = BobsledTrack::Cast(centre, tangent, rotAngle);
    // Each obstacle hit by the cast costs speed in proportion.
    currentSpeed -= OBSTACLE_SPEED_LOSS * dt * static_cast<float>(surface.obstacles);
    Vector3 position = surface.position;
    Vector3 normal = surface.normal;
    // Off the ice with no recovery angle found, the sled keeps its previous pose for this step.
    if (!surface.hitTrack && !Crash(centre, tangent, position, normal)) {
        return;
    }
    // Lean is zero when both or neither direction steers; otherwise lean over a quarter of the
    // weight, so 20 against 80 gives 1.
    sled->targetLean = steersUp == steersDown
                           ? 0.0f
                           : std::clamp(balanceBoardLeanFactor / (0.25f * Weight(balanceBoardWeight)), -1.0f, 1.0f);
    Pose(position, normal, tangent);
}

void BobSledDemoState::Finish() {
    // Only the first Finish of a run records its time; the sort puts the fastest first.
    if (raceStarted && !raceEnded) {
        rankings.push_back(raceTime);
        std::sort(rankings.begin(), rankings.end());
    }
    raceStarted = false;
    raceEnded = true;
    if (cameraController != nullptr) {
        cameraController->raceOver = true;
    }
}

void BobSledDemoState::Steer(bool& steersUp, bool& steersDown) {
    const float dt = BobsledTrack::STEP_TIME;
    BalanceBoardInput* const board = BalanceBoardInput::Instance();
    // Buttons steer only without a connected board; holding both cancels their turn but marks both
    // directions.
    if (!board->IsConnected()) {
        if (ReadAction(INPUT_STEER_UP)) {
            rotAngle += BUTTON_STEER_RATE * dt;
            steersUp = true;
        }
        if (ReadAction(INPUT_STEER_DOWN)) {
            rotAngle -= BUTTON_STEER_RATE * dt;
            steersDown = true;
        }
    }
    // The board steers only when activated and leaning past BOARD_DEADZONE.
    if (!board->IsActivated() || !(std::fabs(balanceBoardLeanFactor) > BOARD_DEADZONE)) {
        return;
    }
    // Lean is measured against half the weight. Past BOARD_STEER the rate grows by the excess;
    // within it nothing steers.
    const float s = balanceBoardLeanFactor / (0.5f * Weight(balanceBoardWeight));
    const float rate = BOARD_BASE_RATE + (std::fabs(s) - BOARD_STEER);
    if (s > BOARD_STEER) {
        rotAngle -= rate * dt;
        steersDown = true;
    } else if (s < -BOARD_STEER) {
        rotAngle += rate * dt;
        steersUp = true;
    }
}

// Near the ideal line the sled gains, far from it it loses; the line turns green under a sled
// that gains and the camera sinks towards the ice.
void BobSledDemoState::FollowIdealLine() {
    const EditableSpline* const line = SplineOf(idealLine);
    if (line == nullptr || line->GetNodeCount() < 2) {
        return;
    }
    const Vector3 at = sled->GetPosition();
    // d is the distance from the sled to the ideal line's closest point.
    const float d = (at - line->GetPosition(line->GetClosestPointOnSpline(at))).Length();
    float follow = 0.0f;
    if (d < LINE_NEAR) {
        // Close to the line the bonus falls with distance: d of 0.25 gives 0.5.
        follow = 1.0f - 2.0f * d;
    } else if (d > LINE_FAR) {
        // Far from it the penalty grows with the square: d of 1.5 gives -0.25, capped at MAX_STRAY
        // squared.
        const float stray = std::max(-(d - 1.0f), -MAX_STRAY);
        follow = -stray * stray;
    }
    // Between the two bands follow is 0, which still counts as green.
    targetGreenValue = follow >= 0.0f ? 1.0f : 0.0f;
    if (cameraController != nullptr) {
        // follow 1 gives a camera factor of 1, 0 gives 2/3.
        cameraController->idealLineFactor = (2.0f + follow) / 3.0f;
    }
    targetFov = (BASE_FOV_DEGREES + FOV_SPREAD_DEGREES * (2.0f + follow) / 3.0f) * DEGREES;
    const float dt = BobsledTrack::STEP_TIME;
    // LINE_GAIN scales a positive follow, LINE_LOSS a zero or negative one; at zero speed is
    // unchanged.
    currentSpeed += (follow > 0.0f ? LINE_GAIN : LINE_LOSS) * follow * dt;
}

// Over the wall: the remote rumbles, the side that hit sparks, and the sled is put on the
// first angle towards the bottom of the channel whose ray meets the ice; its own angle stays.
// False when no such angle is found (or the sled sits at the bottom): the pose stays.
bool BobSledDemoState::Crash(const Vector3& centre, const Vector3& tangent, Vector3& position, Vector3& normal) {
    if (!BalanceBoardInput::Instance()->IsActivated()) {
        ForceFeedback::Instance()->PlaySingularRumble(CRASH_RUMBLE, 0, false);
    }
    // The spark side follows the sign of rotAngle; an angle of exactly 0 sparks neither side.
    if (rotAngle > 0.0f) {
        sled->leftDamageTime = SPARK_TIME;
    } else if (rotAngle < 0.0f) {
        sled->rightDamageTime = SPARK_TIME;
    }
    BobsledTrack::Surface edge;
    // The lambda keeps the last cast, so edge holds the surface where the search stopped.
    const auto meetsIce = [&](float angle) {
        edge = BobsledTrack::Cast(centre, tangent, angle);
        return edge.hitTrack;
    };
    float angle = rotAngle;
    int tried = 0;
    if (!BobsledTrack::SearchEdge(rotAngle, EDGE_SEARCH_STEP, meetsIce, angle, tried)) {
        return false;
    }
    position = edge.position;
    normal = edge.normal;
    return true;
}

void BobSledDemoState::Pose(const Vector3& position, const Vector3& normal, const Vector3& tangent) {
    // A cross product with no height gives a bank of zero; ClampedAcos keeps its argument inside
    // acos's domain.
    const float bank = BobsledTrack::ClampedAcos(normal.CrossProduct(tangent).y) - HALF_PI;
    Matrix3 bankRotation;
    bankRotation.BuildRotation(tangent, bank);
    Matrix4 banked = Matrix4::IDENTITY;
    banked.SetRotation(bankRotation);
    sled->SetMatrix(BobsleddingState::RotationFromVector(tangent, 0.0f) * banked * Matrix4::CreateTranslation(position));
}

bool BobSledDemoState::Render() {
    // Nothing of the demo is drawn when the base render fails.
    if (!DisciplineState::Render()) {
        return false;
    }
    RenderShadow();
    if (trailFx != nullptr) {
        trailFx->Render();
    }
    if (idealLineProp != nullptr) {
        const float g = currentGreenValue;
        Parameters& parameters = idealLineProp->techniqueParameters;
        if (parameters.FindParameterByName(LINE_COLOUR) >= 0) {
            // Colour goes from (1, 0.5, 0.5) at g 0 to (0.5, 1, 0.5) at g 1, set only when the
            // technique already has that parameter.
            parameters.AddParameter(LINE_COLOUR, Color(1.0f - 0.5f * g, 0.5f + 0.5f * g, 0.5f, LINE_ALPHA));
        }
        idealLineProp->Render();
    }
    if (sled != nullptr) {
        sled->Render();
    }
    return true;
}

void BobSledDemoState::RenderShadow() {
    if (sled != nullptr) {
        BobsleddingCharacterController::RenderBlobShadow(blobShadow.Get(), sled->GetMatrix(),
                                                         Vector2(SHADOW_HALF_WIDTH, SHADOW_HALF_LENGTH));
    }
}

// The finished time is found by exact match; a preset with the same time gives the earlier index.
int BobSledDemoState::OwnRank() const {
    for (size_t i = 0; i < rankings.size(); ++i) {
        if (rankings[i] == raceTime) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int BobSledDemoState::ScreenLines(ScreenLine (&lines)[MAX_SCREEN_LINES]) const {
    // Result screens add at most 6 plus SHOWN_RANKS lines, and racing screens at most 3, within
    // MAX_SCREEN_LINES.
    int count = 0;
    const auto add = [&](float x, float y, float scale, bool centred, bool highlighted) -> ScreenLine& {
        ScreenLine& line = lines[count++];
        line = ScreenLine{};
        line.x = x;
        line.y = y;
        line.scale = scale;
        line.centred = centred;
        line.highlighted = highlighted;
        return line;
    };
    if (raceStarted && doWaitForStart) {
        std::snprintf(add(140.0f, 240.0f, 0.7f, false, false).text, ScreenLine::ROOM, "Press B to start!");
    }
    const float height = ScreenHeight();
    if (raceStarted) {
        const int minutes = Minutes(raceTime);
        // 125.3 s reads "02:05.30".
        std::snprintf(add(40.0f, height - 80.0f, 1.0f, false, false).text, ScreenLine::ROOM, "Time: %02d:%05.2f",
                      minutes, raceTime - 60.0f * static_cast<float>(minutes));
        std::snprintf(add(40.0f, height - 50.0f, 1.0f, false, false).text, ScreenLine::ROOM, "Speed: %.1f mph",
                      doWaitForStart ? 0.0f : currentSpeed * MPH_FACTOR);
    }
    if (!raceEnded) {
        return count;
    }
    const int own = OwnRank();
    const int minutes = Minutes(raceTime);
    std::snprintf(add(-30.0f, 130.0f, 1.0f, true, false).text, ScreenLine::ROOM, "Finish Time");
    std::snprintf(add(-30.0f, 160.0f, 1.0f, true, false).text, ScreenLine::ROOM, "%02d:%05.2f", minutes,
                  raceTime - 60.0f * static_cast<float>(minutes));
    std::snprintf(add(-30.0f, 220.0f, 1.0f, true, false).text, ScreenLine::ROOM, "Ranking");
    if (own >= 0 && own < SHOWN_RANKS) {
        std::snprintf(add(-30.0f, 100.0f, 1.0f, true, false).text, ScreenLine::ROOM, "%s", RANK_LINES[own]);
    }
    for (int i = 0; i < SHOWN_RANKS && i < static_cast<int>(rankings.size()); ++i) {
        const float time = rankings[static_cast<size_t>(i)];
        const int rankMinutes = Minutes(time);
        float seconds = time - 60.0f * static_cast<float>(rankMinutes);
        // A negative remainder is moved into the 0 to 60 range.
        if (seconds < 0.0f) {
            seconds += 60.0f;
        }
        std::snprintf(add(-40.0f, 250.0f + 30.0f * static_cast<float>(i), 1.0f, true, i == own).text,
                      ScreenLine::ROOM, "%d. %02d:%06.3f", i + 1, rankMinutes, seconds);
    }
    std::snprintf(add(-30.0f, 350.0f, 1.0f, true, false).text, ScreenLine::ROOM, "Press + to restart");
    std::snprintf(add(-30.0f, 370.0f, 1.0f, true, false).text, ScreenLine::ROOM, "Press 1 to go to menu");
    return count;
}

float BobSledDemoState::TextScale(float scale, float lineHeight) {
    // Caps the drawn height: with a line height of 40 and a limit of 30, a scale of 1 becomes
    // 0.75.
    return scale * lineHeight > CLOSEST_LINES ? CLOSEST_LINES / lineHeight : scale;
}

float BobSledDemoState::ScreenHeight() {
    const RenderTarget* const target = GraphicsManager::Instance()->GetRenderTarget();
    // Without a render target the full-screen rectangle's height is used.
    return target != nullptr ? static_cast<float>(target->GetHeight()) : Align2d::fullscreenRect.height;
}

bool BobSledDemoState::Render2d() {
    DisciplineState::Render2d();
    TextDisplay* const display = TextDisplay::Instance();
    // The style, rectangle and alignments are saved and restored, so other 2D text is unaffected.
    display->PushStyle();
    const FRect keptRect = display->displayRect;
    const TextDisplay::Alignment keptHorizontal = display->horizontalAlignment;
    const TextDisplay::Alignment keptVertical = display->verticalAlignment;
    display->SetDisplayRect(Align2d::fullscreenRect);
    display->SetFont(FONT);
    display->verticalAlignment = TextDisplay::TOP;
    display->fontStyle.hasGradient = false;
    display->fontStyle.scaleX = 1.0f;
    display->fontStyle.scaleY = 1.0f;
    // Measured at scale 1, before any line's scale is applied.
    const float lineHeight = display->GetTextHeight("");
    ScreenLine lines[MAX_SCREEN_LINES];
    const int count = ScreenLines(lines);
    for (int i = 0; i < count; ++i) {
        const ScreenLine& line = lines[i];
        display->horizontalAlignment = line.centred ? TextDisplay::CENTER : TextDisplay::LEFT;
        display->fontStyle.scaleX = TextScale(line.scale, lineHeight);
        display->fontStyle.scaleY = display->fontStyle.scaleX;
        display->fontStyle.textColor[0] = Color::BLACK;
        display->fontStyle.textColor[1] = Color::BLACK;
        // The black copy goes first, one pixel off, so the coloured text lands on top of it.
        display->Draw(line.text, line.x + SHADOW_OFFSET, line.y + SHADOW_OFFSET);
        const Color colour = line.highlighted ? Color::YELLOW : Color::WHITE;
        display->fontStyle.textColor[0] = colour;
        display->fontStyle.textColor[1] = colour;
        display->Draw(line.text, line.x, line.y);
    }
    display->horizontalAlignment = keptHorizontal;
    display->verticalAlignment = keptVertical;
    display->SetDisplayRect(keptRect);
    display->PopStyle();
    return true;
}
