#include "Tools/SampleDisc/SampleSlopeEffects.h"

#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/VisualFx/CarvingFx.h"
#include "Game/VisualFx/CrashStarFx.h"
#include "Game/VisualFx/SpeedLine.h"
#include "Game/VisualFx/TrailFx.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/ParticleSystem/VectorEmitterFactory.h"
#include "Tools/SampleDisc/SampleSectionText.h"
#include "Tools/Settings/TextSettingsWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::uint32_t PUFF_SIDE = 32;
constexpr std::uint32_t CARVING_WIDTH = 64;
constexpr std::uint32_t CARVING_HEIGHT = 32;

std::uint8_t SlopeEffectsByte(float value) {
    return static_cast<std::uint8_t>(255.0f * std::clamp(value, 0.0f, 1.0f) + 0.5f);
}

// A round picture of the colour given whose alpha is a function of the distance from its
// centre (0 there, 1 at the middle of an edge).
SampleTextures::Picture Round(float red, float green, float blue, float (*alpha)(float)) {
    SampleTextures::Picture picture{PUFF_SIDE, PUFF_SIDE, {}};
    const float centre = 0.5f * static_cast<float>(PUFF_SIDE);
    for (std::uint32_t y = 0; y < PUFF_SIDE; ++y) {
        for (std::uint32_t x = 0; x < PUFF_SIDE; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - centre) / centre;
            const float dy = (static_cast<float>(y) + 0.5f - centre) / centre;
            picture.rgba.insert(picture.rgba.end(), {SlopeEffectsByte(red), SlopeEffectsByte(green),
                                                     SlopeEffectsByte(blue), SlopeEffectsByte(alpha(std::hypot(dx, dy)))});
        }
    }
    return picture;
}

// Four colours of a particle system: birth, after the fade-in, before the fade-out, death.
using Colours = float[4][4];

// Snow is white on white: a faint blue shade lets the spray read against the slope.
constexpr Colours PUFF_COLOURS = {
    {0.93f, 0.96f, 1.0f, 0.0f}, {0.93f, 0.96f, 1.0f, 0.8f}, {0.9f, 0.94f, 1.0f, 0.5f}, {0.9f, 0.94f, 1.0f, 0.0f}};
// The crash's cloud hangs thinner and longer.
constexpr Colours CLOUD_COLOURS = {
    {0.9f, 0.93f, 1.0f, 0.0f}, {0.9f, 0.93f, 1.0f, 0.5f}, {0.88f, 0.91f, 0.98f, 0.35f}, {0.88f, 0.91f, 0.98f, 0.0f}};
// Lumps are solid from the start and fade only at the end.
constexpr Colours CHUNK_COLOURS = {
    {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.88f, 0.92f, 1.0f, 0.8f}, {0.88f, 0.92f, 1.0f, 0.0f}};

// What one particle system looks like: its picture and its colours.
struct SystemLook {
    const char* name;
    const char* texture;
    const Colours& colours;
};

const SystemLook LOOKS[] = {
    {"ParticleSystem", SampleSlopeEffects::PUFF_SETTING, PUFF_COLOURS},
    {"HitParticleSystem1", SampleSlopeEffects::PUFF_SETTING, PUFF_COLOURS},
    {"HitParticleSystem2", SampleSlopeEffects::CHUNK_SETTING, CHUNK_COLOURS},
    {"HitParticleSystem3", SampleSlopeEffects::PUFF_SETTING, CLOUD_COLOURS},
    {"HitParticleSystem4", SampleSlopeEffects::CHUNK_SETTING, CHUNK_COLOURS},
    {"LandParticleSystem", SampleSlopeEffects::PUFF_SETTING, PUFF_COLOURS},
    {"LeftParticleSystem0", SampleSlopeEffects::PUFF_SETTING, PUFF_COLOURS},
    {"LeftParticleSystem1", SampleSlopeEffects::CHUNK_SETTING, CHUNK_COLOURS},
    {"RightParticleSystem0", SampleSlopeEffects::PUFF_SETTING, PUFF_COLOURS},
    {"RightParticleSystem1", SampleSlopeEffects::CHUNK_SETTING, CHUNK_COLOURS},
};

