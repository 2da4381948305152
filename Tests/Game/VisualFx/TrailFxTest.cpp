/*
 * Checks the trail effect: its three ring buffers of track points, each drawn in a darkening pass
 * and then an additive pass; the linear fade toward the oldest point; the clamping of tile count
 * and creation rate read from settings, with the warnings this raises; and the side sprays, whose
 * particle systems blend pose settings by how far the rider slides. The fixture builds a ski trail
 * with the secondary buffer, and some tests replace it through reset. Step hands all three rings
 * the same two points at the running z before each Update, and DrawnCounts records one Render and
 * returns the vertex count of each Begin.
 */
#include "Game/VisualFx/TrailFx.h"

#include "HeadlessRendererTest.h"

#include "Console/gx/GXRecorder.h"
#include "Library/Debug/Debug.h"
#include "Library/Math/Math.h"
#include "Library/ParticleSystem/BoxEmitter.h"
#include "Library/ParticleSystem/FastParticleSystem.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/ParticleSystem/VectorEmitterFactory.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"
#include "Tests/Library/Graphics/wii/RecordedCalls.h"
#include "Tests/Library/ParticleSystem/NestingSerializer.h"
#include "Tests/Support/SettingsReports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A trail on the headless renderer (its textures the missing-texture stand-ins), fed a
// track one unit wide that moves one unit along z a frame.
class TrailFxTest : public HeadlessRendererTest {
protected:
    // The trail is built only when the headless renderer started; otherwise trail stays null.
    void SetUp() override {
        HeadlessRendererTest::SetUp();
        if (!started) {
            return;
        }
        trail = std::make_unique<TrailFx>(TrailFx::TRAILTYPE_SKI, true);
    }
    // The trail is released before the renderer's own teardown runs.
    void TearDown() override {
        GXRecorder::SetOn(false);
        GXRecorder::Clear();
        trail.reset();
        HeadlessRendererTest::TearDown();
    }

    // Points are one unit apart along z, because z advances after every frame; alpha is the track
    // brightness given to each point.
    void Step(int frames, float alpha = 1.0f) {
        for (int i = 0; i < frames; ++i) {
            for (unsigned int ring = 0; ring < 3; ++ring) {
                trail->UpdateTrailData(ring, Vector3(0.0f, 0.0f, z), Vector3(1.0f, 0.0f, z), alpha);
            }
            trail->Update(0.01f);
            z += 1.0f;
        }
    }

    // The recorded draws of one Render: vertex count of each.
    std::vector<int64_t> DrawnCounts() {
        GXRecorder::Clear();
        GXRecorder::SetOn(true);
        trail->Render();
        GXRecorder::SetOn(false);
        std::vector<int64_t> counts;
        for (const std::size_t i : RecordedCalls::Of(GXCall::Begin)) {
            // Argument 2 of Begin is the vertex count of that draw.
            counts.push_back(GXRecorder::ArgsAt(i)[2].Int());
        }
        return counts;
    }

    // Gives each spray system a pool, a life and a box for its velocity.
    void ConfigureSpray() {
        // The velocity box is a zero-sized box at the origin, so whatever velocity a system gets
        // comes from the pose settings blended in by the trail. Auto generation is off and the
        // life is a constant 1 second.
        const Color colors[4] = {Color::WHITE, Color::WHITE, Color::WHITE, Color::WHITE};
        for (int i = 0; i < TrailFx::SPRAY_COUNT; ++i) {
            for (FastParticleSystem* system : {trail->GetLeftSystem(i), trail->GetRightSystem(i)}) {
                system->numParticles = 64;
                system->autoGenerateParticles = false;
                system->lifeTimeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(1.0f));
                system->velocityEmitter.Set(VectorEmitterFactory::CreateBoxEmitter(Vector3::ZERO, Vector3::ZERO));
                system->Create(String(), String(), colors, 0.1f, 0.1f);
            }
        }
    }

    // Reads settings holding only the int key = value; answers the warnings that gave.
    int ReadInt(const char* key, int value) {
        // The warning count is compared before and after, so tests can require exactly one warning
        // per refused value.
        NestingSerializer reader(false);
        reader.ints[key] = value;
        const int warnings = Debug::Instance()->GetWarningCount();
        trail->Serialize(&reader, "trail");
        return Debug::Instance()->GetWarningCount() - warnings;
    }

    std::unique_ptr<TrailFx> trail;
    float z = 0.0f;
};

