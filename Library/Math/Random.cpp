#include "Library/Math/Random.h"

#include "Library/Math/Perlin.h"

namespace {

// Constant-initialised, so it holds 1 before any static constructor draws from it.
constinit unsigned int generatorState = 1u;

// Any program that draws also links the noise, whose tables take the first draws of the
// sequence during static initialisation: the sequence then starts the same everywhere.
[[gnu::used]] const Perlin* const noiseTakesFirstDraws = &Perlin::noise;

}  // namespace

void Random::Seed(int seed) { generatorState = static_cast<unsigned int>(seed); }

int Random::Int() {
    generatorState = generatorState * 1103515245u + 12345u;
    return static_cast<int>((generatorState >> 16) & 0x7FFFu);
}

int Random::Int(int _max) {
    if (_max == 0) {
        return 0;
    }
    return Int() % _max;
}

int Random::Int(int _min, int _max) {
    if (_min == _max) {
        return _min;
    }
    return _min + Int() % (_max - _min);
}

float Random::Unit() {
    return static_cast<float>(Int()) * INV_RAND_MAX_FLOAT;
}
