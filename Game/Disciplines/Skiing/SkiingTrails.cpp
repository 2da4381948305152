/*
 * Draws the snow trail, speed lines and carving marks that a rider leaves, and picks the contact
 * (skis, board, sled, tube or none) from the discipline and competition. Update runs once a frame:
 * it builds a frame whose lateral axis crosses the horizontal travel, samples bone-placed corners
 * into the trail, places carving edges, and then advances the trail, carving and speed-line
 * effects. The contact decides which sampler runs and which edge shapes are used, both for normal
 * carving and for the two boost edges. Reset clears the trail and carving between runs, AddToCast
 * registers the three owned effects, and missingBoneReported makes a missing bone warn only once
 * per object.
 */
#include "Game/Disciplines/Skiing/SkiingTrails.h"

#include "Game/Disciplines/Skiing/Characters/SkiingBaseCharacter.h"
#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/VisualFx/CarvingFx.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Library/Debug/Debug.h"
#include "Library/Main/Cast.h"
#include "Library/Math/Math.h"

#include <cmath>

namespace {

using State = SkiingBaseCharacter::State;

// True when the character's state is any of the listed states.
bool InState(const SkiingBaseCharacter& character, std::initializer_list<State> states) {
    for (const State state : states) {
        if (character.state == state) {
            return true;
        }
    }
    return false;
}

// Skis and board leave a trail from the start on and while landing.
bool SkisOnSnow(const SkiingCharacterController& controller, const SkiingBaseCharacter& character) {
    return !controller.isJumping &&
           InState(character, {SkiingBaseCharacter::STATE_START, SkiingBaseCharacter::STATE_DRIVE,
                               SkiingBaseCharacter::STATE_LANDING});
}

// A sled or tube that is landing leaves none.
bool RunnersOnSnow(const SkiingCharacterController& controller, const SkiingBaseCharacter& character) {
    return !controller.isJumping &&
           InState(character, {SkiingBaseCharacter::STATE_START, SkiingBaseCharacter::STATE_DRIVE});
}

// A carving mark needs the rider riding or landing; the board also carves at the start.
bool Carves(SkiingTrails::Contact contact, const SkiingCharacterController& controller,
            const SkiingBaseCharacter& character) {
    // The board follows the ski rule, which also counts the start state.
    if (contact == SkiingTrails::CONTACT_BOARD) {
        return SkisOnSnow(controller, character);
    }
    return !controller.isJumping &&
           InState(character, {SkiingBaseCharacter::STATE_DRIVE, SkiingBaseCharacter::STATE_LANDING});
}

// Trails are either fully drawn or not drawn at all.
float Alpha(bool on) { return on ? 1.0f : 0.0f; }

// The mark's strength: none upright, full at full lean from half speed on.
float CarveAlpha(float speedFactor, float lean) {
    // The lean is expected as a magnitude. Speed factor 0.25 and lean 0.5 give 0.5 × 0.125 =
    // 0.0625; speed factor 0.6 and lean 1 give 1. The cube keeps slight leans faint.
    return Math::Clamp(2.0f * speedFactor, 0.0f, 1.0f) * lean * lean * lean;
}

// The direction of d in a frame: d turned by the frame's rotation, normalised.
Vector3 FrameDirection(const Matrix4& frame, const Vector3& d) {
    // Taking away the frame's translation leaves only the rotated vector.
    Vector3 direction = frame * d - frame.GetTranslation();
    direction.Normalize();
    return direction;
}

}  // namespace

// The trailFx initializer reads contact, so contact must stay declared before trailFx in the
// class.
SkiingTrails::SkiingTrails(DisciplineType discipline, CompetitionType competition)
    : contact(ContactOf(discipline, competition)),
      trailFx(std::make_unique<TrailFx>(TrailTypeOf(discipline, competition), contact == CONTACT_SKIS)),
      speedLine(std::make_unique<SpeedLine>()),
      carvingFx(std::make_unique<CarvingFx>()) {}

