/*
 * Tests FastParticleSystem, a fixed pool of particle records linked through a free list. Update
 * adds emitterSpeed × step to the emitterTime accumulator and creates particles while it is
 * positive, taking one off per particle. It then ages the live records, including those just made,
 * and frees each whose timer reaches zero. CreateParticle takes the free-list head and starts it
 * from the position, velocity and lifetime emitters. Colour and velocity ramps are tables indexed
 * by how much of a particle's life remains, and Serialize reads settings, holds damaged counts in
 * range with warnings, and rebuilds the pool and colour table.
 */
#include "Library/ParticleSystem/FastParticleSystem.h"

#include "Library/Debug/Debug.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/Graphics/RenderObject.h"
#include "Library/Math/Math.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Random.h"
#include "Library/ParticleSystem/BoxEmitter.h"
#include "Library/ParticleSystem/ConstantEmitter.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/ParticleSystem/PointEmitter.h"
#include "Library/ParticleSystem/VectorEmitterFactory.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"
#include "Tests/Library/ParticleSystem/NestingSerializer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Colours pack as red, green, blue and alpha from the high byte down, as the table checks below
// show: WHITE has every channel full, BLACK only the alpha byte.
constexpr unsigned int WHITE = 0xFFFFFFFFu;
constexpr unsigned int BLACK = 0x000000FFu;

// Something to hang particles on.
class Holder : public RenderObject {
public:
    void Update(float) override {}
    void Render() override {}
};

// A system of the given pool whose particles live life seconds, built without a texture.
class ParticleSystemTest : public ::testing::Test {
protected:
    // Create sizes the pool and the colour table from numParticles and the lifetime emitter, so
    // both are set before it is called.
    void Build(int pool, float life, const Color (&colors)[4] = DEFAULT_COLORS, float fadeIn = 0.1f,
               float fadeOut = 0.1f) {
        system.numParticles = pool;
        system.lifeTimeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(life));
        system.Create(String(), String(), colors, fadeIn, fadeOut);
    }
    void TearDown() override { Random::Seed(1); }

    // Counts records with a positive timer by reading every slot, independent of activeParticles.
    int LiveRecords() {
        int live = 0;
        for (int i = 0; i < system.numParticles; ++i) {
            live += system.GetParticle(i)->timer > 0.0f ? 1 : 0;
        }
        return live;
    }

    // White at birth, fading to opaque black; the other three stops are all black.
    static constexpr Color DEFAULT_COLORS[4] = {Color(1.0f, 1.0f, 1.0f, 1.0f), Color(0.0f, 0.0f, 0.0f, 1.0f),
                                                Color(0.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 0.0f, 0.0f, 1.0f)};
    FastParticleSystem system;
};

TEST_F(ParticleSystemTest, TheAccumulatorCarriesItsRemainder) {
    Build(64, 10.0f);
    const struct {
        float step;
        int live;
        float carried;
    } steps[] = {{0.016f, 2, -0.4f}, {0.016f, 4, -0.8f}, {0.016f, 5, -0.2f}};
    for (const auto& s : steps) {
        system.Update(s.step);
        EXPECT_EQ(system.activeParticles, s.live);
        EXPECT_NEAR(system.emitterTime, s.carried, 1e-5f);
    }
    system.emitterTime = 0.1f;
    system.Update(0.0f);
    EXPECT_EQ(system.activeParticles, 6);
    EXPECT_NEAR(system.emitterTime, -0.9f, 1e-6f);
}

// With a pool of 2 and five owed over 0.05 s, the three that find no record are still subtracted,
// leaving the accumulator in (−1, 0] rather than carrying the shortfall. A zero life makes
// CreateParticle refuse, and once the position entry is dead, Update adds nothing to the
// accumulator.
TEST_F(ParticleSystemTest, AFullPoolOrNoLifeStillUsesUpTheBudget) {
    Build(2, 10.0f);
    system.Update(0.05f);
    EXPECT_EQ(system.activeParticles, 2);
    EXPECT_LE(system.emitterTime, 0.0f);
    EXPECT_GT(system.emitterTime, -1.0f);
    system.lifeTimeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(0.0f));
    EXPECT_EQ(system.CreateParticle(), nullptr);
    // Dead emitters owe nothing.
    system.positionEmitter.GetInfo(0).aliveTimer = GenericVectorEmitter::DEAD;
    const float owed = system.emitterTime;
    system.Update(1.0f);
    EXPECT_EQ(system.emitterTime, owed);
}

