#include "Library/ParticleSystem/UniformDraw.h"

#include "Library/Math/Random.h"

float UniformDraw::Unit() {
    return static_cast<float>(Random::Int()) * Random::INV_RAND_MAX_FLOAT;
}

float UniformDraw::Signed() {
    return 2.0f * (Unit() - 0.5f);
}
