/*
 * Runs a flock each update while the prop is at near detail. All pairwise distances are measured
 * once. Each bird is then steered against that snapshot, the animations advance, a few birds start
 * flapping, and the bounding sphere is set. The birds are owned raw pointers in boids. ResetGroup
 * rebuilds them after every read of the settings. The distance table is n by n, indexed as i +
 * j·n, and symmetric.
 */
#include "Game/GameElements/BoidGroup.h"

#include "Game/GameElements/Boid.h"
#include "Game/World/World.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/FogHorizon.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Technique.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Random.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this squared length a bird's right vector tells no heading: it flies straight up or
// down.
constexpr float MIN_RIGHT_SQUARED = 1e-12f;

} // namespace

BoidGroup::BoidGroup() {
    // The animation's default is set in the header.
    modelName = DEFAULT_MODEL;
}

BoidGroup::~BoidGroup() {
    DeleteBoids();
}

void BoidGroup::DeleteBoids() {
    // The group owns its birds and deletes each one here.
    for (Boid* boid : boids) {
        delete boid;
    }
    boids.clear();
}

void BoidGroup::ResetGroup() {
    // The count is clamped before the table is sized from it: 300 becomes 256 and −5 becomes 0.
    if (count < 0 || count > MAX_COUNT) {
        Warning("Bird flock of <%s>: count %d is outside 0 ... %d; the flock keeps %d birds\n", source.c_str(), count,
                MAX_COUNT, Math::Clamp(count, 0, MAX_COUNT));
        count = Math::Clamp(count, 0, MAX_COUNT);
    }
    // Sized to count squared; MeasureDistances refills it every step.
    distanceList.assign(size_t(count) * size_t(count), 0.0f);
    DeleteBoids();
    // Restarts the phase of the periodic pull.
    totalTime = 0.0f;
    const float r = float(radius);
    for (int i = 0; i < count; ++i) {
        Boid* const boid = new Boid(modelName, animationName);
        boids.push_back(boid);
        // For a unit draw u, x is 2·r·u − r: a radius of 20 and u of 0.75 give 10. The height is
        // also scaled by START_HEIGHT_FACTOR.
        const float x = 2.0f * (r * Random::Unit()) - r;
        const float y = (2.0f * (r * Random::Unit()) - r) * START_HEIGHT_FACTOR;
        const float z = 2.0f * (r * Random::Unit()) - r;
        boid->SetPosition(GetPosition() + Vector3(x, y, z));
        const float yaw = Math::PI * Random::Unit();
        const float pitch = Random::Unit() - 0.5f;
        const float roll = Math::PI * Random::Unit();
        boid->SetRotation(Matrix3::CreateRotation(yaw, pitch, roll));
        // The bird starts flying along its random look direction.
        boid->velocity = boid->GetMatrix().GetRotation().GetLookVector();
        // One t blends all three channels: t 0.5 gives the midpoint of fromColor and toColor,
        // always opaque.
        const float t = Random::Unit();
        boid->color = Color(fromColor.red * (1.0f - t) + toColor.red * t, fromColor.green * (1.0f - t) + toColor.green * t,
                            fromColor.blue * (1.0f - t) + toColor.blue * t, 1.0f);
    }
}

float BoidGroup::GetDistance(int i, int j) const {
    const int n = int(boids.size());
    // Bounds come from the live flock, not from count, so any index outside it reads 0.
    if (i < 0 || j < 0 || i >= n || j >= n) {
        return 0.0f;
    }
    // The table is symmetric, so GetDistance(i, j) equals GetDistance(j, i).
    return distanceList[size_t(i) + size_t(j) * size_t(n)];
}

void BoidGroup::MeasureDistances() {
    const size_t n = boids.size();
    // Reassigned each step, so the table matches the bird count and the diagonal stays 0.
    distanceList.assign(n * n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        // Each pair is measured once, for j > i, and written to both halves.
        for (size_t j = i + 1; j < n; ++j) {
            const float d = (boids[j]->GetPosition() - boids[i]->GetPosition()).Length();
            distanceList[i + j * n] = d;
            distanceList[j + i * n] = d;
        }
    }
}

