#pragma once
#include "Library/Base/Object.h"
#include "Library/Graphics/RenderAble.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Sphere.h"
#include "Library/Math/Vector3.h"
#include "Library/ParticleSystem/FastParticle.h"
#include "Library/ParticleSystem/GenericFloatEmitter.h"
#include "Library/ParticleSystem/GenericVectorEmitter.h"
#include "Library/ParticleSystem/LifeColorTable.h"
#include "Library/Graphics/RenderStatesFwd.h"

#include <memory>
#include <vector>

class Color;
class RenderObject;
class String;
class Texture;

// A fixed pool of camera-facing (or axis-aligned) textured quads, simulated in world space and
// drawn in one immediate batch. Emitters give each new particle its start values; during its
// life it moves under gravity, turns, grows, takes its colour from a table indexed by age,
// optionally moves faster or slower along a ramp, and optionally runs through the frames of a
// texture strip. Owners drive it through the public fields: set them and Create (or read a
// settings file), then Update once a frame and Render.
class FastParticleSystem : public Object, public RenderAble {
public:
    using Blend = RenderStates::Blend;

    // How the quads are turned; any other value (and PARENT without a parent) keeps the
    // world axes.
    enum Orientation : int {
        ORIENTATION_CAMERA = 0,
        ORIENTATION_X_AXIS = 1,
        ORIENTATION_Y_AXIS = 2,
        ORIENTATION_Z_AXIS = 3,
        ORIENTATION_PARENT = 4,
    };
    static constexpr unsigned int MIN_COLOR_ENTRIES = LifeColorTable::MIN_ENTRIES;
    static constexpr unsigned int MAX_COLOR_ENTRIES = LifeColorTable::MAX_ENTRIES;
    // The largest pool and emission rate (particles a second) a settings file may ask for:
    // ten times the largest effect's. A race's settings hold several systems, and a damaged
    // file asking each for a larger pool ran the race's heap out (a pool of 65536 particles
    // takes 4 MB).
    static constexpr int MAX_PARTICLES = 4096;
    static constexpr float MAX_EMITTER_SPEED = 1.0e6f;

    FastParticleSystem();
    ~FastParticleSystem() override;
    FastParticleSystem(const FastParticleSystem&) = delete;
    FastParticleSystem& operator=(const FastParticleSystem&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void Render() override;

    // Builds the pool, loads the texture (when named), the colour table from four colours and
    // the ramp. Expects a fresh or destroyed system.
    void Create(const String& velocityRampName, const String& textureName, const Color* colors, float fadeInTimeFactor,
                float fadeOutTimeFactor);
    // Frees the pool and the tables and lets the texture go.
    void Destroy();
    void CreateParticles();
    // Four colours: birth, after the fade-in, before the fade-out, death.
    void CreateColorTable(const Color* colors, float fadeInTimeFactor, float fadeOutTimeFactor);
    // The ramp is the luminance of the first texel row of the named texture; none when the
    // name is empty or the texture does not load.
    void CreateVelocityRamp(const String& name);
    // The ramp from a row of 4-byte texels (A, R, G, B bytes): their luminance.
    void SetVelocityRampFromTexels(const unsigned char* texels, unsigned int width);
    void Update(float deltaTime);
    // Spawns one particle (the caller may change it), or null when the pool is full or the
    // life drawn is not positive.
    FastParticle* CreateParticle();
    FastParticle* CreateParticleLinkedMode();
    void RemoveAllParticles();
    void RenderParticles(const Matrix3& viewRotation);
    void RenderAnimatedParticles(const Matrix3& viewRotation);
    void SetRenderStates(RenderStatesBuffer& states);
    // Takes over the settings and emitters of another system built from the same settings.
    void Refresh(FastParticleSystem* other);

    // Index into a table of count entries for a particle: count - 1 at birth, 0 at death.
    static unsigned int TableIndex(unsigned int count, const FastParticle& particle);
    // The packed colour (red highest, alpha lowest) a particle is drawn with.
    unsigned int ParticleColor(const FastParticle& particle) const;
    // Blend factor codes of settings files, both ways; unknown codes read as one, unknown
    // factors write as -1.
    static Blend BlendFromCode(int code);
    static int CodeFromBlend(Blend blend);
    // The rotation whose rows 0 and 1 span the quads.
    Matrix3 BuildRotation() const;
    FastParticle* GetParticle(int i) { return particles ? &particles[static_cast<std::size_t>(i)] : nullptr; }

    Vector3 position;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    int particleOrientation = ORIENTATION_CAMERA;
    Sphere boundingSphere{Vector3::ZERO, 0.01f};
    RenderObject* parent = nullptr;  // borrowed
    int numParticles = 0;
    int activeParticles = 0;
    std::unique_ptr<FastParticle[]> particles;
    FastParticle* freeList = nullptr;
    std::unique_ptr<unsigned int[]> colorTab;
    unsigned int numColorTabEntries = 0;
    std::unique_ptr<float[]> velocityRamp;
    unsigned int numVelocityRampEntries = 0;
    // Particles still owed; the remainder of a step carries into the next.
    float emitterTime = 0.0f;
    float emitterSpeed = 100.0f;
    // Life of the position emitter's entries; 0 lets them live for ever.
    float positionEmitterLifeTime = 0.0f;
    GenericVectorEmitter positionEmitter;
    GenericVectorEmitter velocityEmitter;
    GenericFloatEmitter angleEmitter;
    GenericFloatEmitter deltaAngleEmitter;
    GenericFloatEmitter sizeEmitter;
    GenericFloatEmitter deltaSizeEmitter;
    GenericFloatEmitter lifeTimeEmitter;
    Texture* texture = nullptr;  // one reference held
    Blend blendSrc = RenderStates::BLEND_SOURCEALPHA;
    Blend blendDest = RenderStates::BLEND_INVSOURCEALPHA;
    bool useTextureAnimation = false;
    int animationFrameCount = 1;
    int animationLoopCount = 1;
    bool zWrite = false;
    bool zTest = true;
    bool autoGenerateParticles = true;
    bool rotatePosOS = false;
    bool rotateVelocityOS = false;
    bool linkSecondaryParentsToEmitters = false;
    // Linked mode: position-emitter entry k belongs to parent k - 1 at offset k - 1.
    std::vector<RenderObject*> secondaryParents;
    std::vector<Matrix4> secondaryParentTransforms;
    float opacity = 1.0f;

private:
    // Whether a quad of that colour, drawn with the system's own states, leaves the frame as
    // it was: the most of a fading system's quads, each of which the rasteriser would still
    // shade pixel by pixel.
    bool LeavesFrameUnchanged(unsigned int color) const;
    // Live, and (with cullUnseen, under the system's own states) not one that changes nothing.
    bool IsDrawn(const FastParticle& particle, bool cullUnseen) const;
    int CountDrawn(bool cullUnseen) const;
    FastParticle* TakeFreeRecord(float life);
    // Spawns the particles emitterTime owes, leaving its remainder in (-1, 0].
    void EmitOwedParticles();
    void DrawStartValues(FastParticle& particle, const Vector3& start, const Vector3& velocity, float life);
    void StepParticle(FastParticle& particle, float deltaTime, const Vector3& gravityStep);
    // The quads of the drawn particles; cullUnseen only where the system's own states are set.
    void WriteQuads(const Matrix3& rotation, bool animated, bool cullUnseen);
    void ReleaseTexture();
};
