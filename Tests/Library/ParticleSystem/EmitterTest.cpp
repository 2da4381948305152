/*
 * Tests the particle emitters, which draw one float or 3D point per Create call from the shared
 * seeded Random generator. It also covers their factories and the Generic holders, which own an
 * emitter and swap it when another kind is asked for. Expected values are rebuilt from the same
 * draws by reseeding before each Create, so each test also pins the order in which an emitter uses
 * its draws. TearDown reseeds so the draws taken here do not shift later tests.
 */
#include "Library/Debug/Debug.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/ParticleSystem/BoxEmitter.h"
#include "Library/ParticleSystem/CircleEmitter.h"
#include "Library/ParticleSystem/ConstantEmitter.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/ParticleSystem/GenericFloatEmitter.h"
#include "Library/ParticleSystem/GenericVectorEmitter.h"
#include "Library/ParticleSystem/LinearEmitter.h"
#include "Library/ParticleSystem/MeshEmitter.h"
#include "Library/ParticleSystem/PointEmitter.h"
#include "Library/ParticleSystem/SphereEmitter.h"
#include "Library/ParticleSystem/VectorEmitterFactory.h"
#include "Tests/Library/ParticleSystem/NestingSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int SEED = 1234;

// The uniform draws a seeded generator will hand out, in order.
std::vector<float> Draws(int count) {
    // Reseeds both before and after drawing, so the emitter's next Create uses the very values
    // returned here.
    Random::Seed(SEED);
    std::vector<float> draws;
    for (int i = 0; i < count; ++i) {
        // Scales each integer draw into [0, 1] by the inverse of the generator's maximum.
        draws.push_back(static_cast<float>(Random::Int()) * Random::INV_RAND_MAX_FLOAT);
    }
    Random::Seed(SEED);
    return draws;
}

class EmitterTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Seed(1); }
};

TEST_F(EmitterTest, LinearDrawsAroundItsBase) {
    // A draw r becomes base + variance × 2 × (r − 0.5), so values span base ± variance. With 2 and
    // 0.5 that is 1.5 to 2.5, and GetMaxValue reports the top, 2.5.
    LinearEmitter emitter(2.0f, 0.5f);
    EXPECT_FLOAT_EQ(emitter.GetMaxValue(), 2.5f);
    const std::vector<float> r = Draws(1);
    EXPECT_FLOAT_EQ(emitter.Create(), 2.0f + 0.5f * 2.0f * (r[0] - 0.5f));
    for (int i = 0; i < 200; ++i) {
        const float value = emitter.Create();
        EXPECT_GE(value, 1.5f);
        EXPECT_LE(value, 2.5f);
    }
    // A constant emitter returns its value and also reports it as the maximum.
    ConstantEmitter constant(3.0f);
    EXPECT_EQ(constant.Create(), 3.0f);
    EXPECT_EQ(constant.GetMaxValue(), 3.0f);
}

// Each axis follows the linear rule with its own half-extent, drawing x, y and z in that order. A
// zero extent pins that axis to the centre, as the segment along x shows.
TEST_F(EmitterTest, BoxDrawsItsAxesInOrder) {
    BoxEmitter box(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 10.0f, 100.0f));
    const std::vector<float> r = Draws(3);
    const Vector3 p = box.Create();
    EXPECT_FLOAT_EQ(p.x, 1.0f + 1.0f * 2.0f * (r[0] - 0.5f));
    EXPECT_FLOAT_EQ(p.y, 2.0f + 10.0f * 2.0f * (r[1] - 0.5f));
    EXPECT_FLOAT_EQ(p.z, 3.0f + 100.0f * 2.0f * (r[2] - 0.5f));
    BoxEmitter segment(Vector3::ZERO, Vector3(1.0f, 0.0f, 0.0f));
    for (int i = 0; i < 100; ++i) {
        const Vector3 q = segment.Create();
        EXPECT_LE(std::fabs(q.x), 1.0f);
        EXPECT_EQ(q.y, 0.0f);
        EXPECT_EQ(q.z, 0.0f);
    }
}