// A debt far beyond the pool fills it and is used up in the same step: taken one by one, a debt
// above 2^25 never gets smaller. Each step runs in a child process that an alarm ends, so that a
// step which never returns fails this test at once rather than holding the whole program.
TEST_F(ParticleSystemTest, AHugeDebtFillsThePoolAndIsUsedUp) {
    constexpr unsigned int STEP_SECONDS = 10;
    // 3.0e38 × 2.0 exceeds the float range, so that case owes an infinite debt; 1.0e6 × 0.016 is
    // 16000, still far beyond a pool of 8.
    const struct {
        float speed;
        float step;
    } cases[] = {{1.0e10f, 0.016f}, {3.0e38f, 2.0f}, {1.0e6f, 0.016f}};
    for (const auto& c : cases) {
        // Runs in the child process. _exit skips the child's exit handlers and static destructors,
        // so only the printed line and the exit code decide the outcome.
        const auto emit = [this, &c] {
            alarm(STEP_SECONDS);
            Build(8, 10.0f);
            system.emitterSpeed = c.speed;
            system.Update(c.step);
            std::fprintf(stderr, "live %d; owed %s\n", system.activeParticles,
                         system.emitterTime <= 0.0f && system.emitterTime > -1.0f ? "less than one" : "more");
            std::fflush(stderr);
            _exit(0);
        };
        EXPECT_EXIT(emit(), testing::ExitedWithCode(0), "live 8; owed less than one\n") << c.speed;
    }
}

// Speed 4 over 0.25 s owes exactly one particle, and it is aged in the same step from 1.0 to 0.75.
// Quarters are exact in binary, so the timer lands on 0 exactly and the record becomes the
// free-list head. Turning autoGenerateParticles off stops any further creation.
TEST_F(ParticleSystemTest, TimersRunDownToExactlyZeroAndFreeTheRecord) {
    Build(4, 1.0f);
    system.emitterSpeed = 4.0f;
    system.Update(0.25f);
    system.autoGenerateParticles = false;
    ASSERT_EQ(system.activeParticles, 1);
    FastParticle* const particle = system.GetParticle(0);
    EXPECT_EQ(particle->timer, 0.75f);
    system.Update(0.25f);
    EXPECT_EQ(particle->timer, 0.5f);
    system.Update(0.25f);
    EXPECT_EQ(particle->timer, 0.25f);
    system.Update(0.25f);
    EXPECT_EQ(particle->timer, 0.0f);
    EXPECT_EQ(system.activeParticles, 0);
    EXPECT_EQ(system.freeList, particle);
}

// All three records are taken, so a fourth request gets null. Shortening a's timer to 0.5 lets a
// 0.6 s step free only a, and the next CreateParticle hands that record back. RemoveAllParticles
// clears every timer and returns all three records to the free list.
TEST_F(ParticleSystemTest, RecordsAreReusedLastFreedFirst) {
    Build(3, 1.0f);
    FastParticle* const a = system.CreateParticle();
    FastParticle* const b = system.CreateParticle();
    FastParticle* const c = system.CreateParticle();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(system.CreateParticle(), nullptr);
    a->timer = 0.5f;
    system.autoGenerateParticles = false;
    system.Update(0.6f);
    EXPECT_EQ(system.CreateParticle(), a);
    system.RemoveAllParticles();
    EXPECT_EQ(LiveRecords(), 0);
    int spawned = 0;
    while (system.CreateParticle() != nullptr) {
        ++spawned;
    }
    EXPECT_EQ(spawned, 3);
    (void)b;
}

// The particle is created and stepped in the same update. Its position moves by the velocity it
// had, 1 along x, before gravity changes that velocity to −10 in y, so y stays at 5.
TEST_F(ParticleSystemTest, ParticlesMoveUnderGravityAfterTheirStep) {
    Build(1, 10.0f);
    system.velocityEmitter.Set(VectorEmitterFactory::CreatePointEmitter(Vector3(1.0f, 0.0f, 0.0f)));
    system.gravity = Vector3(0.0f, -10.0f, 0.0f);
    system.position = Vector3(0.0f, 5.0f, 0.0f);
    system.emitterSpeed = 1.0f;
    system.Update(1.0f);
    const FastParticle* const p = system.GetParticle(0);
    EXPECT_EQ(p->positionX, 1.0f);
    EXPECT_EQ(p->positionY, 5.0f);
    EXPECT_EQ(p->velocityY, -10.0f);
}