SkiingTrails::~SkiingTrails() = default;

// Sledding that is neither the obstacle race nor the toboggan gets no contact; every discipline
// other than snowboarding and sledding counts as skis.
SkiingTrails::Contact SkiingTrails::ContactOf(DisciplineType discipline, CompetitionType competition) {
    switch (discipline) {
    case DISCIPLINE_SNOWBOARDING:
        return CONTACT_BOARD;
    case DISCIPLINE_SLEDDING:
        if (competition == SLEDDING_OBSTACLE_RACE) {
            return CONTACT_SLED;
        }
        return competition == SLEDDING_TOBOGGAN ? CONTACT_TUBE : CONTACT_NONE;
    default:
        return CONTACT_SKIS;
    }
}

// A sled contact and no contact both get the sled trail type.
TrailFx::TrailType SkiingTrails::TrailTypeOf(DisciplineType discipline, CompetitionType competition) {
    switch (ContactOf(discipline, competition)) {
    case CONTACT_BOARD:
        return TrailFx::TRAILTYPE_BOARD;
    case CONTACT_TUBE:
        return TrailFx::TRAILTYPE_TUBE;
    case CONTACT_SKIS:
        return TrailFx::TRAILTYPE_SKI;
    default:
        return TrailFx::TRAILTYPE_SLED;
    }
}

void SkiingTrails::AddToCast(Cast& cast) {
    cast.AddMember(trailFx.get(), "TrailFx", false, false);
    cast.AddMember(speedLine.get(), "SpeedLine", false, false);
    cast.AddMember(carvingFx.get(), "CarvingFx", false, false);
}

void SkiingTrails::FillTransparentObjects(std::vector<RenderAble*>& objects) {
    trailFx->FillTransparentObjects(objects);
}

void SkiingTrails::Reset() {
    trailFx->Reset();
    carvingFx->Reset();
}

void SkiingTrails::RenderTrail() {
    trailFx->Render();
}

void SkiingTrails::RenderSpeedLinesAndCarving() {
    speedLine->Render();
    carvingFx->Render();
}

// ---- the frame ----

void SkiingTrails::Update(float deltaTime, const SkiingCharacterController& controller, bool touchesInvisibleWall) {
    // Sampling and carving need the character; without one, only the effects advance.
    const SkiingBaseCharacter* const character = controller.character;
    // Only horizontal motion sets the trail's frame, so a vertical drop does not tilt the lateral
    // axis.
    Vector3 travel(controller.velocity.x, 0.0f, controller.velocity.z);
    travel.Normalize();
    // Across the travel towards the rider's right, so that the left ski lies on the low
    // side and the skis overlap once the left one's high corner passes the right one's low
    // corner. The forward-vector frame's own x axis points to the left, which would count
    // skis apart as overlapping.
    const Frame frame{&controller, character, -Math::MatrixFromForwardVector(travel).GetRightVector()};
    if (character != nullptr) {
        switch (contact) {
        case CONTACT_SKIS:
            SampleSkis(frame);
            break;
        case CONTACT_BOARD:
            SampleBoard(frame);
            break;
        case CONTACT_SLED:
            SampleSled(frame);
            break;
        case CONTACT_TUBE:
            SampleTube(frame);
            break;
        default:
            break;
        }
        Carve(frame);
    }
    carvingFx->Update(deltaTime);

    // The heading is -Z turned about Y by the controller's rotation angle.
    Vector3 heading(0.0f, 0.0f, -1.0f);
    heading.RotateY(controller.rotationAngle);
    heading.Normalize();
    // Touching an invisible wall feeds zero speed to the trail particles.
    trailFx->UpdateParticleData(heading, controller.velocity, touchesInvisibleWall ? 0.0f : controller.GetSpeed());
    trailFx->SetMatrix(controller.GetMatrix());
    trailFx->isJumping = controller.isJumping;
    trailFx->isCrashing = character != nullptr && character->state == SkiingBaseCharacter::STATE_CRASH;
    trailFx->Update(deltaTime);

    UpdateSpeedLines(deltaTime, frame);
}