// The first draw sets the azimuth in [−π, π] and the second the polar angle in [0, π]. The point
// is centre + radius × (sin p cos a, sin p sin a, cos p), built with Math's fast sine and cosine,
// so exact comparison needs those same functions.
TEST_F(EmitterTest, SphereDrawsAzimuthThenPolarAngleWithTheFastSine) {
    SphereEmitter sphere(Vector3(1.0f, 0.0f, 0.0f), 2.0f);
    const std::vector<float> r = Draws(2);
    const float azimuth = Math::DOUBLE_PI * r[0] - Math::PI;
    const float polar = Math::PI * r[1];
    const Vector3 p = sphere.Create();
    EXPECT_FLOAT_EQ(p.x, 1.0f + 2.0f * Math::FastSin(polar) * Math::FastCos(azimuth));
    EXPECT_FLOAT_EQ(p.y, 2.0f * Math::FastSin(polar) * Math::FastSin(azimuth));
    EXPECT_FLOAT_EQ(p.z, 2.0f * Math::FastCos(polar));
}

// Plane 0 puts the circle in y–z, 1 in z–x and 2 in x–y. One draw gives the angle 2π × r, and the
// point lies at the radius, here a squared length of 4. An unknown plane such as 7 returns the
// centre.
TEST_F(EmitterTest, CircleLiesInItsPlane) {
    const struct {
        int plane;
        float Vector3::*along;
        float Vector3::*across;
    } cases[] = {{0, &Vector3::y, &Vector3::z}, {1, &Vector3::z, &Vector3::x}, {2, &Vector3::x, &Vector3::y}};
    for (const auto& c : cases) {
        CircleEmitter circle(Vector3::ZERO, 2.0f);
        circle.plane = c.plane;
        const std::vector<float> r = Draws(1);
        const float angle = Math::PI * 2.0f * r[0];
        const Vector3 p = circle.Create();
        EXPECT_FLOAT_EQ(p.*c.along, 2.0f * std::cos(angle)) << c.plane;
        EXPECT_FLOAT_EQ(p.*c.across, 2.0f * std::sin(angle)) << c.plane;
        EXPECT_NEAR(p.SquaredLength(), 4.0f, 1e-4f) << c.plane;
    }
    CircleEmitter centre(Vector3(1.0f, 2.0f, 3.0f), 2.0f);
    centre.plane = 7;
    EXPECT_EQ(centre.Create(), Vector3(1.0f, 2.0f, 3.0f));
}

// The names the element lookup was asked for.
std::vector<std::string> lookedUp;

// Logs each name the model lookup is asked for and finds nothing.
GrannyModel* NoSuchElement(const char* name) {
    lookedUp.emplace_back(name);
    return nullptr;
}

// With no name, Create returns the origin without any lookup. With a name, it looks the model up
// on every call, keeping no result, and returns the origin when none is found. With no finder
// installed, it returns the origin and looks nothing up.
TEST_F(EmitterTest, AMeshEmitterWithoutAModelLooksItsCharacterUpAtEveryDraw) {
    lookedUp.clear();
    MeshEmitter::SetModelFinder(NoSuchElement);
    MeshEmitter mesh;
    EXPECT_EQ(mesh.Create(), Vector3::ZERO);
    EXPECT_TRUE(lookedUp.empty()) << "no name: nothing to look up";
    mesh.characterName = "Rider";
    EXPECT_EQ(mesh.Create(), Vector3::ZERO) << "no such element: the origin";
    mesh.Create();
    EXPECT_EQ(lookedUp, (std::vector<std::string>{"Rider", "Rider"})) << "never kept";
    MeshEmitter::SetModelFinder(nullptr);
    EXPECT_EQ(mesh.Create(), Vector3::ZERO) << "nothing installed: the origin";
    EXPECT_EQ(lookedUp.size(), 2u);
}

// Types 0 to 4 each build an emitter of that type that yields zero by default. An unknown type is
// reported once per factory and falls back to a point emitter or a constant of 0.
TEST_F(EmitterTest, FactoriesMakeEachKindAndReportUnknownOnes) {
    for (int type = 0; type < 5; ++type) {
        std::unique_ptr<VectorEmitter> emitter(VectorEmitterFactory::CreateEmitter(VectorEmitter::Type(type)));
        EXPECT_EQ(emitter->GetType(), type);
        EXPECT_EQ(emitter->Create(), Vector3::ZERO);
    }
    const int errors = Debug::Instance()->GetErrorCount();
    std::unique_ptr<VectorEmitter> point(VectorEmitterFactory::CreateEmitter(VectorEmitter::Type(9)));
    std::unique_ptr<FloatEmitter> constant(FloatEmitterFactory::CreateEmitter(9));
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 2);
    EXPECT_EQ(point->GetType(), VectorEmitter::VECTOR_EMITTER_POINT);
    EXPECT_EQ(constant->GetType(), FloatEmitter::FLOAT_EMITTER_CONSTANT);
    EXPECT_EQ(constant->Create(), 0.0f);

    // EnsureType leaves an emitter of the asked type in place and returns false; for another type
    // it swaps in a new emitter and returns true. Delete accepts null.
    FloatEmitter* kept = FloatEmitterFactory::CreateLinearEmitter(1.0f, 0.0f);
    FloatEmitter* const before = kept;
    EXPECT_FALSE(FloatEmitterFactory::EnsureType(&kept, FloatEmitter::FLOAT_EMITTER_LINEAR));
    EXPECT_EQ(kept, before);
    EXPECT_TRUE(FloatEmitterFactory::EnsureType(&kept, FloatEmitter::FLOAT_EMITTER_CONSTANT));
    EXPECT_EQ(kept->GetType(), FloatEmitter::FLOAT_EMITTER_CONSTANT);
    FloatEmitterFactory::Delete(kept);
    FloatEmitterFactory::Delete(nullptr);
}