TEST_F(TrailFxTest, TheFirstPointDrawsNothingTheSecondOneSegmentInTwoPasses) {
    trail.reset(new TrailFx(TrailFx::TRAILTYPE_SLED, false));
    Step(1);
    // A single point makes no segment, so there is no Begin at all.
    EXPECT_TRUE(DrawnCounts().empty());
    Step(1);
    // The sled trail has no secondary buffer, so only ring 0 draws; each pass sends its 12
    // vertices in one batch.
    EXPECT_EQ(DrawnCounts(), (std::vector<int64_t>{12, 12}));
    // Darkening first, then adding the bright texture.
    const auto blends = RecordedCalls::Of(GXCall::SetBlendMode);
    ASSERT_GE(blends.size(), 2u);
    EXPECT_EQ(RecordedCalls::Count(GXCall::SetBlendMode), blends.size());
    std::size_t darkening = 0;
    std::size_t adding = 0;
    for (const std::size_t i : blends) {
        // (ZERO, INVSRCCLR) scales what is already drawn by one minus the source colour, which
        // darkens it; (ONE, ONE) adds the source on top. Each mode must occur exactly once.
        darkening += GXRecorder::Matches(i, GXCall::SetBlendMode, {GX_BM_BLEND, GX_BL_ZERO, GX_BL_INVSRCCLR, GX_LO_CLEAR}) ? 1 : 0;
        adding += GXRecorder::Matches(i, GXCall::SetBlendMode, {GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR}) ? 1 : 0;
    }
    EXPECT_EQ(darkening, 1u);
    EXPECT_EQ(adding, 1u);
}

TEST_F(TrailFxTest, ATrackFadesLinearlyToNothingAtItsOldestPoint) {
    trail.reset(new TrailFx(TrailFx::TRAILTYPE_SLED, false));
    Step(2);
    DrawnCounts();
    const auto colours = RecordedCalls::Of(GXCall::Color4u8);
    ASSERT_EQ(colours.size(), 24u);
    // Older, newer, older; newer, newer, older: per segment.
    const int64_t greys[12] = {127, 255, 127, 255, 255, 127, 0, 127, 0, 127, 127, 0};
    // Red and alpha carry the same grey: 255 at the newest point, 127 halfway and 0 at the oldest.
    // These are the first pass's 12 vertices.
    for (int v = 0; v < 12; ++v) {
        EXPECT_EQ(GXRecorder::ArgsAt(colours[v])[0].Int(), greys[v]) << v;
        EXPECT_EQ(GXRecorder::ArgsAt(colours[v])[3].Int(), greys[v]) << v;
    }
}

// A black segment changes nothing in either pass (it darkens by nothing and adds nothing), so
// it is not drawn: a track faded out draws nothing, one fading in only its grey segments.
TEST_F(TrailFxTest, BlackSegmentsAreLeftOut) {
    trail.reset(new TrailFx(TrailFx::TRAILTYPE_SLED, false));
    // A track laid entirely with alpha 0 has only black segments, so none is drawn.
    Step(3, 0.0f);
    EXPECT_TRUE(DrawnCounts().empty());
    // Reset empties the rings, so the next points start a fresh track.
    trail->Reset();
    // Three points of a lit track, then two without: of the five segments back from the
    // newest, the two between unlit ends are black.
    Step(3);
    Step(2, 0.0f);
    // 18 vertices in each of the two passes; 36 colours in all.
    EXPECT_EQ(DrawnCounts(), (std::vector<int64_t>{18, 18}));
    const auto colours = RecordedCalls::Of(GXCall::Color4u8);
    ASSERT_EQ(colours.size(), 36u);
    // The first one drawn runs from a lit end two fifths bright (its older end, first) to an
    // unlit one.
    EXPECT_NEAR(GXRecorder::ArgsAt(colours[0])[0].Int(), 102, 1);
    EXPECT_EQ(GXRecorder::ArgsAt(colours[1])[0].Int(), 0);
}