// Sets the picture and the colours of a section's particle system or stars.
bool DressSection(std::string& text, const char* type, const char* name, const char* textureKey,
                  const char* texture, const Colours& colours) {
    bool dressed = SampleSectionText::Set(text, type, name, textureKey, std::string("\"") + texture + "\"");
    for (int c = 0; c < 4; ++c) {
        const float* const colour = colours[c];
        dressed = SampleSectionText::Set(text, type, name, "Color " + std::to_string(c + 1),
                                         SampleSectionText::Quad(colour[0], colour[1], colour[2], colour[3])) &&
                  dressed;
    }
    return dressed;
}

// The stars run from pale yellow through gold to orange and fade out.
constexpr Colours STAR_COLOURS = {
    {1.0f, 1.0f, 0.6f, 1.0f}, {1.0f, 0.9f, 0.3f, 1.0f}, {1.0f, 0.7f, 0.15f, 1.0f}, {1.0f, 0.5f, 0.0f, 0.0f}};

// The emitters and lives of one particle system, in the rider's frame (forward is -z).
struct Emission {
    int pool;
    float rate;
    float burstTime;
    Vector3 at;
    Vector3 atSpread;
    Vector3 velocity;
    Vector3 velocitySpread;
    float size;
    float sizeSpread;
    float growth;
    float life;
    float lifeSpread;
    float gravity;
};

void Emit(FastParticleSystem& system, const Emission& e, bool automatic) {
    system.numParticles = e.pool;
    system.autoGenerateParticles = automatic;
    system.emitterSpeed = e.rate;
    system.positionEmitterLifeTime = e.burstTime;
    system.rotatePosOS = true;
    system.rotateVelocityOS = true;
    system.positionEmitter.Set(VectorEmitterFactory::CreateBoxEmitter(e.at, e.atSpread));
    system.velocityEmitter.Set(VectorEmitterFactory::CreateBoxEmitter(e.velocity, e.velocitySpread));
    system.angleEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(0.0f, 3.1f));
    system.deltaAngleEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(0.0f, 1.5f));
    system.sizeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(e.size, e.sizeSpread));
    system.deltaSizeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(e.growth));
    system.lifeTimeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(e.life, e.lifeSpread));
    system.gravity = Vector3(0.0f, -e.gravity, 0.0f);
}

// The spray behind the rider: the rider gives each particle half its speed along the
// emitter's direction, mostly forward, so the snow lags behind it as a plume.
Emission Spray(SampleSlopeEffects::Contact contact) {
    const float width = contact == SampleSlopeEffects::TUBE ? 0.5f : 0.25f;
    return {160, 0.0f, 0.0f, {0.0f, 0.15f, 0.3f}, {width, 0.05f, 0.3f}, {0.0f, 0.45f, -1.0f}, {0.5f, 0.2f, 0.2f},
            0.35f, 0.1f, 1.2f, 0.55f, 0.15f, 6.0f};
}

// The crash: a wide burst of snow, hard lumps flying out, a slow cloud that lingers and a
// few lumps thrown high. The landing: a low ring of snow about the rider's feet.
Emission Burst(int index) {
    switch (index) {
    case 0:
        return {160, 900.0f, 0.15f, {0.0f, 0.4f, 0.0f}, {0.4f, 0.2f, 0.4f}, {0.0f, 3.0f, -2.0f}, {3.0f, 1.5f, 3.0f},
                0.5f, 0.15f, 1.2f, 0.9f, 0.3f, 6.0f};
    case 1:
        return {96, 600.0f, 0.15f, {0.0f, 0.3f, 0.0f}, {0.3f, 0.1f, 0.3f}, {0.0f, 4.0f, -3.0f}, {4.0f, 2.0f, 4.0f},
                0.1f, 0.04f, 0.0f, 0.8f, 0.2f, 12.0f};
    case 2:
        return {64, 200.0f, 0.3f, {0.0f, 0.5f, 0.0f}, {0.6f, 0.3f, 0.6f}, {0.0f, 0.6f, 0.0f}, {0.8f, 0.3f, 0.8f},
                0.8f, 0.2f, 0.8f, 1.8f, 0.4f, 0.5f};
    case 3:
        return {48, 300.0f, 0.1f, {0.0f, 0.6f, 0.0f}, {0.2f, 0.2f, 0.2f}, {0.0f, 6.0f, -1.0f}, {2.0f, 1.5f, 2.0f},
                0.12f, 0.04f, 0.0f, 1.2f, 0.2f, 12.0f};
    default:
        return {128, 800.0f, 0.12f, {0.0f, 0.1f, 0.0f}, {0.5f, 0.05f, 0.5f}, {0.0f, 1.2f, 0.0f}, {2.5f, 0.6f, 2.5f},
                0.4f, 0.1f, 1.5f, 0.7f, 0.2f, 5.0f};
    }
}

