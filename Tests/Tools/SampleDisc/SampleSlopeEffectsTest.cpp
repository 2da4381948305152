#include "Tools/SampleDisc/SampleSlopeEffects.h"

#include "Game/Disciplines/Skiing/SkiingCharacterController.h"
#include "Game/VisualFx/CrashStarFx.h"
#include "Game/VisualFx/TrailFx.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/ParticleSystem/FloatEmitter.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Tools/SampleDisc/SampleSlopeCast.h"
#include "Tools/SampleDisc/SampleRiderEffects.h"
#include "Tools/SampleDisc/SampleSkiingSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The disc's file of a "<CP>/..." setting.
std::filesystem::path SlopeEffectsOnDisc(const std::filesystem::path& disc, const std::string& setting) {
    return disc / ("common" + setting.substr(std::string("<CP>").size()));
}

// A key's quoted value inside a named section of a settings text: what a particle system or
// the stars read for their picture but do not keep.
std::string SlopeEffectsQuoted(const std::string& text, const std::string& section, const std::string& key) {
    const std::size_t at = text.find(section);
    const std::size_t line = at == std::string::npos ? at : text.find(" \"" + key + "\" \"", at);
    if (line == std::string::npos) {
        return "";
    }
    const std::size_t from = line + key.size() + 5;
    return text.substr(from, text.find('"', from) - from);
}

// Every slope discipline's rider leaves tracks, cuts, spray, bursts and stars, and the speed
// lines show: each effect read from the written disc has a picture or model that is on the
// disc, a size and particles.
TEST(SampleSlopeEffects, EveryDisciplinesEffectsHaveAPictureASizeAndParticles) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(SampleSkiingSettings::Write(disc.Path(), error)) << error;
    ASSERT_TRUE(SampleRiderEffects::Write(disc.Path(), error)) << error;
    for (const char* castName : SampleSkiingSettings::CAST_NAMES) {
        SCOPED_TRACE(castName);
        std::ifstream in(disc.Path() / "common/Settings" / (std::string(castName) + ".txt"), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SampleSlopeCast cast;
        cast.Read(text);

        const TrailFx::TrailSettings& track = cast.trail.GetTrailSettings();
        EXPECT_GT(track.size.x, 0.0f);
        EXPECT_GT(track.size.y, 0.0f);
        EXPECT_GT(track.baseAlpha, 0.0f);
        EXPECT_GT(track.trailSegmentCount, TrailFx::MIN_SEGMENT_COUNT);
        EXPECT_TRUE(std::filesystem::is_regular_file(SlopeEffectsOnDisc(disc.Path(), cast.carving.textureFilename.c_str())))
            << cast.carving.textureFilename.c_str();
        EXPECT_GT(cast.carving.maxAlpha, 0.0f);
        EXPECT_GT(cast.carving.zOffset.y - cast.carving.zOffset.x + cast.carving.xOffset.y - cast.carving.xOffset.x,
                  0.0f);
        for (const SpeedLine::SpeedLineSettings& instance : cast.lines.instances) {
            EXPECT_TRUE(std::filesystem::is_regular_file(SlopeEffectsOnDisc(disc.Path(), instance.modelName.c_str())))
                << instance.modelName.c_str();
            EXPECT_GT(instance.maxAlpha, 0.0f);
            EXPECT_GT(instance.maxSpeed, instance.minSpeed);
        }

        // The spray, the five bursts and the trail's four side sprays, by their keys.
        std::vector<std::pair<std::string, const FastParticleSystem*>> systems = {
            {SampleSlopeEffects::SPRAY_SYSTEM, cast.controller.particleSystem}};
        for (int i = 0; i < SkiingCharacterController::BURST_SYSTEM_COUNT; ++i) {
            systems.emplace_back(SampleSlopeEffects::BURST_SYSTEMS[i], cast.controller.hitParticleSystem[i]);
        }
        for (int i = 0; i < TrailFx::SPRAY_COUNT; ++i) {
            systems.emplace_back(SampleSlopeEffects::TRAIL_SYSTEMS[i], cast.trail.GetLeftSystem(i));
            systems.emplace_back(SampleSlopeEffects::TRAIL_SYSTEMS[TrailFx::SPRAY_COUNT + i],
                                 cast.trail.GetRightSystem(i));
        }
        for (const auto& [name, system] : systems) {
            SCOPED_TRACE(name);
            EXPECT_GT(system->numParticles, 0);
            EXPECT_GT(system->sizeEmitter->Create(), 0.0f);
            EXPECT_GT(system->lifeTimeEmitter->Create(), 0.0f);
            const std::string picture =
                SlopeEffectsQuoted(text, "[FastParticleSystem] \"" + name + "\"", "texture");
            EXPECT_TRUE(!picture.empty() && std::filesystem::is_regular_file(SlopeEffectsOnDisc(disc.Path(), picture)))
                << picture;
        }
        const CrashStarFx& stars = *cast.controller.crashStarFx;
        EXPECT_GT(stars.numParticles, 0);
        EXPECT_GT(stars.radius, 0.0f);
        EXPECT_GT(stars.sizeEmitter->Create(), 0.0f);
        EXPECT_GT(stars.lifeTimeEmitter->Create(), 0.0f);
        const std::string star = SlopeEffectsQuoted(text, "[CrashStarFx] \"CrashStarFx\"", "Texture");
        EXPECT_TRUE(!star.empty() && std::filesystem::is_regular_file(SlopeEffectsOnDisc(disc.Path(), star))) << star;
    }
}

// The bursts fire once per crash or landing: each stops when its position emitter dies, or it
// would pour snow for as long as the rider lies there.
TEST(SampleSlopeEffects, EveryBurstEndsAndTheSpraysAreFedByTheirOwners) {
    TempFolder disc;
    std::string error;
    ASSERT_TRUE(SampleSkiingSettings::Write(disc.Path(), error)) << error;
    std::ifstream in(disc.Path() / SampleSkiingSettings::FILE, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SampleSlopeCast cast;
    cast.Read(text);
    for (const FastParticleSystem* burst : cast.controller.hitParticleSystem) {
        EXPECT_GT(burst->positionEmitterLifeTime, 0.0f);
        EXPECT_GT(burst->emitterSpeed, 0.0f);
    }
    // The spray is emitted by the rider and the trail; emitting on their own, they would
    // spray in the air and at a standstill too.
    EXPECT_FALSE(cast.controller.particleSystem->autoGenerateParticles);
    for (int i = 0; i < TrailFx::SPRAY_COUNT; ++i) {
        EXPECT_FALSE(cast.trail.GetLeftSystem(i)->autoGenerateParticles);
        EXPECT_FALSE(cast.trail.GetRightSystem(i)->autoGenerateParticles);
    }
}

}  // namespace
