/*
 * The demo's sled: a prop whose model blends an idle loop with left and right lean loops by a lean
 * factor that moves toward a target at a bounded rate, and that carries three particle emitters, a
 * back snow spray and two side spark sprays, placed at offsets in its own frame. Each update
 * leans, weighs the trackers, moves the prop, measures its speed from the distance it moved,
 * places the emitters and then spawns particles. A side sprays sparks only while its damage time
 * is above zero. Reading settings reloads the animations against the model as it stands after the
 * read.
 */
#include "Game/Disciplines/BobSledDemo/DemoBobSled.h"

#include "Game/Assets/AssetManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/ParticleSystem/FastParticle.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cmath>

namespace {

// Settings files place the demo's sled by its class name.
const FactoryRegister<GameElement, DemoBobSled> sledRegister(DemoBobSled::CLASS_NAME);

// Loaded in this order; the model's trackers follow it.
constexpr const char* IDLE_ANIMATION = "<CP>\\BobSledDemo\\Props\\Animations\\sled.gr2";
constexpr const char* FAST_ANIMATION = "<CP>\\BobSledDemo\\Props\\Animations\\sledFast.gr2";
constexpr const char* RIGHT_ANIMATION = "<CP>\\BobSledDemo\\Props\\Animations\\sledRight.gr2";
constexpr const char* LEFT_ANIMATION = "<CP>\\BobSledDemo\\Props\\Animations\\sledLeft.gr2";
// The tracker that runs all the time, and the two of the leans.
constexpr unsigned int IDLE_TRACKER = 1;
constexpr unsigned int LEFT_TRACKER = 2;
constexpr unsigned int RIGHT_TRACKER = 3;
// The back spray: flakes forward with the sled on the line, backwards and faster off it.
constexpr float SNOW_BACKWARDS = 3.5f;

// The sled owns the three systems it makes here and deletes them in its destructor.
FastParticleSystem* NewSpray(RenderObject* parent) {
    FastParticleSystem* const system = new FastParticleSystem();
    system->parent = parent;
    return system;
}

void StartLooping(AnimationTracker* tracker, float speed) {
    tracker->SetLoopCount(0);
    tracker->SetSpeed(speed);
    tracker->Start(0.0f);
}

}  // namespace

DemoBobSled::DemoBobSled()
    : particleSystem(NewSpray(this)), leftParticleSystem(NewSpray(this)), rightParticleSystem(NewSpray(this)) {}

DemoBobSled::~DemoBobSled() {
    delete particleSystem;
    delete leftParticleSystem;
    delete rightParticleSystem;
}

void DemoBobSled::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(SECTION_NAME, name);
    Prop::Serialize(serializer, name);
    serializer->Hint("popup", "");
    serializer->Update("ParticleSystem", particleSystem);
    serializer->Update("BackOffset", &backOffset);
    serializer->Hint("popup", "");
    serializer->Update("LeftParticleSystem", leftParticleSystem);
    serializer->Update("LeftOffset", &leftOffset);
    serializer->Hint("popup", "");
    serializer->Update("RightParticleSystem", rightParticleSystem);
    serializer->Update("RightOffset", &rightOffset);
    serializer->SectionEnd();
    // The old animation pointers are dropped first, because the read may have brought a different
    // model.
    if (serializer->IsReading()) {
        DestroyAnimations();
        LoadAnimations();
    }
}

void DemoBobSled::LoadAnimations() {
    // Without a model the four animation pointers stay null and no tracker is touched.
    if (model == nullptr) {
        return;
    }
    animation = AssetManager::LoadGrannyAnimation(IDLE_ANIMATION, model, nullptr);
    animationFast = AssetManager::LoadGrannyAnimation(FAST_ANIMATION, model, nullptr);
    animationLeanRight = AssetManager::LoadGrannyAnimation(RIGHT_ANIMATION, model, nullptr);
    animationLeanLeft = AssetManager::LoadGrannyAnimation(LEFT_ANIMATION, model, nullptr);
    AnimationTracker* const idle = model->GetAnimationTracker(IDLE_TRACKER);
    // An idle loop that is already running is left as it is, so a reload does not restart it.
    if (idle != nullptr && !idle->IsActive()) {
        idle->SetWeight(1.0f);
        StartLooping(idle, IDLE_ANIMATION_SPEED);
    }
}

// The scene owns the loaded animations; the sled only forgets them.
void DemoBobSled::DestroyAnimations() {
    // The pointers are only cleared, never freed.
    animation = nullptr;
    animationFast = nullptr;
    animationLeanLeft = nullptr;
    animationLeanRight = nullptr;
}

void DemoBobSled::Reset() {
    Prop::Reset();
    speed = 0.0f;
    // Setting lastPos to the current position keeps the first speed measurement after a reset from
    // counting the jump to the start as motion.
    lastPos = GetPosition();
}