// Entries are 16 per second of the lifetime emitter's maximum, held within 2 to 96. 0.1 s gives
// 1.6, raised to 2; 3 s gives 48; 10 s gives 160, held at 96; a negative life gives 2.
TEST_F(ParticleSystemTest, ColourTablesHold16StepsASecondWithinTwoAndNinetySix) {
    const struct {
        float life;
        unsigned int entries;
    } cases[] = {{0.1f, 2}, {1.0f, 16}, {3.0f, 48}, {10.0f, 96}, {-1.0f, 2}};
    for (const auto& c : cases) {
        FastParticleSystem table;
        table.lifeTimeEmitter.Set(FloatEmitterFactory::CreateLinearEmitter(c.life, 0.0f));
        table.CreateColorTable(DEFAULT_COLORS, 0.1f, 0.1f);
        EXPECT_EQ(table.numColorTabEntries, c.entries) << c.life;
    }
}

// A short life must still walk the whole table: taking the index as the truncation of
// (entries - 1) x timer before scaling by the inverse life showed the death colour all along.
TEST_F(ParticleSystemTest, AParticleIsWhiteAtBirthAndBlackFromATenthOfItsLife) {
    // At birth the timer equals the life and reads the first colour. With a fade of 0.1, the
    // particle must be black from one tenth of its life on, for every life length checked.
    for (const float life : {0.1f, 0.5f, 1.0f, 4.0f}) {
        SCOPED_TRACE(life);
        FastParticleSystem fresh;
        fresh.numParticles = 1;
        fresh.lifeTimeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(life));
        fresh.Create(String(), String(), DEFAULT_COLORS, 0.1f, 0.1f);
        FastParticle* const p = fresh.CreateParticle();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(fresh.ParticleColor(*p), WHITE);
        p->timer = life * 0.85f;
        EXPECT_EQ(fresh.ParticleColor(*p), BLACK);
        p->timer = life * 0.01f;
        EXPECT_EQ(fresh.ParticleColor(*p), BLACK);
    }
}

TEST_F(ParticleSystemTest, TheColourTableFadesThroughItsFourColours) {
    const Color colors[4] = {Color(1.0f, 0.0f, 0.0f, 0.0f), Color(0.0f, 1.0f, 0.0f, 1.0f),
                             Color(0.0f, 0.0f, 1.0f, 1.0f), Color(0.0f, 0.0f, 0.0f, 0.0f)};
    // One second with quarter fades gives 16 entries. Entry 15 is the birth colour, pure red with
    // zero alpha, and entry 0 is the transparent death colour.
    Build(1, 1.0f, colors, 0.25f, 0.25f);
    ASSERT_EQ(system.numColorTabEntries, 16u);
    EXPECT_EQ(system.colorTab[15], 0xFF000000u);
    EXPECT_EQ(system.colorTab[0], 0x00000000u);
    // Half way: between the second and third colour, half each (truncated).
    const unsigned int middle = system.colorTab[8];
    EXPECT_EQ(middle >> 24, 0u);
    EXPECT_GT((middle >> 16) & 0xFFu, 0u);
    EXPECT_GT((middle >> 8) & 0xFFu, 0u);
    EXPECT_EQ(middle & 0xFFu, 0xFFu);
    // Early in its life, within the fade-in (a quarter), a particle is on its way from the first
    // colour to the second: less red than at birth, some green, no blue.
    const unsigned int fadingIn = system.colorTab[13];
    EXPECT_GT(fadingIn >> 24, 0u);
    EXPECT_LT(fadingIn >> 24, 0xFFu);
    EXPECT_GT((fadingIn >> 16) & 0xFFu, 0u);
    EXPECT_LT((fadingIn >> 16) & 0xFFu, 0xFFu);
    EXPECT_EQ((fadingIn >> 8) & 0xFFu, 0u);
    // Further in it is greener.
    EXPECT_GT((system.colorTab[12] >> 16) & 0xFFu, (fadingIn >> 16) & 0xFFu);
}