void BoidGroup::Steer(int i, float deltaTime) {
    Boid& bird = *boids[size_t(i)];
    const Vector3 p = bird.GetPosition();
    Vector3 centre = Vector3::ZERO;
    Vector3 heading = Vector3::ZERO;
    Vector3 avoid = Vector3::ZERO;
    int neighbours = 0;
    for (int j = 0; j < int(boids.size()); ++j) {
        // This includes j == i at distance 0, so whenever SWARM_RADIUS is positive a bird counts
        // itself as a neighbour.
        const float d = GetDistance(i, j);
        if (d >= SWARM_RADIUS) {
            continue;
        }
        const Boid& other = *boids[size_t(j)];
        ++neighbours;
        centre += other.GetPosition();
        heading += other.GetMatrix().GetRotation().GetLookVector();
        // The bird itself, at 0, is below MIN_AVOID_DISTANCE and is never avoided.
        if (d < COLLISION_RADIUS && d > MIN_AVOID_DISTANCE) {
            const Vector3 delta = other.GetPosition() - p;
            // heading here is the running sum over the birds visited so far. avoid becomes delta
            // minus its projection onto that sum, and the last bird that qualifies sets it.
            // Example: heading (0,0,2) and delta (1,0,3) give avoid (1,0,0).
            if (delta.DotProduct(heading) > MIN_AVOID_AHEAD) {
                avoid = delta - heading * (heading.DotProduct(delta) / heading.DotProduct(heading));
            }
        }
    }
    if (neighbours > 0) {
        centre = centre / float(neighbours);
        heading = heading / float(neighbours);
    } else {
        // A swarm radius of zero or less leaves a bird without even itself: it is its own swarm.
        centre = p;
        heading = bird.GetMatrix().GetRotation().GetLookVector();
    }
    // The pull back to the group swings between 1 − AMPLITUDE_FACTOR and 1 + AMPLITUDE_FACTOR, so
    // 0.75 to 1.25 at the default of 0.25. Adding i to the time shifts each bird's phase.
    const float wave = 1.0f + AMPLITUDE_FACTOR * std::sin(PERIOD_FACTOR * (float(i) + totalTime));
    // Away from the avoided bird, towards the swarm's centre, towards the group's position, and
    // along the swarm's heading; deltaTime then scales the sum into a change of velocity.
    const Vector3 pull = (-avoid * AVOIDANCE_FACTOR + (centre - p) * SWARM_TARGET_FACTOR) +
                         (GetPosition() - p) * (GROUP_TARGET_FACTOR * wave) + heading * SWARM_DIRECTION_FACTOR;
    Vector3 velocity = bird.velocity + pull * deltaTime;
    // The climb is clamped before the vector is normalised. Example: (0,3,4) becomes (0,1,4) with
    // a length of about 4.12, which is under MAX_SPEED and so kept.
    velocity.y = Math::Clamp(velocity.y, -MAX_Y_VELOCITY, MAX_Y_VELOCITY);
    float speed = velocity.Length();
    // A zero velocity stays zero, and the bird then keeps its axes below.
    if (speed > 0.0f) {
        velocity = velocity / speed;
    }
    const Vector3 dir = velocity;
    // Only an upper limit; a slow bird stays slow.
    speed = std::min(speed, MAX_SPEED);
    bird.velocity = dir * speed;

    // right is zero when dir is vertical or zero, which is what the check below catches.
    const Vector3 right = dir.CrossProduct(Vector3::Y_AXIS);
    const Vector3 up = right.CrossProduct(dir);
    Matrix4 placed;
    if (right.SquaredLength() > MIN_RIGHT_SQUARED) {
        placed.SetRotation(Matrix3(right.x, up.x, dir.x, right.y, up.y, dir.y, right.z, up.z, dir.z));
    } else {
        // Straight up, straight down or at rest no heading follows from the velocity, and the
        // axes would be scaled from zero into NaN, spreading to every bird that counts this
        // one to its swarm: the bird keeps the axes it has.
        placed.SetRotation(bird.GetMatrix().GetRotation());
    }
    // Moved by the velocity after it has been capped.
    const Vector3 moved = p + bird.velocity * deltaTime;
    placed.SetTranslation(moved.x, moved.y, moved.z);
    // placed is built fresh each step, so the scale has to be set again each time.
    placed.SetScale(scaleFactor, scaleFactor, scaleFactor);
    bird.SetMatrix(placed);
}

void BoidGroup::StartFlapping(int animating) {
    const int n = int(boids.size());
    // Attempts are counted, not successes. With 0 flapping and a MAX_ANIMS of 2 there are two
    // random picks, possibly the same bird; an empty flock makes none.
    while (n > 0 && animating < MAX_ANIMS) {
        Boid& picked = *boids[size_t(Random::Int(n))];
        if (!picked.IsAnimating()) {
            picked.StartAnimation();
        }
        ++animating;
    }
}