void SkiingTrails::UpdateSpeedLines(float deltaTime, const Frame& frame) {
    if (frame.character != nullptr) {
        // Speed lines look at the centre bone and scale with the controller's speed.
        speedLine->UpdateAtLookPosition(BoneMatrix(frame, CENTRE_BONE).GetTranslation());
    }
    speedLine->speed = SPEED_LINE_SPEED_SCALE * frame.controller->GetSpeed();
    speedLine->Update(deltaTime);
}

// ---- the trail ----

void SkiingTrails::SampleSkis(const Frame& frame) {
    // Trails 0 and 1 are the separate skis and trail 2 spans both; onSnow and merged choose which
    // of them is visible. For example, if the left ski's highest corner is 0.1 to the right and
    // the right ski's lowest corner is 0.05, the overlap is 0.05 and the skis merge only if that
    // exceeds MERGE_OVERLAP.
    const Corners right = RectangleCorners(frame, RIGHT_TOES_BONE);
    const Corners left = RectangleCorners(frame, LEFT_TOES_BONE);
    const bool merged = Lateral(frame, left.maxX) - Lateral(frame, right.minX) > MERGE_OVERLAP;
    const bool onSnow = SkisOnSnow(*frame.controller, *frame.character);
    const float separate = Alpha(onSnow && !merged);
    trailFx->UpdateTrailData(0, right.minX, right.maxX, separate);
    trailFx->UpdateTrailData(1, left.minX, left.maxX, separate);
    // From the left ski's outermost corner on one side to the right ski's on the other.
    trailFx->UpdateTrailData(2, left.minX, right.maxX, Alpha(onSnow && merged));
    trailFx->mergeTrail = merged;
}

void SkiingTrails::SampleBoard(const Frame& frame) {
    const Corners board = RectangleCorners(frame, BOARD_BONE);
    trailFx->UpdateTrailData(0, board.minX, board.maxX, Alpha(SkisOnSnow(*frame.controller, *frame.character)));
}

void SkiingTrails::SampleSled(const Frame& frame) {
    // The offset's x and y serve as the lateral offsets of the left and right runner ends.
    const Vector3& offset = trailFx->GetTrailSettings().offset;
    const Vector3 p0 = BoneMatrix(frame, LEFT_RUNNER_END_BONE) * Vector3(offset.x, 0.0f, 0.0f);
    const Vector3 p1 = BoneMatrix(frame, RIGHT_RUNNER_END_BONE) * Vector3(offset.y, 0.0f, 0.0f);
    trailFx->UpdateTrailData(0, p0, p1, Alpha(RunnersOnSnow(*frame.controller, *frame.character)));
}

// The tube uses no bones: its trail spans size.x centred on offset.x in the rider's own frame.
void SkiingTrails::SampleTube(const Frame& frame) {
    const TrailFx::TrailSettings& settings = trailFx->GetTrailSettings();
    const Matrix4& rider = frame.controller->GetMatrix();
    const float halfWidth = 0.5f * settings.size.x;
    const Vector3 p0 = rider * Vector3(settings.offset.x - halfWidth, 0.0f, 0.0f);
    const Vector3 p1 = rider * Vector3(settings.offset.x + halfWidth, 0.0f, 0.0f);
    trailFx->UpdateTrailData(0, p0, p1, Alpha(RunnersOnSnow(*frame.controller, *frame.character)));
}

