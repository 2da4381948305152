#pragma once

// One-dimensional gradient noise with octaves, for animated props and menu effects. The one
// instance, Perlin::noise, builds its tables from the first draws of the shared Random
// sequence during static initialisation, so the noise is the same in every run.
class Perlin {
public:
    static constexpr int B = 1024;
    static constexpr int TABLE_SIZE = B + B + 2;
    static constexpr int N = 4096;

    static Perlin noise;

    Perlin();

    // Builds the tables from 7167 draws of Random.
    void Init();
    // One octave: 0 at every integer argument, period 1024.
    float Noise1(float arg) const;
    // The sum of the octaves, each at twice the frequency and half the amplitude.
    float PerlinNoise1D(float vec) const;

    // Divide a 2- or 3-component array by its length; a zero vector stays zero.
    static void Normalize2(float* v);
    static void Normalize3(float* v);

    int GetOctaves() const { return mOctaves; }
    float GetFrequency() const { return mFrequency; }
    float GetAmplitude() const { return mAmplitude; }
    int GetSeed() const { return mSeed; }
    int GetPermutation(int i) const { return p[i]; }
    float GetGradient1(int i) const { return g1[i]; }
    const float* GetGradient2(int i) const { return g2[i]; }
    const float* GetGradient3(int i) const { return g3[i]; }

private:
    int mOctaves;
    float mFrequency;
    float mAmplitude;
    int mSeed;
    int p[TABLE_SIZE];
    float g3[TABLE_SIZE][3];
    float g2[TABLE_SIZE][2];
    float g1[TABLE_SIZE];
};