// The sideways spray of a sliding rider: puffs (0) and lumps (1) from the edges beside its
// feet. The trail steers their velocity box by the rider's slide.
Emission SideSpray(int system, float side) {
    const bool lumps = system == 1;
    return {lumps ? 96 : 128, 0.0f, 0.0f, {side * 0.3f, 0.1f, 0.0f}, {0.1f, 0.05f, 0.4f}, {}, {},
            lumps ? 0.09f : 0.3f, lumps ? 0.03f : 0.08f, lumps ? 0.0f : 1.0f, lumps ? 0.6f : 0.7f, 0.15f,
            lumps ? 10.0f : 5.0f};
}

// A pose of a side's spray: straight ahead a little snow is lifted, sliding it is thrown
// outwards (towards the rider's side), curving it fans out behind.
TrailFx::ParticleInterpolationSettings Pose(float outwards, float up, float back, float spread) {
    TrailFx::ParticleInterpolationSettings pose;
    pose.emitterSpeed = 0.0f;
    pose.gravity = Vector3(0.0f, -6.0f, 0.0f);
    pose.velocityPos = Vector3(outwards, up, back);
    pose.velocitySize = Vector3(spread, 0.5f * spread, spread);
    return pose;
}

void FillSideSpray(TrailFx& trail) {
    for (int i = 0; i < TrailFx::SPRAY_COUNT; ++i) {
        const float strength = i == 0 ? 1.0f : 1.4f;
        Emit(*trail.GetLeftSystem(i), SideSpray(i, -1.0f), false);
        Emit(*trail.GetRightSystem(i), SideSpray(i, 1.0f), false);
        // Left: "LeftRight", "LeftStraight", "LeftCurve"; right: "RightLeft", "RightStraight",
        // "RightCurve".
        trail.leftParticleSettings[i][TrailFx::POSE_FIRST] = Pose(-1.0f * strength, 2.0f * strength, 1.0f, 0.8f);
        trail.leftParticleSettings[i][TrailFx::POSE_STRAIGHT] = Pose(-0.5f, 1.0f, 0.0f, 0.4f);
        trail.leftParticleSettings[i][TrailFx::POSE_CURVE] = Pose(-4.0f * strength, 3.0f * strength, 0.5f, 1.2f);
        trail.rightParticleSettings[i][TrailFx::POSE_FIRST] = Pose(1.0f * strength, 2.0f * strength, 1.0f, 0.8f);
        trail.rightParticleSettings[i][TrailFx::POSE_STRAIGHT] = Pose(0.5f, 1.0f, 0.0f, 0.4f);
        trail.rightParticleSettings[i][TrailFx::POSE_CURVE] = Pose(4.0f * strength, 3.0f * strength, 0.5f, 1.2f);
        trail.particleCreationTimeout[i] = 0.02f;
        trail.particleCreationRate[i] = i == 0 ? 3 : 2;
        trail.particleSpeedUp[i] = 0.05f;
        trail.particleOpacityScale[i] = 0.5f;
        trail.particleOpacityMinSpeed[i] = 10.0f;
        trail.particleOpacityMaxSpeed[i] = 40.0f;
    }
}

