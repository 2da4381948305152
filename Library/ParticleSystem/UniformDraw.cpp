/*
 * Maps the shared generator to floats: a Unit of 0.25 gives a Signed of -0.5.
 */
#include "Library/ParticleSystem/UniformDraw.h"

#include "Library/Math/Random.h"

float UniformDraw::Unit() {
    return Random::Unit();
}

float UniformDraw::Signed() {
    return 2.0f * (Unit() - 0.5f);
}
