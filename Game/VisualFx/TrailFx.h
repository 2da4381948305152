#pragma once
#include "Library/Graphics/RenderObject.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

class FastParticleSystem;
class Texture;

// Fading tracks in the snow behind a rider and the snow sprayed to its sides. The discipline
// that owns it feeds the live edge of each track and the rider's motion every frame, then
// calls Update and Render; the spray's four particle systems go into its transparent list.
// Each track is a ring of the last frames' edge points drawn as one strip of quads, twice:
// once darkening the snow, once adding its bright texture.
class TrailFx : public RenderObject {
public:
    enum TrailType : int {
        TRAILTYPE_SLED = 0,
        TRAILTYPE_TUBE = 1,
        TRAILTYPE_BOB = 2,
        TRAILTYPE_SKI = 3,
        TRAILTYPE_BOARD = 4,
        TRAILTYPE_COUNT = 5,
    };
    static constexpr int RING_COUNT = 3;
    static constexpr int SPRAY_COUNT = 2;
    // A ring needs two points to draw one segment.
    static constexpr int MIN_SEGMENT_COUNT = 2;
    // Far more points than a track ever shows: the bound of a count from a settings file.
    static constexpr int MAX_SEGMENT_COUNT = 4096;

    struct TrailVertex {
        float alpha = 0.0f;
        float uv = 0.0f;
        Vector3 vertices[2];
    };

    struct TrailRingBuffer {
        unsigned int endIndex = 0;
        unsigned int itemCount = 0;
        // The points allocated; every index stays below it.
        unsigned int size = 0;
        std::unique_ptr<TrailVertex[]> buffer;
    };

    struct TrailUpdateData {
        float alpha = 1.0f;
        Vector3 position0;
        Vector3 position1;
    };

    class TrailSettings : public Object {
    public:
        void Serialize(Serializer* serializer, const char* name) override;

        float depthBias = 0.01f;
        float baseAlpha = 1.0f;
        int trailSegmentCount = 10;
        float uvScaling = 4.0f;
        // Read by the owner to place the edge points it feeds in.
        Vector2 size;
        Vector3 offset;
    };

    // One pose of a spray system; the systems blend between two of them.
    struct ParticleInterpolationSettings {
        float emitterSpeed = 0.0f;
        Vector3 gravity;
        Vector3 velocityPos;
        Vector3 velocitySize;
    };

    // Which of the three poses of a side: straight ahead and the two sliding directions.
    enum Pose : int { POSE_FIRST = 0, POSE_STRAIGHT = 1, POSE_CURVE = 2, POSE_COUNT = 3 };

    TrailFx(TrailType type, bool useSecondaryBuffer);
    ~TrailFx() override;
    TrailFx(const TrailFx&) = delete;
    TrailFx& operator=(const TrailFx&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;
    void Reset();
    void UpdateTrailData(unsigned int index, const Vector3& position0, const Vector3& position1, float alpha);
    void UpdateParticleData(const Vector3& direction, const Vector3& velocity, float speed);
    // Replaces the textures and the four spray systems (unconfigured): change the type before
    // reading the settings.
    void SetTrailType(TrailType type);
    void FillTransparentObjects(std::vector<RenderAble*>& elements);
    const TrailSettings& GetTrailSettings() const { return trailSettings; }
    // Takes settings made in code as reading them from a file would: the rings start empty at
    // the new size.
    void SetTrailSettings(const TrailSettings& settings);
    const TrailRingBuffer& GetRing(int index) const { return ringBuffers[index]; }
    FastParticleSystem* GetLeftSystem(int i) const { return leftParticleSystem[i]; }
    FastParticleSystem* GetRightSystem(int i) const { return rightParticleSystem[i]; }
    // The spray blend of one system between two poses: factor 0 is the first alone; the
    // first pose is shifted back by speedFactor, all but gravity scale with fadeOutFactor.
    static void InterpolateSettings(FastParticleSystem* system, const ParticleInterpolationSettings& settings0,
                                    const ParticleInterpolationSettings& settings1, float factor,
                                    float fadeOutFactor, float speedFactor);
    // 0 while the rider moves the way it faces, 1 while it slides sideways.
    static float SlideFactor(const Vector3& velocity, const Vector3& direction);

    bool mergeTrail = false;
    bool isJumping = false;
    bool isCrashing = false;
    float trailUvTimer = 0.0f;
    TrailUpdateData updateData[RING_COUNT];
    float snowFlakesTimer[SPRAY_COUNT] = {0.0f, 0.0f};
    float particleCreationTimeout[SPRAY_COUNT] = {0.03f, 0.03f};
    int particleCreationRate[SPRAY_COUNT] = {5, 5};
    float particleSpeedUp[SPRAY_COUNT] = {0.5f, 0.5f};
    float particleOpacityScale[SPRAY_COUNT] = {0.65f, 0.65f};
    float particleOpacityMinSpeed[SPRAY_COUNT] = {20.0f, 20.0f};
    float particleOpacityMaxSpeed[SPRAY_COUNT] = {40.0f, 40.0f};
    // Per system: "LeftRight", "LeftStraight", "LeftCurve" and "RightLeft", "RightStraight",
    // "RightCurve".
    ParticleInterpolationSettings leftParticleSettings[SPRAY_COUNT][POSE_COUNT];
    ParticleInterpolationSettings rightParticleSettings[SPRAY_COUNT][POSE_COUNT];

private:
    void LoadTrailTextures();
    void DestroyTrailTextures();
    // source names the settings file in the reports of values refused (empty: none read).
    void AllocateRings(const char* source);
    void HoldCreationRates(const char* source);
    void UpdateRingBuffer(unsigned int index);
    void RenderTrail(unsigned int index, unsigned int textureIndex);
    // One quad of a track, between two of its points, with each end's grey.
    struct TrailSegment {
        Vector3 older[2];
        Vector3 newer[2];
        std::uint8_t olderGrey = 0;
        std::uint8_t newerGrey = 0;
        float olderU = 0.0f;
        float newerU = 0.0f;

        bool Black() const { return olderGrey == 0 && newerGrey == 0; }
    };

    void RenderTrailGeometry(const TrailRingBuffer& ring, const TrailUpdateData& data) const;
    // Walks the track from its newest point back, a segment at a time, fading to nothing at
    // its oldest.
    template <class Visit>
    void ForEachSegment(const TrailRingBuffer& ring, const TrailUpdateData& data, Visit visit) const;
    void SetRenderStates(RenderStatesBuffer& states, unsigned int textureIndex, bool bright) const;
    void UpdateParticleSystems(float deltaTime);
    void SerializeSpraySide(Serializer* serializer, const char* name, bool left);
    static void SerializeGlobals(TrailFx& fx, Serializer* serializer, const char* name, int spray);
    static void Serialize(ParticleInterpolationSettings& settings, Serializer* serializer, const char* section,
                          const char* name);
    int RingsInUse() const { return useSecondaryBuffer ? RING_COUNT : 1; }

    TrailType trailType;
    bool useSecondaryBuffer;
    Texture* trailTexture[2] = {nullptr, nullptr};
    Texture* trailTextureBright[2] = {nullptr, nullptr};
    TrailRingBuffer ringBuffers[RING_COUNT];
    Vector3 particleDirection;
    Vector3 particleVelocity;
    float particleSpeed = 0.0f;
    TrailSettings trailSettings;
    FastParticleSystem* leftParticleSystem[SPRAY_COUNT] = {nullptr, nullptr};
    FastParticleSystem* rightParticleSystem[SPRAY_COUNT] = {nullptr, nullptr};
};