// The track's width and where it lies in the frame it is sampled in: a foot rectangle for a
// ski, the board's rectangle, the runners' ends pushed out so the grooves of the sled's
// picture lie under them, the tube's breadth.
TrailFx::TrailSettings Track(SampleSlopeEffects::Contact contact) {
    TrailFx::TrailSettings settings;
    settings.baseAlpha = 0.85f;
    settings.depthBias = 0.01f;
    settings.trailSegmentCount = 90;
    settings.uvScaling = 1.5f;
    switch (contact) {
    case SampleSlopeEffects::SKIS:
        settings.size = Vector2(0.14f, 1.6f);
        settings.offset = Vector3(0.0f, 0.02f, -0.15f);
        break;
    case SampleSlopeEffects::BOARD:
        settings.size = Vector2(0.4f, 1.4f);
        settings.offset = Vector3(0.0f, 0.02f, 0.0f);
        break;
    case SampleSlopeEffects::SLED:
        settings.size = Vector2(1.0f, 1.0f);
        settings.offset = Vector3(0.25f, -0.25f, 0.0f);
        break;
    case SampleSlopeEffects::TUBE:
        settings.size = Vector2(1.1f, 1.1f);
        settings.offset = Vector3(0.0f, 0.02f, 0.0f);
        break;
    }
    return settings;
}

}  // namespace

SampleSlopeEffects::Contact SampleSlopeEffects::ContactOfCast(const std::string& cast) {
    if (cast == "Snowboarding") {
        return BOARD;
    }
    if (cast == "Sledding") {
        return SLED;
    }
    return cast == "Tuberacing" ? TUBE : SKIS;
}

SampleTextures::Picture SampleSlopeEffects::Puff() {
    return Round(0.96f, 0.98f, 1.0f, [](float r) {
        const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    });
}

SampleTextures::Picture SampleSlopeEffects::Chunk() {
    return Round(1.0f, 1.0f, 1.0f, [](float r) { return std::clamp((0.7f - r) * 6.0f, 0.0f, 1.0f); });
}

SampleTextures::Picture SampleSlopeEffects::Carving() {
    SampleTextures::Picture picture{CARVING_WIDTH, CARVING_HEIGHT, {}};
    const std::uint32_t column = CARVING_WIDTH / CarvingFx::COLUMN_COUNT;
    for (std::uint32_t y = 0; y < CARVING_HEIGHT; ++y) {
        // v runs from the far end (0) to the cut edge (1).
        const float v = (static_cast<float>(y) + 0.5f) / CARVING_HEIGHT;
        for (std::uint32_t x = 0; x < CARVING_WIDTH; ++x) {
            const std::uint32_t c = x / column;
            const float u = (static_cast<float>(x % column) + 0.5f) / column;
            // Each column its own scratches, soft at the column's sides.
            const float scratches = 0.55f + 0.45f * std::sin((u * (5.0f + 2.0f * c) + 0.3f * c) * 6.2831853f);
            const float sides = std::clamp(std::min(u, 1.0f - u) * 6.0f, 0.0f, 1.0f);
            const float alpha = scratches * sides * v * v;
            picture.rgba.insert(picture.rgba.end(), {255, 255, 255, SlopeEffectsByte(alpha)});
        }
    }
    return picture;
}

void SampleSlopeEffects::FillTrail(TrailFx& trail, Contact contact) {
    trail.SetTrailSettings(Track(contact));
    FillSideSpray(trail);
}