// Builds a size.x by size.y rectangle in the bone's x-z plane, shifted by offset, and returns its
// corners lying furthest left and furthest right along the lateral axis.
SkiingTrails::Corners SkiingTrails::RectangleCorners(const Frame& frame, const char* bone) {
    const TrailFx::TrailSettings& settings = trailFx->GetTrailSettings();
    const float hx = 0.5f * settings.size.x;
    const float hy = 0.5f * settings.size.y;
    const Vector3& o = settings.offset;
    const Matrix4 matrix = BoneMatrix(frame, bone);
    const Vector3 corners[4] = {matrix * Vector3(hx + o.x, o.y, hy + o.z), matrix * Vector3(hx + o.x, o.y, -hy + o.z),
                                matrix * Vector3(-hx + o.x, o.y, -hy + o.z), matrix * Vector3(-hx + o.x, o.y, hy + o.z)};
    Corners result{corners[0], corners[0]};
    float minLateral = Lateral(frame, corners[0]);
    float maxLateral = minLateral;
    // Strict comparisons: on a tie the earlier corner stays.
    for (int i = 1; i < 4; ++i) {
        const float lateral = Lateral(frame, corners[i]);
        if (lateral < minLateral) {
            minLateral = lateral;
            result.minX = corners[i];
        }
        if (lateral > maxLateral) {
            maxLateral = lateral;
            result.maxX = corners[i];
        }
    }
    return result;
}

float SkiingTrails::Lateral(const Frame& frame, const Vector3& point) {
    // Signed distance of the point from the rider along the lateral axis; positive is to the
    // rider's right.
    return (point - frame.controller->position).DotProduct(frame.lateralAxis);
}

Matrix4 SkiingTrails::BoneMatrix(const Frame& frame, const char* bone) {
    if (bone == nullptr) {
        return frame.controller->GetMatrix();
    }
    // The matrix is preset to the rider's before the lookup. The flag is never cleared, so only
    // the first missing bone of this object is reported.
    Matrix4 matrix = frame.controller->GetMatrix();
    if (!frame.character->FindBoneMatrix(bone, matrix) && !missingBoneReported) {
        Warning("SkiingTrails: the rider has no bone \"%s\"; its trail and carving follow the rider instead\n", bone);
        missingBoneReported = true;
    }
    return matrix;
}

// ---- carving ----

void SkiingTrails::Carve(const Frame& frame) {
    // No contact means no carving mark at all.
    if (contact == CONTACT_NONE) {
        return;
    }
    // Boosting draws two edges with the boost lean and shear and skips the normal mark.
    if (frame.controller->isBoosting) {
        CarveEdge first{};
        CarveEdge second{};
        BoostEdges(first, second);
        const WorldEdge a = Place(frame, first);
        const WorldEdge b = Place(frame, second);
        carvingFx->UpdateBoostFxData(a.p0, a.p1, b.p0, b.p1, a.direction, b.direction);
        return;
    }
    // The sign of the lean picks the side; its magnitude sets the edge shape and the mark's
    // strength.
    const float lean = frame.character->GetLeanFactor();
    const float size = std::fabs(lean);
    const WorldEdge edge = Place(frame, NormalEdge(lean < 0.0f, size));
    // When the rider is not carving, the edge is still passed on, with zero alpha.
    const float alpha = Carves(contact, *frame.controller, *frame.character)
                            ? CarveAlpha(frame.character->GetSpeedFactor(), size)
                            : 0.0f;
    carvingFx->UpdateFxData(edge.p0, edge.p1, edge.direction, alpha);
}

SkiingTrails::WorldEdge SkiingTrails::Place(const Frame& frame, const CarveEdge& edge) {
    const Matrix4 matrix = BoneMatrix(frame, edge.bone);
    // The end points take the full bone matrix; the direction takes only its rotation.
    return {matrix * edge.p0, matrix * edge.p1, FrameDirection(matrix, edge.direction)};
}