void BoidGroup::Update(float deltaTime) {
    // The prop's own update, which would keep the level of detail, is replaced by the flock's.
    if (const Camera* const camera = CameraManager::Instance()->GetActiveCamera(0)) {
        // With no active camera the level of detail stays as it was.
        UpdateLod(camera->position);
    }
    // Away from near detail the birds freeze and totalTime stops.
    if (GetLod() != LOD_NEAR) {
        return;
    }
    totalTime += deltaTime;
    // Measured before any bird moves. Birds steered later in the loop still see the earlier birds'
    // old positions in the table.
    MeasureDistances();
    int animating = 0;
    for (int i = 0; i < int(boids.size()); ++i) {
        // Counted before the new flaps start, as the number StartFlapping tops up from.
        if (boids[size_t(i)]->IsAnimating()) {
            ++animating;
        }
        Steer(i, deltaTime);
    }
    for (Boid* boid : boids) {
        boid->Update(deltaTime);
    }
    StartFlapping(animating);
    boundingSphere = Sphere(GetPosition(), float(radius));
}

void BoidGroup::Render() {
    if (GetLod() != LOD_NEAR) {
        return;
    }
    TechniqueManager* const techniques = TechniqueManager::Instance();
    RenderStatesBuffer outer;
    Technique* const technique = techniques->GetTechnique(techniqueType);
    // With no technique the pass count is 0, so nothing is drawn, but Begin and End still pair up.
    const int passes = techniqueType != TechniqueManager::TT_NONE && technique != nullptr ? technique->GetPassCount() : 0;
    techniques->Begin(techniqueType, &outer, &techniqueParameters);
    // Fetched once for all passes and birds.
    const FogHorizon horizon = World::Instance()->ActiveFogHorizon();
    for (int pass = 0; pass < passes; ++pass) {
        RenderStatesBuffer passStates;
        techniques->Pass(pass, &passStates);
        for (Boid* boid : boids) {
            if (boid->HiddenBy(horizon)) {
                continue;
            }
            // A buffer per bird: one buffer for the whole pass would keep every bird's change
            // on the render-state stack, which a large flock overflows.
            RenderStatesBuffer tint;
            // Each bird's colour goes in as the combiner constant for its own draw.
            tint.Set(RenderStates::COMBINER_CONSTANT, boid->color, 0);
            boid->Render();
            tint.Reset();
        }
        passStates.Reset();
    }
    techniques->End();
    outer.Reset();
}

void BoidGroup::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    Prop::Serialize(serializer, name);
    // Read into a local and set back through SetPosition after the section, so reading and writing
    // use the same key.
    Vector3 where = GetPosition();
    serializer->Update("Count", &count);
    serializer->Hint("filename", "");
    serializer->Update("Model", modelName);
    serializer->Hint("filename", "");
    serializer->Update("Animation", animationName);
    serializer->Update("Position", &where);
    serializer->Update("FromColor", &fromColor);
    serializer->Update("ToColor", &toColor);
    serializer->Update("Radius", &radius);
    serializer->Update("MAX_SPEED", &MAX_SPEED);
    serializer->Update("SWARM_RADIUS", &SWARM_RADIUS);
    serializer->Update("GROUP_TARGET_FACTOR", &GROUP_TARGET_FACTOR);
    serializer->Update("SWARM_TARGET_FACTOR", &SWARM_TARGET_FACTOR);
    serializer->Update("SWARM_DIRECTION_FACTOR", &SWARM_DIRECTION_FACTOR);
    serializer->Update("COLLISION_RADIUS", &COLLISION_RADIUS);
    serializer->Update("AVOIDANCE_FACTOR", &AVOIDANCE_FACTOR);
    serializer->Update("MAX_Y_VELOCITY", &MAX_Y_VELOCITY);
    serializer->Update("MAX_ANIMS", &MAX_ANIMS);
    serializer->Update("PERIOD_FACTOR", &PERIOD_FACTOR);
    serializer->Update("AMPLITUDE_FACTOR", &AMPLITUDE_FACTOR);
    serializer->Update("Bird Scale Factor", &scaleFactor);
    TechniqueManager::Instance()->Update(serializer, &techniqueType, &techniqueParameters);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        // Kept so that the warnings here and in ResetGroup name the file.
        source = serializer->GetSourceName();
        // Every step makes as many attempts to start a flap as this allows: a huge number
        // from a file would stall the frame.
        if (MAX_ANIMS < 0 || MAX_ANIMS > MAX_COUNT) {
            Warning("Bird flock of <%s>: MAX_ANIMS %d is outside 0 ... %d\n", source.c_str(), MAX_ANIMS, MAX_COUNT);
            MAX_ANIMS = Math::Clamp(MAX_ANIMS, 0, MAX_COUNT);
        }
        // Set before ResetGroup so the new birds spawn around the position just read.
        SetPosition(where);
        // Every read replaces the whole flock with new random birds.
        ResetGroup();
    }
}