void SampleSlopeEffects::FillCarving(CarvingFx& carving, Contact contact) {
    carving.textureFilename = CARVING_SETTING;
    carving.indexChangeTime = 0.05f;
    carving.maxAlpha = 0.7f;
    carving.widthScale = 0.3f;
    carving.shearFactor = 0.5f;
    carving.shearFactorBoost = 0.3f;
    carving.boostLeaning = 0.6f;
    carving.normalBaseColor = Color(0.72f, 0.8f, 0.92f, 1.0f);
    carving.normalBorderColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    carving.boostBaseColor = Color(1.0f, 0.8f, 0.35f, 1.0f);
    carving.boostBorderColor = Color(1.0f, 0.95f, 0.75f, 1.0f);
    // The cut's ends and its reach to the side, in the frame the race places it in.
    switch (contact) {
    case SKIS:
        carving.zOffset = Vector2(-0.7f, 0.5f);
        carving.xOffset = Vector2(0.06f, 0.12f);
        break;
    case BOARD:
        carving.zOffset = Vector2(-0.2f, 0.2f);
        carving.xOffset = Vector2(0.6f, 0.6f);
        break;
    case SLED:
        carving.zOffset = Vector2(0.0f, 0.0f);
        carving.xOffset = Vector2(-0.05f, 0.05f);
        break;
    case TUBE:
        carving.zOffset = Vector2(-0.4f, 0.4f);
        carving.xOffset = Vector2(0.55f, 0.55f);
        break;
    }
}

void SampleSlopeEffects::FillSpeedLines(SpeedLine& lines) {
    // The speed the lines are given is the race's blur speed, 1.5 times the rider's: they
    // start at a brisk run and are full at racing speed; the boost lines scroll faster.
    const char* const models[SpeedLine::INSTANCE_COUNT] = {SPEED_LINES_SETTING, BOOST_LINES_SETTING};
    for (unsigned int i = 0; i < SpeedLine::INSTANCE_COUNT; ++i) {
        SpeedLine::SpeedLineSettings& instance = lines.instances[i];
        instance.modelName = models[i];
        instance.offset = Vector3(0.0f, 0.0f, 0.0f);
        instance.minSpeed = 30.0f;
        instance.maxSpeed = 80.0f;
        instance.minTextureSpeed = i == 0 ? 1.0f : 2.0f;
        instance.maxTextureSpeed = i == 0 ? 5.0f : 8.0f;
        instance.minAlpha = 0.0f;
        instance.maxAlpha = i == 0 ? 0.45f : 0.6f;
    }
}

void SampleSlopeEffects::FillRider(SkiingCharacterController& controller, Contact contact) {
    Emit(*controller.particleSystem, Spray(contact), false);
    for (int i = 0; i < SkiingCharacterController::BURST_SYSTEM_COUNT; ++i) {
        // A burst fires while its state lasts and ends when its position emitter dies.
        Emit(*controller.hitParticleSystem[i], Burst(i), true);
    }
    CrashStarFx& stars = *controller.crashStarFx;
    stars.numParticles = 6;
    stars.radius = 0.45f;
    stars.yOffset = 0.35f;
    stars.rotationSpeed = 4.0f;
    stars.yScaling = 0.12f;
    stars.lifeTimeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(2.6f, 0.3f));
    stars.sizeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(0.16f, 0.03f));
    stars.frequencyEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(5.0f, 1.0f));
}

void SampleSlopeEffects::AddTo(TextSettingsWriter& writer, Contact contact) {
    TrailFx trail(TrailFx::TRAILTYPE_SKI, true);
    trail.SetName(TRAIL_MEMBER);
    FillTrail(trail, contact);
    writer.AddObject(&trail, false);
    CarvingFx carving;
    carving.SetName(CARVING_MEMBER);
    FillCarving(carving, contact);
    writer.AddObject(&carving, false);
    SpeedLine lines;
    lines.SetName(SPEED_LINE_MEMBER);
    FillSpeedLines(lines);
    writer.AddObject(&lines, false);
}

bool SampleSlopeEffects::Dress(std::string& text) {
    bool dressed = true;
    for (const SystemLook& look : LOOKS) {
        dressed = DressSection(text, "FastParticleSystem", look.name, "texture", look.texture, look.colours) && dressed;
    }
    return DressSection(text, "CrashStarFx", CRASH_STARS, "Texture", STAR_SETTING, STAR_COLOURS) && dressed;
}

bool SampleSlopeEffects::Write(const std::filesystem::path& root, std::string& error) {
    return SampleTextures::WriteTga(root, PUFF_TGA, Puff(), 2, error) &&
           SampleTextures::WriteTga(root, CHUNK_TGA, Chunk(), 2, error) &&
           SampleTextures::WriteTga(root, CARVING_TGA, Carving(), 2, error);
}