// The alpha byte is 255 × opacity, clamped to [0, 1] and truncated: 0.5 gives 127 (0x7F), 2 gives
// 255 and −1 gives 0.
TEST_F(ParticleSystemTest, OpacityScalesTheAlphaByte) {
    Build(1, 1.0f);
    FastParticle* const p = system.CreateParticle();
    const struct {
        float opacity;
        unsigned int color;
    } cases[] = {{1.0f, WHITE}, {2.0f, WHITE}, {0.5f, 0xFFFFFF7Fu}, {0.0f, 0xFFFFFF00u}, {-1.0f, 0xFFFFFF00u}};
    for (const auto& c : cases) {
        system.opacity = c.opacity;
        EXPECT_EQ(system.ParticleColor(*p), c.color) << c.opacity;
    }
}

// The ramp index is taken like the colour index: over the whole ramp for short lives too.
TEST_F(ParticleSystemTest, TheRampScalesTheDisplacementByTheParticlesAge) {
    // A 0.5 s life with speed 20 and a 0.05 s step creates one particle whose timer ends at 0.45,
    // so the ramp index is 10 × 0.45 / 0.5 = 9. Its displacement this step is 0.05 × ramp[9],
    // while the stored velocity stays 1.
    Build(1, 0.5f);
    system.velocityEmitter.Set(VectorEmitterFactory::CreatePointEmitter(Vector3(1.0f, 0.0f, 0.0f)));
    system.gravity = Vector3::ZERO;
    unsigned char texels[11 * 4] = {};
    for (int i = 0; i < 11; ++i) {
        // Grey i x 25: luminance i x 25 / 255 (the weights add up to 1).
        texels[4 * i + 1] = texels[4 * i + 2] = texels[4 * i + 3] = static_cast<unsigned char>(25 * i);
    }
    // Eleven texels make eleven ramp entries; the last, grey 250, gives a luminance of 250/255.
    system.SetVelocityRampFromTexels(texels, 11);
    ASSERT_EQ(system.numVelocityRampEntries, 11u);
    EXPECT_NEAR(system.velocityRamp[10], 250.0f / 255.0f, 1e-6f);
    system.emitterSpeed = 20.0f;
    system.Update(0.05f);
    // Timer 0.45 of 0.5: entry 9.
    const FastParticle* const p = system.GetParticle(0);
    EXPECT_NEAR(p->positionX, 0.05f * system.velocityRamp[9], 1e-6f);
    EXPECT_EQ(p->velocityX, 1.0f);
}

// Four frames looped twice over a 1 s life means one frame every 0.125 s. After the first step,
// 0.125 s elapsed gives frame 1; at 0.5 s the count reaches 4 and wraps to 0.
TEST_F(ParticleSystemTest, TheStripFramesRunLoopCountTimesALife) {
    Build(1, 1.0f);
    system.useTextureAnimation = true;
    system.animationFrameCount = 4;
    system.animationLoopCount = 2;
    system.emitterSpeed = 8.0f;
    system.Update(0.125f);
    system.autoGenerateParticles = false;
    std::vector<int> frames{system.GetParticle(0)->currentFrame};
    for (int i = 0; i < 6; ++i) {
        system.Update(0.125f);
        frames.push_back(system.GetParticle(0)->currentFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0, 1, 2, 3}));
}