// Fifteen points go into a ring of ten slots: point z = k goes to slot k mod 10.
TEST_F(TrailFxTest, AFullRingKeepsItsSizeAndOverwritesTheOldest) {
    Step(15);
    const TrailFx::TrailRingBuffer& ring = trail->GetRing(0);
    // The count stops at the ring size; endIndex marks the slot of the newest point, z = 14.
    EXPECT_EQ(ring.itemCount, 10u);
    EXPECT_EQ(ring.endIndex, 4u);
    // Slot 5 holds z = 5, the oldest point kept; z = 0 through 4 have been overwritten.
    EXPECT_EQ(ring.buffer[4].vertices[0].z, 14.0f);
    EXPECT_EQ(ring.buffer[5].vertices[0].z, 5.0f);
    // Rings 0 and 1 with the track texture, the merged ring 2 as well once asked.
    EXPECT_EQ(DrawnCounts().size(), 4u);
    // Setting mergeTrail draws ring 2 as well: three rings, two passes each, 60 vertices per draw.
    trail->mergeTrail = true;
    EXPECT_EQ(DrawnCounts(), std::vector<int64_t>(6, 60));
}

// A board trail without the secondary buffer gives ring 2 no storage and never fills ring 1, so
// mergeTrail still draws only ring 0, once per pass.
TEST_F(TrailFxTest, WithoutTheSecondaryBufferOnlyTheFirstRingLives) {
    trail.reset(new TrailFx(TrailFx::TRAILTYPE_BOARD, false));
    trail->mergeTrail = true;
    Step(3);
    EXPECT_EQ(trail->GetRing(1).itemCount, 0u);
    EXPECT_EQ(trail->GetRing(2).size, 0u);
    EXPECT_EQ(DrawnCounts(), (std::vector<int64_t>{18, 18}));
}

// The test expects 0, then 0.5, then 0 again after updates of 0.125 s with UvScaling 4. EXPECT_EQ
// demands exactly 0.0, not a rounding remainder.
TEST_F(TrailFxTest, TheTextureTimerWrapsToExactlyZero) {
    NestingSerializer reader(false);
    reader.floats["UvScaling"] = 4.0f;
    trail->Serialize(&reader, "trail");
    trail->Update(0.125f);
    EXPECT_EQ(trail->trailUvTimer, 0.0f);
    trail->Update(0.125f);
    EXPECT_EQ(trail->trailUvTimer, 0.5f);
    trail->Update(0.125f);
    EXPECT_EQ(trail->trailUvTimer, 0.0f);
    // After Reset the timer sequence starts over, and a lone Update, with no track fed, still
    // leaves one point in ring 0.
    trail->Reset();
    trail->Update(0.125f);
    EXPECT_EQ(trail->trailUvTimer, 0.0f);
    EXPECT_EQ(trail->GetRing(0).itemCount, 1u);
}

// A count below one used to wrap the ring by zero and write past it.
TEST_F(TrailFxTest, ATileCountBelowTwoIsRaisedToTheSmallestRingThatDraws) {
    // 0, −3 and 1 each raise one warning and become 2. A ring of two holds two points however many
    // are fed, and it still draws in two rings and two passes.
    for (const int count : {0, -3, 1}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(ReadInt("TrailTileCount", count), 1);
        EXPECT_EQ(trail->GetTrailSettings().trailSegmentCount, 2);
        EXPECT_EQ(trail->GetRing(0).size, 2u);
        Step(5);
        EXPECT_EQ(trail->GetRing(0).itemCount, 2u);
        EXPECT_EQ(DrawnCounts().size(), 4u);
    }
    // A count within range, 30, raises no clamp; ring 2 is resized to it and emptied.
    NestingSerializer reader(false);
    reader.ints["TrailTileCount"] = 30;
    trail->Serialize(&reader, "trail");
    EXPECT_EQ(trail->GetRing(2).size, 30u);
    EXPECT_EQ(trail->GetRing(2).itemCount, 0u);
}