void DemoBobSled::Update(float deltaTime) {
    // The order matters: the lean is stepped before the weights read it, and the prop moves before
    // the speed and the emitter places are taken from its new position.
    Lean(deltaTime);
    WeighTrackers();
    Prop::Update(deltaTime);
    MeasureSpeed(deltaTime);
    PlaceEmitters(deltaTime);
    leftDamageTime -= deltaTime;
    Spray(leftParticleSystem, leftEmissionRateTimer, SPARK_INTERVAL, leftDamageTime > 0.0f ? deltaTime : 0.0f,
          -speed * SPARK_SPEED);
    rightDamageTime -= deltaTime;
    Spray(rightParticleSystem, rightEmissionRateTimer, SPARK_INTERVAL, rightDamageTime > 0.0f ? deltaTime : 0.0f,
          -speed * SPARK_SPEED);
    // The factor is speed times one minus 3.5 times the missing share: with flakeEmissionFactor 1
    // it is +speed (flakes go forward), with 0 it is -2.5 times speed; at speed 10 that is 10
    // against -25.
    Spray(particleSystem, snowFlakesTimer, SNOW_INTERVAL, deltaTime,
          -speed * (SNOW_BACKWARDS * (1.0f - flakeEmissionFactor) - 1.0f));
}

void DemoBobSled::Lean(float deltaTime) {
    const float most = LEAN_RATE * deltaTime;
    // The lean moves at most LEAN_RATE times deltaTime per update and stops on the target without
    // overshooting it.
    leanFactor += std::clamp(targetLean - leanFactor, -most, most);
}

void DemoBobSled::WeighTrackers() {
    if (model == nullptr) {
        return;
    }
    AnimationTracker* const idle = model->GetAnimationTracker(IDLE_TRACKER);
    AnimationTracker* const left = model->GetAnimationTracker(LEFT_TRACKER);
    AnimationTracker* const right = model->GetAnimationTracker(RIGHT_TRACKER);
    if (idle != nullptr) {
        // For a lean in -1..1 the three weights add up to 1; a lean of -0.4 gives idle 0.6, left
        // 0.4 and right 0.
        idle->SetWeight(1.0f - std::fabs(leanFactor));
    }
    for (AnimationTracker* const tracker : {left, right}) {
        if (tracker == nullptr) {
            continue;
        }
        tracker->SetWeight(tracker == left ? std::max(0.0f, -leanFactor) : std::max(0.0f, leanFactor));
        if (!tracker->IsActive()) {
            StartLooping(tracker, 1.0f);
        }
    }
}

void DemoBobSled::MeasureSpeed(float deltaTime) {
    const Vector3 position = GetPosition();
    // A move under about 0.0316 units, or a zero time step, keeps the last speed and avoids a
    // division by zero.
    if ((lastPos - position).SquaredLength() > 0.001f && deltaTime != 0.0f) {
        speed = (lastPos - position).Length() / deltaTime;
    }
    lastPos = position;
}

void DemoBobSled::PlaceEmitters(float deltaTime) {
    const Matrix4& placed = GetMatrix();
    // The offsets are in the sled's frame and follow its matrix.
    particleSystem->position = placed * backOffset;
    leftParticleSystem->position = placed * leftOffset;
    rightParticleSystem->position = placed * rightOffset;
    particleSystem->Update(deltaTime);
    leftParticleSystem->Update(deltaTime);
    rightParticleSystem->Update(deltaTime);
}

void DemoBobSled::Spray(FastParticleSystem* system, float& timer, float interval, float deltaTime, float factor) {
    timer += deltaTime;
    // One particle is spawned per whole interval that has passed, and the rest of the time is
    // kept: with an interval of 0.1 and a timer of 0.25, two spawn and 0.05 remains. A particle
    // the system cannot create still uses up its interval.
    while (timer > interval) {
        timer -= interval;
        FastParticle* const particle = system->CreateParticle();
        if (particle == nullptr) {
            continue;
        }
        particle->velocityX *= factor;
        particle->velocityY *= factor;
        particle->velocityZ *= factor;
    }
}

void DemoBobSled::Render() {
    const float kept = scale;
    // The scale is raised only for drawing and is put back afterwards, so the prop's own scale
    // stays unchanged.
    scale = kept * DRAW_SCALE;
    Prop::Render();
    scale = kept;
}

void DemoBobSled::FillTransparentObjects(std::vector<RenderAble*>& objects) {
    // Only the emitters go on the transparent list; the model itself is drawn in Render.
    objects.push_back(particleSystem);
    objects.push_back(leftParticleSystem);
    objects.push_back(rightParticleSystem);
}