// Codes 0 to 9 read as blend factors. Codes 4 and 5 read as the source-colour factors, so writing
// those back gives 2 and 3. Codes outside 0 to 9 read as one, and an unknown factor writes as −1.
TEST_F(ParticleSystemTest, BlendCodesMapBothWays) {
    using RS = RenderStates;
    const RS::Blend read[] = {RS::BLEND_ZERO,          RS::BLEND_ONE,           RS::BLEND_SOURCECOLOR,
                              RS::BLEND_INVSOURCECOLOR, RS::BLEND_SOURCECOLOR,   RS::BLEND_INVSOURCECOLOR,
                              RS::BLEND_SOURCEALPHA,    RS::BLEND_INVSOURCEALPHA, RS::BLEND_DESTINATIONALPHA,
                              RS::BLEND_INVDESTINATIONALPHA};
    const int written[] = {0, 1, 2, 3, 2, 3, 6, 7, 8, 9};
    for (int code = 0; code < 10; ++code) {
        EXPECT_EQ(FastParticleSystem::BlendFromCode(code), read[code]) << code;
        EXPECT_EQ(FastParticleSystem::CodeFromBlend(read[code]), written[code]) << code;
    }
    EXPECT_EQ(FastParticleSystem::BlendFromCode(-1), RS::BLEND_ONE);
    EXPECT_EQ(FastParticleSystem::BlendFromCode(10), RS::BLEND_ONE);
    EXPECT_EQ(FastParticleSystem::CodeFromBlend(RS::Blend(42)), -1);

    // Read from settings: an unknown code is one; the destination-colour codes read as the
    // source-colour factors.
    const struct {
        int src;
        int dest;
        RS::Blend blendSrc;
        RS::Blend blendDest;
    } settings[] = {{4, 5, RS::BLEND_SOURCECOLOR, RS::BLEND_INVSOURCECOLOR}, {1, 77, RS::BLEND_ONE, RS::BLEND_ONE}};
    // Each read also rebuilds the colour table, here at its minimum of 2 entries.
    for (const auto& c : settings) {
        NestingSerializer reader(false);
        reader.ints["Blend Src"] = c.src;
        reader.ints["Blend Dest"] = c.dest;
        reader.ints["numParticles"] = 8;
        system.Serialize(&reader, "fx");
        EXPECT_EQ(system.blendSrc, c.blendSrc) << c.src;
        EXPECT_EQ(system.blendDest, c.blendDest) << c.dest;
        EXPECT_EQ(system.numColorTabEntries, 2u);
    }
    // The writer sees blendSrc 1, left by the last read, and the destination-colour blend written
    // as code 2.
    NestingSerializer writer(true);
    system.blendDest = RS::BLEND_DESTINATIONCOLOR;
    system.Serialize(&writer, "fx");
    EXPECT_EQ(writer.ints["Blend Src"], 1);
    EXPECT_EQ(writer.ints["Blend Dest"], 2);
}

// Reading numParticles rebuilds the pool at 8 records. The constant 2 s life read through the Type
// and Value keys sizes the colour table at 2 × 16 = 32.
TEST_F(ParticleSystemTest, ReadingSettingsRebuildsThePool) {
    NestingSerializer reader(false);
    reader.ints["numParticles"] = 8;
    reader.ints["Type"] = FloatEmitter::FLOAT_EMITTER_CONSTANT;
    reader.floats["Value"] = 2.0f;
    system.Serialize(&reader, "fx");
    ASSERT_NE(system.GetParticle(7), nullptr);
    EXPECT_EQ(system.numColorTabEntries, 32u);
    int spawned = 0;
    while (system.CreateParticle() != nullptr) {
        ++spawned;
    }
    EXPECT_EQ(spawned, 8);
}

// A pool below 0 is damage as much as one too large: it is reported with the file and the key.
TEST_F(ParticleSystemTest, CountsFromAFileOutsideTheirRangeGetNeutralValues) {
    // The zero frame count is raised to 1 without a warning, so the pool alone produces the single
    // report, on a line naming both the file and the key. With a pool of 0 there are no records:
    // GetParticle(0) is null, and Update and CreateParticle create nothing.
    NestingSerializer reader(false);
    reader.SetSourceName("Effects.txt");
    reader.ints["numParticles"] = -5;
    reader.ints["FrameCount"] = 0;
    reader.bools["UseAnimation"] = true;
    const int warnings = Debug::Instance()->GetWarningCount();
    testing::internal::CaptureStderr();
    ReportEcho::SetStandardError(true);
    system.Serialize(&reader, "fx");
    ReportEcho::SetStandardError(false);
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 1) << reports;
    const std::string::size_type report = reports.find("Effects.txt");
    ASSERT_NE(report, std::string::npos) << reports;
    // Takes the text from the file name to the end of its line, so the key has to appear in that
    // same report.
    EXPECT_NE(reports.substr(report, reports.find('\n', report) - report).find("numParticles"), std::string::npos)
        << reports;
    EXPECT_EQ(system.numParticles, 0);
    EXPECT_EQ(system.GetParticle(0), nullptr);
    EXPECT_EQ(system.animationFrameCount, 1);
    system.Update(1.0f);
    EXPECT_EQ(system.CreateParticle(), nullptr);
}

