/*
 * Builds the noise tables and evaluates 1D noise: Init draws gradients from Random, shuffles a
 * permutation and mirrors both upward; Noise1 hashes the integer part to a gradient and blends
 * neighbouring ramps; PerlinNoise1D sums octaves.
 */
#include "Library/Math/Perlin.h"

#include "Library/Math/Random.h"

#include <cmath>

Perlin Perlin::noise;

namespace {

// A gradient component in [-1, 1) from one draw.
float RandomGradient() { return static_cast<float>((Random::Int() % (Perlin::B + Perlin::B)) - Perlin::B) / Perlin::B; }

void NormalizeArray(float* v, int count) {
    float squared = 0.0f;
    for (int i = 0; i < count; ++i) {
        squared += v[i] * v[i];
    }
    if (squared == 0.0f) {
        return;
    }
    const float inv = 1.0f / static_cast<float>(std::sqrt(static_cast<double>(squared)));
    for (int i = 0; i < count; ++i) {
        v[i] *= inv;
    }
}

}  // namespace

Perlin::Perlin() : mOctaves(4), mFrequency(4.0f), mAmplitude(1.0f), mSeed(-1), p(), g3(), g2(), g1() {
    if (mSeed >= 0) {
        Random::Seed(mSeed);
    }
    Init();
}

void Perlin::Init() {
    for (int i = 0; i < B; ++i) {
        p[i] = i;
        g1[i] = RandomGradient();
        for (float& g : g2[i]) {
            g = RandomGradient();
        }
        Normalize2(g2[i]);
        for (float& g : g3[i]) {
            g = RandomGradient();
        }
        Normalize3(g3[i]);
    }
    // Swaps each slot, from the top down, with a randomly drawn slot, so p stays a permutation of
    // 0…B-1.
    for (int i = B - 1; i > 0; --i) {
        const int j = Random::Int() % B;
        const int k = p[i];
        p[i] = p[j];
        p[j] = k;
    }
    // Copying B+2 entries upward lets indices up to 2B+1 read the same values as their lower
    // counterparts.
    for (int i = 0; i < B + 2; ++i) {
        p[B + i] = p[i];
        g1[B + i] = g1[i];
        for (int c = 0; c < 2; ++c) {
            g2[B + i][c] = g2[i][c];
        }
        for (int c = 0; c < 3; ++c) {
            g3[B + i][c] = g3[i][c];
        }
    }
}

float Perlin::Noise1(float arg) const {
    // Adding N keeps arguments above -N positive, where the int cast truncates like floor.
    const float t = arg + static_cast<float>(N);
    // Beyond the int range every float is whole, where the noise is 0; converting such a
    // value (or a not-a-number) to int would be undefined.
    if (!(std::fabs(t) < 2147483648.0f)) {
        return 0.0f;
    }
    const int n = static_cast<int>(t);
    // B is a power of two, so masking is mod B: n = 4097 gives bx0 = 1 and bx1 = 2.
    const int bx0 = n & (B - 1);
    const int bx1 = (bx0 + 1) & (B - 1);
    const float rx0 = t - static_cast<float>(n);
    const float rx1 = rx0 - 1.0f;
    // sx = 3r² − 2r³ eases from 0 to 1; at rx0 = 0.5, sx = 0.5 and both ramps mix equally.
    const float sx = rx0 * rx0 * (3.0f - 2.0f * rx0);
    const float u = rx0 * g1[p[bx0]];
    const float v = rx1 * g1[p[bx1]];
    return u * (1.0f - sx) + v * sx;
}

float Perlin::PerlinNoise1D(float vec) const {
    float result = 0.0f;
    float freq = vec * mFrequency;
    float amp = mAmplitude;
    for (int i = 0; i < mOctaves; ++i) {
        result += amp * Noise1(freq);
        freq *= 2.0f;
        amp *= 0.5f;
    }
    return result;
}

void Perlin::Normalize2(float* v) { NormalizeArray(v, 2); }

void Perlin::Normalize3(float* v) { NormalizeArray(v, 3); }