// Both the huge value and one past MAX_SEGMENT_COUNT are held to MAX_SEGMENT_COUNT with one
// warning, and ring 2's storage follows.
TEST_F(TrailFxTest, ATileCountBeyondTheLargestIsHeldToIt) {
    for (const int count : {2000000000, TrailFx::MAX_SEGMENT_COUNT + 1}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(ReadInt("TrailTileCount", count), 1);
        EXPECT_EQ(trail->GetTrailSettings().trailSegmentCount, TrailFx::MAX_SEGMENT_COUNT);
        EXPECT_EQ(trail->GetRing(2).size, static_cast<unsigned int>(TrailFx::MAX_SEGMENT_COUNT));
    }
}

TEST_F(TrailFxTest, ACreationRateBeyondTheLargestPoolIsHeldToIt) {
    // One read of the oversized rate raises two warnings, and every entry of particleCreationRate
    // ends at the pool maximum.
    EXPECT_EQ(ReadInt("ParticleCreationRate", 2000000000), 2);
    for (const int rate : trail->particleCreationRate) {
        EXPECT_EQ(rate, FastParticleSystem::MAX_PARTICLES);
    }
}

TEST_F(TrailFxTest, EachRefusedValueIsReportedWithItsFile) {
    const auto read = [this](Serializer* reader) { trail->Serialize(reader, "Trail"); };
    // Each block pairs a label, the settings text holding one refused value, and the reader.
    // ExpectEachRefusalNamesItsFile checks that each refusal's report names its file.
    const DamagedSettingsBlock blocks[] = {
        {"tile count", "[TrailFx] \"Trail\"\n{\n[TrailFx] \"Settings\"\n{\n\"TrailTileCount\" 0\n}\n}\n", read},
        {"tile count", "[TrailFx] \"Trail\"\n{\n[TrailFx] \"Settings\"\n{\n\"TrailTileCount\" 2000000000\n}\n}\n",
         read},
        {"creation rate",
         "[TrailFx] \"Trail\"\n{\n[GlobalParticlParameters1] \"Trail\"\n{\n\"ParticleCreationRate\" 2000000000\n}\n}\n",
         read},
    };
    ExpectEachRefusalNamesItsFile(blocks);
}

TEST_F(TrailFxTest, TheSprayBlendsWithHowMuchTheRiderSlides) {
    // Velocity along the facing gives 0 even with an upward part; velocity across it gives 1, and
    // so does no velocity at all.
    EXPECT_EQ(TrailFx::SlideFactor(Vector3(0.0f, 3.0f, 2.0f), Vector3(0.0f, 0.0f, 1.0f)), 0.0f);
    EXPECT_EQ(TrailFx::SlideFactor(Vector3(2.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)), 1.0f);
    EXPECT_EQ(TrailFx::SlideFactor(Vector3::ZERO, Vector3(0.0f, 0.0f, 1.0f)), 1.0f);

    FastParticleSystem system;
    system.velocityEmitter.Set(VectorEmitterFactory::CreateBoxEmitter(Vector3::ZERO, Vector3::ZERO));
    TrailFx::ParticleInterpolationSettings straight;
    straight.emitterSpeed = 10.0f;
    straight.gravity = Vector3(0.0f, -2.0f, 0.0f);
    straight.velocityPos = Vector3(1.0f, 0.0f, 0.0f);
    straight.velocitySize = Vector3(2.0f, 2.0f, 2.0f);
    TrailFx::ParticleInterpolationSettings curve;
    curve.emitterSpeed = 30.0f;
    curve.velocityPos = Vector3(3.0f, 0.0f, 4.0f);
    // The result keeps straight's emitter speed of 10 and halves its gravity to (0, −1, 0). The
    // box checks rely on the velocity emitter still being the BoxEmitter set above.
    TrailFx::InterpolateSettings(&system, straight, curve, 0.5f, 0.5f, 2.0f);
    EXPECT_EQ(system.emitterSpeed, 10.0f);
    EXPECT_EQ(system.gravity, Vector3(0.0f, -1.0f, 0.0f));
    auto* const box = static_cast<BoxEmitter*>(system.velocityEmitter.Get(0));
    EXPECT_EQ(box->position, Vector3(1.0f, 0.0f, 0.5f));
    EXPECT_EQ(box->size, Vector3(0.5f, 0.5f, 0.5f));
}