// The reports name the settings file: a race's file holds several systems, and the pool held
// is what a damaged count leaves of them.
TEST_F(ParticleSystemTest, APoolOrRateFromAFileBeyondTheLargestIsHeldWithAReport) {
    // Both the pool and the emitter rate are held at their maxima, each with its own warning. The
    // second search starts after the first report's line, so the file must be named twice.
    NestingSerializer reader(false);
    reader.SetSourceName("Effects.txt");
    reader.ints["numParticles"] = 2000000000;
    reader.floats["emitter"] = 1.0e12f;
    const int warnings = Debug::Instance()->GetWarningCount();
    testing::internal::CaptureStderr();
    ReportEcho::SetStandardError(true);
    system.Serialize(&reader, "fx");
    ReportEcho::SetStandardError(false);
    const std::string reports = testing::internal::GetCapturedStderr();
    const std::string::size_type first = reports.find("Effects.txt");
    ASSERT_NE(first, std::string::npos) << reports;
    EXPECT_NE(reports.find("Effects.txt", reports.find('\n', first)), std::string::npos) << "both reports: " << reports;
    EXPECT_EQ(system.numParticles, FastParticleSystem::MAX_PARTICLES);
    EXPECT_EQ(system.emitterSpeed, FastParticleSystem::MAX_EMITTER_SPEED);
    EXPECT_NE(system.GetParticle(FastParticleSystem::MAX_PARTICLES - 1), nullptr);
    EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 2);
}

// Speed 10 over 0.1 s owes one particle per step, whatever the number of entries. On the third
// step both entries pass their 0.25 s life: the added entry is removed, the first is kept but
// dead, and nothing is created. MarkEmitterAsAlive revives it for one more particle.
TEST_F(ParticleSystemTest, EmissionStopsWhenThePositionEntriesExpire) {
    Build(64, 10.0f);
    system.emitterSpeed = 10.0f;
    system.positionEmitterLifeTime = 0.25f;
    system.positionEmitter.AddEmitter(nullptr);
    system.Update(0.1f);
    system.Update(0.1f);
    EXPECT_EQ(system.activeParticles, 2);
    // The third step ages both entries past their life: nothing more is owed or spawned.
    system.Update(0.1f);
    EXPECT_EQ(system.positionEmitter.GetCount(), 1);
    EXPECT_EQ(system.activeParticles, 2);
    system.positionEmitter.MarkEmitterAsAlive(0);
    system.Update(0.1f);
    EXPECT_EQ(system.activeParticles, 3);
}

// The parent's position is added in both calls, but its rotation of 90° about y is applied to the
// emitter's offset only with rotatePosOS and to the velocity only with rotateVelocityOS. Rotated,
// (0, 0, 1) becomes (1, 0, 0), putting the particle at x = 11, and velocity (0, 0, 2) becomes (2,
// 0, 0).
TEST_F(ParticleSystemTest, NewParticlesStartAtTheParentTurnedOnRequest) {
    Build(4, 1.0f);
    Holder holder;
    holder.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    holder.SetRotation(Quaternion(Vector3::Y_AXIS, Math::HALF_PI));
    system.parent = &holder;
    system.positionEmitter.Set(VectorEmitterFactory::CreatePointEmitter(Vector3(0.0f, 0.0f, 1.0f)));
    system.velocityEmitter.Set(VectorEmitterFactory::CreatePointEmitter(Vector3(0.0f, 0.0f, 2.0f)));
    const FastParticle* p = system.CreateParticle();
    EXPECT_EQ(p->positionX, 10.0f);
    EXPECT_EQ(p->positionZ, 1.0f);
    EXPECT_EQ(p->velocityZ, 2.0f);
    system.rotatePosOS = true;
    system.rotateVelocityOS = true;
    p = system.CreateParticle();
    EXPECT_NEAR(p->positionX, 11.0f, 1e-5f);
    EXPECT_NEAR(p->positionZ, 0.0f, 1e-5f);
    EXPECT_NEAR(p->velocityX, 2.0f, 1e-5f);
}