// Refresh gives the holder its own emitter of the source's kind and values rather than sharing the
// source's pointer. The vector holder also takes the source's entry count of 2, its owners and its
// alive timers, while the enabled flag set here on entry 1 stays false.
TEST_F(EmitterTest, HoldersRefreshToTheOthersKindAndValues) {
    GenericFloatEmitter floats(nullptr);
    GenericFloatEmitter source(FloatEmitterFactory::CreateLinearEmitter(4.0f, 1.0f));
    floats.Refresh(source);
    ASSERT_EQ(floats->GetType(), FloatEmitter::FLOAT_EMITTER_LINEAR);
    EXPECT_EQ(floats->GetMaxValue(), 5.0f);
    EXPECT_NE(floats.Get(), source.Get());

    int owner = 0;
    GenericVectorEmitter vectors(nullptr);
    GenericVectorEmitter other(VectorEmitterFactory::CreateBoxEmitter(Vector3(1.0f, 0.0f, 0.0f), Vector3::ZERO));
    other.AddEmitter(&owner);
    other.GetInfo(1).aliveTimer = 0.5f;
    vectors.AddEmitter(nullptr);
    vectors.AddEmitter(nullptr);
    vectors.GetInfo(1).enabled = false;
    vectors.Refresh(other);
    ASSERT_EQ(vectors.GetCount(), 2);
    EXPECT_EQ(vectors.Get(0)->GetType(), VectorEmitter::VECTOR_EMITTER_BOX);
    EXPECT_EQ(vectors.Create(0), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(vectors.GetOwner(1), &owner);
    EXPECT_EQ(vectors.GetInfo(1).aliveTimer, 0.5f);
    EXPECT_FALSE(vectors.GetInfo(1).enabled);
}

// Serialize reads Type first and, when it differs, replaces the emitter before reading that kind's
// keys, so a null holder ends as linear with base 3 and variance 0.5, maximum 3.5. In the vector
// holder every entry switches to a box, and entry 1 keeps its owner.
TEST_F(EmitterTest, ReadingAnotherKindReplacesTheEmitterBeforeItsKeys) {
    GenericFloatEmitter floats(nullptr);
    NestingSerializer reader(false);
    reader.ints["Type"] = FloatEmitter::FLOAT_EMITTER_LINEAR;
    reader.floats["Base Value"] = 3.0f;
    reader.floats["Variance"] = 0.5f;
    floats.Serialize(&reader, "lifeTime");
    ASSERT_EQ(floats->GetType(), FloatEmitter::FLOAT_EMITTER_LINEAR);
    EXPECT_EQ(floats->GetMaxValue(), 3.5f);

    int owner = 0;
    GenericVectorEmitter vectors(nullptr);
    vectors.AddEmitter(&owner);
    NestingSerializer vectorReader(false);
    vectorReader.ints["Type"] = VectorEmitter::VECTOR_EMITTER_BOX;
    vectorReader.vectors["Position"] = Vector3(0.0f, 5.0f, 0.0f);
    vectors.Serialize(&vectorReader, "position");
    ASSERT_EQ(vectors.Get(0)->GetType(), VectorEmitter::VECTOR_EMITTER_BOX);
    EXPECT_EQ(vectors.Create(0), Vector3(0.0f, 5.0f, 0.0f));
    // The secondary entries follow the kind and keep their owner.
    EXPECT_EQ(vectors.Get(1)->GetType(), VectorEmitter::VECTOR_EMITTER_BOX);
    EXPECT_EQ(vectors.GetOwner(1), &owner);
}

}  // namespace