// Sliding fully sideways, each side's spray takes the settings of the way the rider slides:
// the left spray "LeftCurve" and the right one "RightLeft" while it slides to its right (the
// velocity crossed with the facing points down), "LeftRight" and "RightCurve" the other way.
TEST_F(TrailFxTest, EachSidesSprayTakesTheSettingsOfTheWayTheRiderSlides) {
    if (!started) {
        return;
    }
    ConfigureSpray();
    for (int i = 0; i < TrailFx::SPRAY_COUNT; ++i) {
        for (int pose = 0; pose < TrailFx::POSE_COUNT; ++pose) {
            // Each pose adds its index to the speed, so the speed read back tells which pose's
            // settings a system took: 10s on the left, 20s on the right.
            trail->leftParticleSettings[i][pose].emitterSpeed = 10.0f + float(pose);
            trail->rightParticleSettings[i][pose].emitterSpeed = 20.0f + float(pose);
        }
    }
    struct Case {
        const char* name;
        Vector3 velocity;
        float left;
        float right;
    };
    const float first = float(TrailFx::POSE_FIRST);
    const float curve = float(TrailFx::POSE_CURVE);
    const Case cases[] = {
        {"sliding along +x", Vector3(1.0f, 0.0f, 0.0f), 10.0f + curve, 20.0f + first},
        {"sliding along -x", Vector3(-1.0f, 0.0f, 0.0f), 10.0f + first, 20.0f + curve},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Facing +z while moving along ±x is fully sideways, so the slide factor is 1 and one
        // pose's settings apply unblended.
        trail->UpdateParticleData(Vector3(0.0f, 0.0f, 1.0f), c.velocity, 20.0f);
        trail->Update(0.01f);
        for (int i = 0; i < TrailFx::SPRAY_COUNT; ++i) {
            EXPECT_FLOAT_EQ(trail->GetLeftSystem(i)->emitterSpeed, c.left) << i;
            EXPECT_FLOAT_EQ(trail->GetRightSystem(i)->emitterSpeed, c.right) << i;
        }
    }
}

TEST_F(TrailFxTest, InTheAirNoSprayIsMadeButItStillFades) {
    ConfigureSpray();
    trail->UpdateParticleData(Vector3(0.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 0.0f), 20.0f);
    trail->Update(0.05f);
    const float opacity = std::pow(0.5f, 0.65f);
    for (int i = 0; i < TrailFx::SPRAY_COUNT; ++i) {
        // Five particles are active on each side after one 0.05 s update on the ground.
        EXPECT_EQ(trail->GetLeftSystem(i)->activeParticles, 5);
        EXPECT_EQ(trail->GetRightSystem(i)->activeParticles, 5);
        EXPECT_FLOAT_EQ(trail->GetLeftSystem(i)->opacity, opacity);
    }
    // While jumping, no particles are added, the settings are not blended (the 123 survives), and
    // the opacity drops to 0.
    trail->isJumping = true;
    trail->GetLeftSystem(0)->emitterSpeed = 123.0f;
    trail->UpdateParticleData(Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 0.0f, 1.0f), 20.0f);
    trail->Update(0.05f);
    EXPECT_EQ(trail->GetLeftSystem(0)->activeParticles, 5);
    EXPECT_EQ(trail->GetLeftSystem(0)->emitterSpeed, 123.0f);
    EXPECT_EQ(trail->GetLeftSystem(0)->opacity, 0.0f);
    // The timer of 0.9 is the 1 s life less the two 0.05 s updates, so particles keep ageing in
    // the air.
    EXPECT_EQ(trail->GetLeftSystem(0)->GetParticle(0)->timer, 0.9f);
    std::vector<RenderAble*> transparent;
    // Four transparent objects are listed even while in the air.
    trail->FillTransparentObjects(transparent);
    EXPECT_EQ(transparent.size(), 4u);
}

}  // namespace