// Secondary entry i pairs with secondaryParents[i − 1] and its matching transform. With entry 1
// disabled, the particle comes from entry 2: the second holder at (0, 0, 5), lifted by its
// transform's (0, 2, 0), gives (0, 2, 5), and velocity entry 2 gives (0, 3, 0).
TEST_F(ParticleSystemTest, LinkedModeStartsEachEntryAtItsOwnParent) {
    Build(4, 1.0f);
    Holder first;
    Holder second;
    first.SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    second.SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    system.linkSecondaryParentsToEmitters = true;
    system.positionEmitter.AddEmitter(&first);
    system.positionEmitter.AddEmitter(&second);
    system.velocityEmitter.AddEmitter(nullptr);
    system.velocityEmitter.AddEmitter(nullptr);
    static_cast<PointEmitter*>(system.velocityEmitter.Get(2))->position = Vector3(0.0f, 3.0f, 0.0f);
    system.secondaryParents = {&first, &second};
    system.secondaryParentTransforms = {Matrix4::IDENTITY, Matrix4::CreateTranslation(0.0f, 2.0f, 0.0f)};
    system.positionEmitter.GetInfo(1).enabled = false;
    const FastParticle* const p = system.CreateParticle();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->positionX, 0.0f);
    EXPECT_EQ(p->positionY, 2.0f);
    EXPECT_EQ(p->positionZ, 5.0f);
    EXPECT_EQ(p->velocityY, 3.0f);
    // Lists out of step with the emitters give no particle rather than a read past them.
    system.secondaryParents.pop_back();
    EXPECT_EQ(system.CreateParticle(), nullptr);
    // With both secondary entries disabled there is again no particle, even though the lists match
    // once more.
    system.positionEmitter.GetInfo(2).enabled = false;
    system.secondaryParents.push_back(&second);
    EXPECT_EQ(system.CreateParticle(), nullptr);
}

// Refresh copies the emitters, rate, gravity and blend from the source but keeps this system's
// opacity and the counts it allocated: 4 records, 16 colour entries and no ramp.
TEST_F(ParticleSystemTest, RefreshTakesTheSettingsButKeepsItsOwnSizes) {
    Build(4, 1.0f);
    FastParticleSystem source;
    source.numParticles = 64;
    source.lifeTimeEmitter.Set(FloatEmitterFactory::CreateConstantEmitter(5.0f));
    source.Create(String(), String(), DEFAULT_COLORS, 0.1f, 0.1f);
    unsigned char texels[8 * 4] = {};
    source.SetVelocityRampFromTexels(texels, 8);
    source.emitterSpeed = 7.0f;
    source.gravity = Vector3::ZERO;
    source.blendDest = RenderStates::BLEND_ONE;
    source.opacity = 0.25f;
    source.velocityEmitter.Set(VectorEmitterFactory::CreateBoxEmitter(Vector3::ONE, Vector3::ZERO));
    system.Refresh(&source);
    EXPECT_EQ(system.emitterSpeed, 7.0f);
    EXPECT_EQ(system.gravity, Vector3::ZERO);
    EXPECT_EQ(system.blendDest, RenderStates::BLEND_ONE);
    EXPECT_EQ(system.opacity, 1.0f);
    EXPECT_EQ(system.velocityEmitter.Get(0)->GetType(), VectorEmitter::VECTOR_EMITTER_BOX);
    EXPECT_EQ(system.lifeTimeEmitter->GetMaxValue(), 5.0f);
    // The counts still describe what this system allocated.
    EXPECT_EQ(system.numParticles, 4);
    EXPECT_EQ(system.numColorTabEntries, 16u);
    EXPECT_EQ(system.numVelocityRampEntries, 0u);
    // Colouring each record with the source's 5 s life against the 16-entry table built for 1 s
    // checks the lookup with a life longer than the table was sized for.
    system.Update(1.0f);
    EXPECT_EQ(LiveRecords(), 4);
    for (int i = 0; i < 4; ++i) {
        system.ParticleColor(*system.GetParticle(i));
    }
}

// Orientations 1 to 4 each pick fixed right and up axes, and an unknown value such as 9 takes the
// same axes as 4.
TEST_F(ParticleSystemTest, TheOrientationsSpanTheirPlanes) {
    const struct {
        int orientation;
        Vector3 right;
        Vector3 up;
    } cases[] = {{1, Vector3::Y_AXIS, Vector3::Z_AXIS}, {2, Vector3::Z_AXIS, Vector3::X_AXIS},
                 {3, Vector3::Y_AXIS, Vector3::X_AXIS}, {4, Vector3::X_AXIS, Vector3::Y_AXIS},
                 {9, Vector3::X_AXIS, Vector3::Y_AXIS}};
    for (const auto& c : cases) {
        system.particleOrientation = c.orientation;
        const Matrix3 rotation = system.BuildRotation();
        EXPECT_EQ(rotation.GetRightVector(), c.right) << c.orientation;
        EXPECT_EQ(rotation.GetUpVector(), c.up) << c.orientation;
    }
}

}  // namespace