SkiingTrails::CarveEdge SkiingTrails::NormalEdge(bool leansLeft, float t) const {
    const float shear = carvingFx->shearFactor;
    switch (contact) {
    case CONTACT_BOARD:
        // Leaning left puts the board's edge on the -1 side, at the near lateral offset.
        return BoardEdge(leansLeft ? -1.0f : 1.0f, carvingFx->xOffset.x, t, shear);
    case CONTACT_SLED:
        return SledEdge(leansLeft, t, shear);
    case CONTACT_TUBE:
        return TubeEdge(leansLeft, t, shear);
    default:
        return SkiEdge(leansLeft, t, shear);
    }
}

void SkiingTrails::BoostEdges(CarveEdge& first, CarveEdge& second) const {
    const float t = carvingFx->boostLeaning;
    const float shear = carvingFx->shearFactorBoost;
    switch (contact) {
    case CONTACT_BOARD:
        // The second edge stands out by the far lateral offset, the first by the near one.
        first = BoardEdge(1.0f, carvingFx->xOffset.x, t, shear);
        second = BoardEdge(-1.0f, carvingFx->xOffset.y, t, shear);
        return;
    case CONTACT_SLED:
        first = SledEdge(true, t, shear);
        second = SledEdge(false, t, shear);
        return;
    case CONTACT_TUBE:
        first = TubeEdge(true, t, shear);
        second = TubeEdge(false, t, shear);
        return;
    default:
        first = SkiEdge(true, t, shear);
        second = SkiEdge(false, t, shear);
        return;
    }
}

// x moves from xOffset.x to xOffset.y as t grows, mirrored for the left ski, and the mark shortens
// by SKI_LEAN_SHORTENING times t. The direction turns from up to sideways: for the right ski, t =
// 0.5 gives (0.5, 0.5, -shear).
SkiingTrails::CarveEdge SkiingTrails::SkiEdge(bool left, float t, float shear) const {
    const float side = left ? -1.0f : 1.0f;
    const float x = Math::InterpolateCoord(side * carvingFx->xOffset.x, side * carvingFx->xOffset.y, t);
    return {left ? LEFT_TOES_BONE : RIGHT_TOES_BONE, Vector3(x, 0.0f, carvingFx->zOffset.x),
            Vector3(x, 0.0f, carvingFx->zOffset.y - SKI_LEAN_SHORTENING * t), Vector3(side * t, 1.0f - t, -shear)};
}

// For the board the offsets swap roles: zOffset values go on x and the lateral offset goes on z.
SkiingTrails::CarveEdge SkiingTrails::BoardEdge(float side, float lateral, float t, float shear) const {
    return {BOARD_BONE, Vector3(carvingFx->zOffset.x, 0.0f, side * lateral),
            Vector3(carvingFx->zOffset.y, 0.0f, side * lateral), Vector3(shear, 1.0f - t, side * t)};
}

// The left runner's edge runs from outer to inner and the right runner's from inner to outer, with
// mirrored directions.
SkiingTrails::CarveEdge SkiingTrails::SledEdge(bool left, float t, float shear) const {
    const Vector3 inner(carvingFx->xOffset.x, 0.0f, 0.0f);
    const Vector3 outer(carvingFx->xOffset.y, 0.0f, 0.0f);
    if (left) {
        return {LEFT_RUNNER_MIDDLE_BONE, outer, inner, Vector3(-shear, 1.0f - t, t)};
    }
    return {RIGHT_RUNNER_MIDDLE_BONE, inner, outer, Vector3(shear, -(1.0f - t), -t)};
}

// A null bone places the edge in the rider's frame; a negative lean puts it on the positive side.
SkiingTrails::CarveEdge SkiingTrails::TubeEdge(bool negativeLean, float t, float shear) const {
    const float side = negativeLean ? 1.0f : -1.0f;
    return {nullptr, Vector3(side * carvingFx->xOffset.x, 0.0f, carvingFx->zOffset.x),
            Vector3(side * carvingFx->xOffset.y, 0.0f, carvingFx->zOffset.y), Vector3(side * t, 1.0f - t, shear)};
}
