/*
 * Runs a fixed pool of billboard particles. Create builds the pool as a free list, a colour table
 * over life and an optional speed ramp read from a texture. Update turns elapsed time, times the
 * emitter speed, into owed spawns that take records off the free list, then steps every live
 * record and hands back those whose timer runs out. Render turns each quad by a rotation chosen
 * from the orientation setting and writes the quads in immediate batches, leaving out particles
 * that would not change the frame. Serialize reads the settings, bounds the counts from the file
 * and rebuilds everything through Destroy and Create.
 */
#include "Library/ParticleSystem/FastParticleSystem.h"

#include "Console/gx/GXDraw.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/ImageFormat.h"
#include "Library/Graphics/RenderObject.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Math/Quaternion.h"
#include "Library/ParticleSystem/FloatEmitter.h"
#include "Library/ParticleSystem/FloatEmitterFactory.h"
#include "Library/ParticleSystem/LifeColorTable.h"
#include "Library/ParticleSystem/VectorEmitterFactory.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"
#include "Library/Util/IRect.h"
#include "Library/Util/String.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using RS = RenderStates;

// Settings files store blend factors as indices of this list; the destination-colour factors
// share the source-colour values.
constexpr RS::Blend BLEND_BY_CODE[] = {
    RS::BLEND_ZERO,          RS::BLEND_ONE,          RS::BLEND_SOURCECOLOR,      RS::BLEND_INVSOURCECOLOR,
    RS::BLEND_SOURCECOLOR,   RS::BLEND_INVSOURCECOLOR, RS::BLEND_SOURCEALPHA,    RS::BLEND_INVSOURCEALPHA,
    RS::BLEND_DESTINATIONALPHA, RS::BLEND_INVDESTINATIONALPHA,
};
constexpr int BLEND_CODE_COUNT = static_cast<int>(sizeof(BLEND_BY_CODE) / sizeof(BLEND_BY_CODE[0]));

// Quads per immediate batch: the vertex count of one batch is 16 bits.
constexpr int MAX_QUADS_PER_BATCH = 65535 / 4;

// The first row of a 32-bit image as A, R, G, B bytes per texel. Device images are tiled:
// 4 x 4 texels a tile, the A-R pairs of its 16 texels before their G-B pairs. False when the
// image is no 32-bit image or holds less data than its width needs.
bool FirstRowTexels(const Image& image, std::vector<unsigned char>& row) {
    const int width = image.GetWidth();
    const u8* const pixels = image.GetPixels();
    if (pixels == nullptr || width <= 0 || image.GetFormat() != FORMAT_A8R8G8B8) {
        return false;
    }
    // Only the first row is read, since the speed ramp takes one table entry per texel along the
    // width.
    const auto texels = static_cast<std::size_t>(width);
    constexpr std::size_t TILE_BYTES = 64;
    // Bytes the first row needs: for example a width of 10 needs 3 tiles, 192 bytes, when tiled,
    // and 40 bytes when linear.
    const std::size_t needed = image.IsPacked() ? (texels + 3) / 4 * TILE_BYTES : texels * 4;
    if (image.GetPixelBytes() < needed) {
        return false;
    }
    row.resize(texels * 4);
    for (std::size_t i = 0; i < texels; ++i) {
        if (image.IsPacked()) {
            // Texel i of row 0 sits in tile i / 4 at slot i % 4: for example texel 5 has its A, R
            // bytes at 66 and 67 and its G, B bytes at 98 and 99.
            const u8* const tile = pixels + i / 4 * TILE_BYTES;
            const std::size_t inTile = 2 * (i % 4);
            row[4 * i] = tile[inTile];
            row[4 * i + 1] = tile[inTile + 1];
            row[4 * i + 2] = tile[32 + inTile];
            row[4 * i + 3] = tile[32 + inTile + 1];
        } else {
            std::memcpy(&row[4 * i], pixels + 4 * i, 4);
        }
    }
    return true;
}

Vector3 Position(const FastParticle& p) {
    return Vector3(p.positionX, p.positionY, p.positionZ);
}

}  // namespace

FastParticleSystem::FastParticleSystem()
    : angleEmitter(nullptr),
      deltaAngleEmitter(nullptr),
      sizeEmitter(nullptr),
      deltaSizeEmitter(nullptr),
      lifeTimeEmitter(nullptr) {}

FastParticleSystem::~FastParticleSystem() {
    Destroy();
}

// Builds the pool, the texture, the colour table and the speed ramp, all allocated inside the
// particles' allocation group. An empty texture name keeps the texture already held; after Destroy
// that is none, and Render then draws nothing.
void FastParticleSystem::Create(const String& velocityRampName, const String& textureName, const Color* colors,
                                float fadeInTimeFactor, float fadeOutTimeFactor) {
    BeginAllocGroup(ALLOCGROUP_PARTICLES);
    CreateParticles();
    if (!textureName.IsEmpty()) {
        ReleaseTexture();
        texture = TextureManager::Instance()->Load(textureName.c_str(), 1, true, true);
    }
    CreateColorTable(colors, fadeInTimeFactor, fadeOutTimeFactor);
    CreateVelocityRamp(velocityRampName);
    EndAllocGroup();
}

// Frees the pool and both tables and drops the texture reference, with every count back at zero,
// so Update and Render do nothing until the next Create.
void FastParticleSystem::Destroy() {
    colorTab.reset();
    numColorTabEntries = 0;
    velocityRamp.reset();
    numVelocityRampEntries = 0;
    particles.reset();
    freeList = nullptr;
    activeParticles = 0;
    ReleaseTexture();
}

void FastParticleSystem::ReleaseTexture() {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

void FastParticleSystem::CreateParticles() {
    particles.reset();
    freeList = nullptr;
    activeParticles = 0;
    // With no pool, Update and Render return at once.
    if (numParticles <= 0) {
        return;
    }
    particles = std::make_unique<FastParticle[]>(static_cast<std::size_t>(numParticles));
    // The zeroed records all have a timer of 0, so none is live; each then points to the next and
    // the last keeps a null next, making the whole pool the free list.
    std::memset(particles.get(), 0, sizeof(FastParticle) * static_cast<std::size_t>(numParticles));
    for (int i = 0; i + 1 < numParticles; ++i) {
        particles[static_cast<std::size_t>(i)].next = &particles[static_cast<std::size_t>(i) + 1];
    }
    freeList = &particles[0];
}

void FastParticleSystem::CreateColorTable(const Color* colors, float fadeIn, float fadeOut) {
    // Needs a lifetime emitter, since the table is built from its largest value.
    numColorTabEntries = LifeColorTable::Build(lifeTimeEmitter->GetMaxValue(), colors, fadeIn, fadeOut, colorTab);
}

void FastParticleSystem::CreateVelocityRamp(const String& name) {
    velocityRamp.reset();
    numVelocityRampEntries = 0;
    if (name.IsEmpty()) {
        return;
    }
    // The ramp texture is only read here: its reference is dropped once its first row has become
    // the float table, and a lock that fails leaves no ramp.
    Texture* const ramp = TextureManager::Instance()->Load(name.c_str(), 1, false, false);
    if (ramp == nullptr) {
        return;
    }
    if (Image* const image = ramp->Lock(IRect(), LOCKFLAG_READONLY, 0)) {
        std::vector<unsigned char> row;
        if (FirstRowTexels(*image, row)) {
            SetVelocityRampFromTexels(row.data(), static_cast<unsigned int>(row.size() / 4));
        } else {
            Error("FastParticleSystem: velocity ramp '%s' is no readable 32-bit texture\n", name.c_str());
        }
        ramp->Unlock();
    }
    ramp->RemoveReference();
}

void FastParticleSystem::SetVelocityRampFromTexels(const unsigned char* texels, unsigned int width) {
    velocityRamp.reset();
    numVelocityRampEntries = 0;
    if (texels == nullptr || width == 0) {
        return;
    }
    velocityRamp = std::make_unique<float[]>(width);
    numVelocityRampEntries = width;
    for (unsigned int i = 0; i < width; ++i) {
        const unsigned char* const texel = texels + 4u * i;
        // Each entry is the luminance of an A, R, G, B texel, weighted 0.299, 0.587 and 0.114,
        // running from 0 to 1: a white texel keeps a particle's full speed, and a black one holds
        // its position.
        velocityRamp[i] = 0.299f * texel[1] / 255.0f + 0.587f * texel[2] / 255.0f + 0.114f * texel[3] / 255.0f;
    }
}

// Maps the life left onto a table of count entries, from the last entry at birth, when timer
// equals lifeTime, down to entry 0 as the particle dies. For example 16 entries, a life of 0.5 and
// 0.25 left give 15 × 0.25 × 2 = 7.5, which is entry 7.
unsigned int FastParticleSystem::TableIndex(unsigned int count, const FastParticle& particle) {
    if (count == 0) {
        return 0;
    }
    // One product before truncating: truncating (count - 1) x timer first would drop every
    // step but the last for lives under a second.
    const float scaled = static_cast<float>(count - 1) * particle.timer * particle.inverseLifeTime;
    // A zero, negative or NaN product reads entry 0.
    if (!(scaled > 0.0f)) {
        return 0;
    }
    const auto index = static_cast<unsigned int>(scaled);
    // Keeps rounding at birth from reaching count.
    return index < count ? index : count - 1;
}

// Colours are packed R, G, B, A from the top byte down; with no table every particle is opaque
// white.
unsigned int FastParticleSystem::ParticleColor(const FastParticle& particle) const {
    if (numColorTabEntries == 0) {
        return 0xFFFFFFFFu;
    }
    unsigned int color = colorTab[TableIndex(numColorTabEntries, particle)];
    if (opacity < 1.0f) {
        // An opacity below 1 scales only the alpha byte, and a negative one counts as 0: for
        // example alpha 200 at opacity 0.5 becomes 100.
        const float scaled = static_cast<float>(color & 0xFFu) * (opacity > 0.0f ? opacity : 0.0f);
        color = (color & 0xFFFFFF00u) | (static_cast<unsigned int>(scaled) & 0xFFu);
    }
    return color;
}

void FastParticleSystem::Update(float deltaTime) {
    if (!particles) {
        return;
    }
    // Time owed to spawns builds up only while both emitter sets report themselves alive.
    if (autoGenerateParticles) {
        const bool positionsAlive = positionEmitter.Update(deltaTime, positionEmitterLifeTime);
        const bool velocitiesAlive = velocityEmitter.Update(deltaTime, 0.0f);
        if (positionsAlive && velocitiesAlive) {
            emitterTime += deltaTime * emitterSpeed;
            EmitOwedParticles();
        }
    }
    if (activeParticles == 0) {
        return;
    }
    const Vector3 gravityStep = gravity * deltaTime;
    // StepParticle rebuilds the live count, and particles spawned just above are stepped in this
    // same update.
    activeParticles = 0;
    for (int i = 0; i < numParticles; ++i) {
        FastParticle& particle = particles[static_cast<std::size_t>(i)];
        if (particle.timer > 0.0f) {
            StepParticle(particle, deltaTime, gravityStep);
        }
    }
}

// A spawn that fails still uses its unit: a full pool does not pile up a debt. Nothing dies
// while particles are emitted, so one step places at most a pool's worth; the units owed beyond
// it are used up at once, as spawning them into the full pool would. One by one they could take
// for ever: above 2^24 a float no longer changes when 1 is taken from it.
void FastParticleSystem::EmitOwedParticles() {
    // For example 2.5 units owed spawn three particles and leave −0.5, a credit the next steps
    // fill before anything more is spawned.
    for (int spawned = 0; emitterTime > 0.0f && spawned < numParticles; ++spawned) {
        CreateParticle();
        emitterTime -= 1.0f;
    }
    if (emitterTime > 0.0f) {
        // Ends where spawning one by one would: for example 7.3 still owed after a pool's worth
        // leaves 7.3 − 8 = −0.7. An infinite debt gives NaN here and resets to 0.
        const float rest = emitterTime - std::ceil(emitterTime);
        emitterTime = std::isfinite(rest) ? rest : 0.0f;
    }
}

// Advances one live record by deltaTime, or hands it back to the free list when its life runs out;
// its timer then stays at or below 0, which is what marks it free.
void FastParticleSystem::StepParticle(FastParticle& particle, float deltaTime, const Vector3& gravityStep) {
    particle.timer -= deltaTime;
    if (particle.timer <= 0.0f) {
        particle.next = freeList;
        freeList = &particle;
        return;
    }
    ++activeParticles;
    float step = deltaTime;
    // The ramp scales only the distance moved this step; neither velocity nor gravity is changed
    // by it.
    if (numVelocityRampEntries > 0) {
        step = deltaTime * velocityRamp[TableIndex(numVelocityRampEntries, particle)];
    }
    // Moves with the velocity from before this step's gravity, which is added after.
    particle.positionX += particle.velocityX * step;
    particle.positionY += particle.velocityY * step;
    particle.positionZ += particle.velocityZ * step;
    particle.velocityX += gravityStep.x;
    particle.velocityY += gravityStep.y;
    particle.velocityZ += gravityStep.z;
    particle.angle += particle.deltaAngle * deltaTime;
    particle.size += particle.deltaSize * deltaTime;
    if (useTextureAnimation && animationFrameCount > 0) {
        // Age runs from 0 at birth to 1 at death, and the frame runs through the strip LoopCount
        // times over a life. For example 4 frames, 2 loops and age 0.6 give 4.8, which is frame 4
        // and wraps to frame 0.
        const float age = particle.lifeTime > 0.0f ? 1.0f - particle.timer / particle.lifeTime : 0.0f;
        const int frame = static_cast<int>(static_cast<float>(animationLoopCount) *
                                           (static_cast<float>(animationFrameCount) * age));
        particle.currentFrame = frame % animationFrameCount;
    }
}

// Nothing for a full pool or for a life of zero or less, so no record gets a zero lifeTime and the
// inverse taken later never divides by zero; a refused life leaves the free list as it is.
FastParticle* FastParticleSystem::TakeFreeRecord(float life) {
    if (freeList == nullptr || life <= 0.0f) {
        return nullptr;
    }
    FastParticle* const record = freeList;
    freeList = record->next;
    return record;
}

// Fills a taken record and counts it live. The position and velocity it gets are used as
// world-space values, and Render draws them with an identity world matrix.
void FastParticleSystem::DrawStartValues(FastParticle& particle, const Vector3& start, const Vector3& velocity,
                                         float life) {
    particle.positionX = start.x;
    particle.positionY = start.y;
    particle.positionZ = start.z;
    particle.velocityX = velocity.x;
    particle.velocityY = velocity.y;
    particle.velocityZ = velocity.z;
    // Separate statements: the emitters are asked in this order.
    particle.angle = angleEmitter->Create();
    particle.deltaAngle = deltaAngleEmitter->Create();
    particle.size = sizeEmitter->Create();
    particle.deltaSize = deltaSizeEmitter->Create();
    particle.lifeTime = life;
    particle.timer = life;
    particle.inverseLifeTime = 1.0f / life;
    ++activeParticles;
}

// Spawns one particle from a free record, or returns null. The pool is checked before any draw, so
// a full pool asks nothing of the lifetime emitter. The life is drawn first, then the position,
// then the velocity, then the values of DrawStartValues.
FastParticle* FastParticleSystem::CreateParticle() {
    if (linkSecondaryParentsToEmitters) {
        return CreateParticleLinkedMode();
    }
    if (freeList == nullptr) {
        return nullptr;
    }
    const float life = lifeTimeEmitter->Create();
    FastParticle* const particle = TakeFreeRecord(life);
    if (particle == nullptr) {
        return nullptr;
    }
    const int positionIndex = positionEmitter.ChooseRandomEmitterIndex(false);
    Vector3 start = positionEmitter.Create(static_cast<unsigned int>(positionIndex));
    // With a parent, the emitted point is turned by the parent's rotation when rotatePosOS is set,
    // then moved to the parent's position; the system's own position counts only when there is no
    // parent.
    if (parent != nullptr) {
        if (rotatePosOS) {
            start = parent->GetRotation() * start;
        }
        start += parent->GetPosition();
    } else {
        start += position;
    }
    const int velocityIndex = velocityEmitter.ChooseRandomEmitterIndex(false);
    Vector3 velocity = velocityEmitter.Create(static_cast<unsigned int>(velocityIndex));
    // Velocity is turned only when there is a parent to turn it with.
    if (rotateVelocityOS && parent != nullptr) {
        velocity = parent->GetRotation() * velocity;
    }
    DrawStartValues(*particle, start, velocity, life);
    return particle;
}

// Spawns at an enabled position emitter k of at least 1, tied to secondary parent k − 1 and its
// offset transform, with velocity emitter k. Entry 0 has no secondary parent and gives no
// particle.
FastParticle* FastParticleSystem::CreateParticleLinkedMode() {
    if (freeList == nullptr) {
        return nullptr;
    }
    const float life = lifeTimeEmitter->Create();
    // Checked before TakeFreeRecord: with the free list already checked above, the take below
    // cannot fail.
    if (life <= 0.0f) {
        return nullptr;
    }
    const int k = positionEmitter.ChooseRandomEnabledEmitterIndex(true);
    // Each entry needs its parent, its offset and a velocity entry; an owner that has not kept
    // the lists in step gets no particle rather than a read past them.
    if (k < 1 || static_cast<std::size_t>(k) > secondaryParents.size() ||
        static_cast<std::size_t>(k) > secondaryParentTransforms.size() || k >= velocityEmitter.GetCount()) {
        return nullptr;
    }
    FastParticle* const particle = TakeFreeRecord(life);
    Vector3 start = positionEmitter.Create(static_cast<unsigned int>(k));
    RenderObject* const secondary = secondaryParents[static_cast<std::size_t>(k) - 1];
    const Matrix4& offset = secondaryParentTransforms[static_cast<std::size_t>(k) - 1];
    // The point and the velocity turn by the secondary parent's rotation followed by the offset's
    // rotation. The point then moves by the offset's translation, turned by the parent alone, plus
    // the parent's position.
    Quaternion turn;
    if (secondary != nullptr) {
        const Quaternion parentTurn = secondary->GetRotation();
        turn = parentTurn * Quaternion(offset.GetRotation());
        if (rotatePosOS) {
            start = turn * start;
        }
        start += parentTurn * offset.GetTranslation() + secondary->GetPosition();
    } else {
        // Without a secondary parent the point falls back to the main parent's position, or else
        // to the system's own position, and is not turned.
        start += parent != nullptr ? parent->GetPosition() : position;
    }
    Vector3 velocity = velocityEmitter.Create(static_cast<unsigned int>(k));
    if (rotateVelocityOS && secondary != nullptr) {
        velocity = turn * velocity;
    }
    DrawStartValues(*particle, start, velocity, life);
    return particle;
}

// Frees every live record at once; with no pool nothing happens.
void FastParticleSystem::RemoveAllParticles() {
    for (int i = 0; i < numParticles && particles; ++i) {
        FastParticle& particle = particles[static_cast<std::size_t>(i)];
        if (particle.timer > 0.0f) {
            particle.timer = 0.0f;
            particle.next = freeList;
            freeList = &particle;
        }
    }
    activeParticles = 0;
}

// The rotation whose right and up vectors span the particle quads. It stays the identity for an
// orientation not listed, and for ORIENTATION_PARENT when there is no parent.
Matrix3 FastParticleSystem::BuildRotation() const {
    Matrix3 rotation = Matrix3::IDENTITY;
    switch (particleOrientation) {
        case ORIENTATION_CAMERA: {
            // The inverse view holds the camera's own axes, so quads built on them face the
            // camera.
            const Matrix4 inverseView = GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_VIEW).Inverse();
            rotation = inverseView.GetRotation();
            break;
        }
        // Each axis case looks along its axis and uses the other two axes as right and up.
        case ORIENTATION_X_AXIS:
            rotation.SetRightVector(Vector3::Y_AXIS);
            rotation.SetUpVector(Vector3::Z_AXIS);
            rotation.SetLookVector(Vector3::X_AXIS);
            break;
        case ORIENTATION_Y_AXIS:
            rotation.SetRightVector(Vector3::Z_AXIS);
            rotation.SetUpVector(Vector3::X_AXIS);
            rotation.SetLookVector(Vector3::Y_AXIS);
            break;
        case ORIENTATION_Z_AXIS:
            rotation.SetRightVector(Vector3::Y_AXIS);
            rotation.SetUpVector(Vector3::X_AXIS);
            rotation.SetLookVector(Vector3::Z_AXIS);
            break;
        case ORIENTATION_PARENT:
            if (parent != nullptr) {
                // The parent's local z axis is the look direction; right and up are an orthonormal
                // pair around it, with up flipped.
                Vector3 look = parent->GetRotation() * Vector3::Z_AXIS;
                Vector3 right;
                Vector3 up;
                Vector3::GenerateOrthonormalBasis(right, up, look);
                rotation.SetRightVector(right);
                rotation.SetUpVector(-up);
                rotation.SetLookVector(look);
            }
            break;
        default: break;
    }
    return rotation;
}

// Draws with the system's own texture and render states; nothing happens without a pool, a texture
// or a live particle.
void FastParticleSystem::Render() {
    if (!particles || texture == nullptr || activeParticles == 0) {
        return;
    }
    // Counting first spares all state changes when every live particle would leave the frame
    // unchanged.
    if (CountDrawn(true) == 0) {
        return;
    }
    const Matrix3 rotation = BuildRotation();
    GraphicsManager* const graphics = GraphicsManager::Instance();
    RenderStatesBuffer states;
    SetRenderStates(states);
    // Positions are already in world space, so the world matrix is the identity during the draw
    // and is restored after it.
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    graphics->FlushRenderStates();
    RenderImmediate::SetVertexFormat(Render2d::Vertex3f_ColorRGBA8_TexCoord2f);
    WriteQuads(rotation, useTextureAnimation, true);
    graphics->PopMatrix(MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    states.Reset();
}

bool FastParticleSystem::LeavesFrameUnchanged(unsigned int color) const {
    // The quad's colour is the particle's times the texture's, alpha included: with no alpha,
    // a source weighted by that alpha adds nothing, and a destination weighted by one minus it
    // (or by one) keeps what it held, bit for bit. Depth writes would still change the frame.
    const bool weightedBySourceAlpha =
        blendSrc == RenderStates::BLEND_SOURCEALPHA &&
        (blendDest == RenderStates::BLEND_INVSOURCEALPHA || blendDest == RenderStates::BLEND_ONE);
    return (color & 0xFFu) == 0 && weightedBySourceAlpha && !zWrite;
}

// A live particle is drawn unless culling is asked for and its quad would not change the frame.
bool FastParticleSystem::IsDrawn(const FastParticle& particle, bool cullUnseen) const {
    return particle.timer > 0.0f && !(cullUnseen && LeavesFrameUnchanged(ParticleColor(particle)));
}

// WriteQuads counts first because each batch must declare its vertex count before its quads are
// written.
int FastParticleSystem::CountDrawn(bool cullUnseen) const {
    int drawn = 0;
    for (int i = 0; i < numParticles && particles; ++i) {
        drawn += IsDrawn(particles[static_cast<std::size_t>(i)], cullUnseen) ? 1 : 0;
    }
    return drawn;
}

// These two write the quads only, setting no matrices or render states and culling nothing.
void FastParticleSystem::RenderParticles(const Matrix3& viewRotation) {
    WriteQuads(viewRotation, false, false);
}

void FastParticleSystem::RenderAnimatedParticles(const Matrix3& viewRotation) {
    WriteQuads(viewRotation, true, false);
}

// Writes each drawn particle as a four-corner quad. The loop must find exactly the particles
// counted, since each Begin declares its batch's count; this holds because nothing changes between
// the count and the writes. For example 20000 quads go out as a batch of 16383 and one of 3617.
void FastParticleSystem::WriteQuads(const Matrix3& rotation, bool animated, bool cullUnseen) {
    const Vector3 right = rotation.GetRightVector();
    const Vector3 up = rotation.GetUpVector();
    const float frameWidth = animationFrameCount > 0 ? 1.0f / static_cast<float>(animationFrameCount) : 1.0f;
    int remaining = CountDrawn(cullUnseen);
    int inBatch = 0;
    for (int i = 0; i < numParticles && remaining > 0; ++i) {
        const FastParticle& particle = particles[static_cast<std::size_t>(i)];
        if (!IsDrawn(particle, cullUnseen)) {
            continue;
        }
        // A batch opens at the first quad after the previous batch closed, and is sized to what is
        // left, up to MAX_QUADS_PER_BATCH.
        if (inBatch == 0) {
            inBatch = remaining < MAX_QUADS_PER_BATCH ? remaining : MAX_QUADS_PER_BATCH;
            RenderImmediate::Begin(PRIMITIVETYPE_QUADS, 4u * static_cast<unsigned int>(inBatch),
                                   static_cast<unsigned int>(inBatch));
        }
        const unsigned int color = ParticleColor(particle);
        const auto r = static_cast<u8>(color >> 24);
        const auto g = static_cast<u8>(color >> 16);
        const auto b = static_cast<u8>(color >> 8);
        const auto a = static_cast<u8>(color);
        const float s = std::sin(particle.angle);
        const float c = std::cos(particle.angle);
        // cornerB is cornerA turned a quarter turn, so the corners at ±A and ±B form a square of
        // half-diagonal size turned by angle; at angle 0 they lie along right, up, −right and −up.
        const Vector3 cornerA = (right * c + up * s) * particle.size;
        const Vector3 cornerB = (right * -s + up * c) * particle.size;
        // The frames form a horizontal strip: for example frame 2 of 4 spans u from 0.5 to 0.75,
        // while unanimated quads use the whole texture.
        const float u0 = animated ? static_cast<float>(particle.currentFrame) * frameWidth : 0.0f;
        const float u1 = animated ? u0 + frameWidth : 1.0f;
        const Vector3 centre = Position(particle);
        const Vector3 corners[4] = {centre + cornerA, centre + cornerB, centre - cornerA, centre - cornerB};
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        for (int k = 0; k < 4; ++k) {
            GXPosition3f32(corners[k].x, corners[k].y, corners[k].z);
            GXColor4u8(r, g, b, a);
            GXTexCoord2f32(us[k], vs[k]);
        }
        --remaining;
        // Closing on the last quad of each batch also ends the final batch, since remaining and
        // inBatch reach zero together.
        if (--inBatch == 0) {
            RenderImmediate::End();
        }
    }
}

// Texture stage 0 multiplies the vertex colour by the texture, in both colour and alpha, and stage
// 1 is turned off. Culling is off, so a quad shows from either side.
void FastParticleSystem::SetRenderStates(RenderStatesBuffer& states) {
    states.Set(RS::TEXTURE, texture, 0);
    states.Set(RS::ZWRITE, zWrite ? 1 : 0);
    states.Set(RS::ZTEST, zTest ? 1 : 0);
    states.Set(RS::CULLING, 0);
    states.Set(RS::ALPHA_BLENDING, 1);
    states.Set(RS::SOURCE_BLEND, int(blendSrc));
    states.Set(RS::DESTINATION_BLEND, int(blendDest));
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_MODULATE), 0);
    states.Set(RS::COMBINER_COLORARG1, int(RS::COMBINERARG_COLOR), 0);
    states.Set(RS::COMBINER_COLORARG2, int(RS::COMBINERARG_TEXTURE), 0);
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_MODULATE), 0);
    states.Set(RS::COMBINER_ALPHAARG1, int(RS::COMBINERARG_COLOR), 0);
    states.Set(RS::COMBINER_ALPHAARG2, int(RS::COMBINERARG_TEXTURE), 0);
    states.Set(RS::COMBINER_COLOROP, int(RS::COMBINEROP_DISABLE), 1);
    states.Set(RS::COMBINER_ALPHAOP, int(RS::COMBINEROP_DISABLE), 1);
}

// Any code outside the list reads as BLEND_ONE.
RS::Blend FastParticleSystem::BlendFromCode(int code) {
    return code >= 0 && code < BLEND_CODE_COUNT ? BLEND_BY_CODE[code] : RS::BLEND_ONE;
}

// Destination-colour factors share the source-colour codes 2 and 3, so codes 4 and 5 are never
// written; a factor outside the list writes −1, which reads back as BLEND_ONE.
int FastParticleSystem::CodeFromBlend(Blend blend) {
    switch (blend) {
        case RS::BLEND_ZERO: return 0;
        case RS::BLEND_ONE: return 1;
        case RS::BLEND_SOURCECOLOR: return 2;
        case RS::BLEND_INVSOURCECOLOR: return 3;
        case RS::BLEND_SOURCEALPHA: return 6;
        case RS::BLEND_INVSOURCEALPHA: return 7;
        case RS::BLEND_DESTINATIONALPHA: return 8;
        case RS::BLEND_INVDESTINATIONALPHA: return 9;
        default: return -1;
    }
}

// Takes the other system's settings and its emitters' values, but keeps its own pool, texture,
// colour table, speed ramp and texture animation settings.
void FastParticleSystem::Refresh(FastParticleSystem* other) {
    position = other->position;
    gravity = other->gravity;
    particleOrientation = other->particleOrientation;
    parent = other->parent;
    // The counts describe the own pool and tables: a source of other sizes must not make them
    // claim more than was allocated. A system without a pool takes the size for its next Create.
    if (!particles) {
        numParticles = other->numParticles;
    }
    activeParticles = other->activeParticles;
    emitterTime = other->emitterTime;
    emitterSpeed = other->emitterSpeed;
    positionEmitterLifeTime = other->positionEmitterLifeTime;
    blendSrc = other->blendSrc;
    blendDest = other->blendDest;
    zWrite = other->zWrite;
    zTest = other->zTest;
    autoGenerateParticles = other->autoGenerateParticles;
    rotatePosOS = other->rotatePosOS;
    rotateVelocityOS = other->rotateVelocityOS;
    positionEmitter.Refresh(other->positionEmitter);
    velocityEmitter.Refresh(other->velocityEmitter);
    angleEmitter.Refresh(other->angleEmitter);
    deltaAngleEmitter.Refresh(other->deltaAngleEmitter);
    sizeEmitter.Refresh(other->sizeEmitter);
    deltaSizeEmitter.Refresh(other->deltaSizeEmitter);
    lifeTimeEmitter.Refresh(other->lifeTimeEmitter);
}

// Reads or writes the settings in a FastParticleSystem section that holds Billboard and
// TextureAnimation subsections. The ramp and texture names, fade factors and colours exist only as
// locals here: on reading they go straight to Create.
void FastParticleSystem::Serialize(Serializer* serializer, const char* name) {
    String rampName;
    String textureName;
    float fadeIn = 0.1f;
    float fadeOut = 0.1f;
    Color colors[4] = {Color(1.0f, 1.0f, 1.0f, 1.0f), Color(0.0f, 0.0f, 0.0f, 1.0f), Color(0.0f, 0.0f, 0.0f, 1.0f),
                       Color(0.0f, 0.0f, 0.0f, 1.0f)};
    serializer->Section("FastParticleSystem", name);
    serializer->Update("autoGenerateParticles", &autoGenerateParticles);
    serializer->Update("ObjectSpace Pos", &rotatePosOS);
    serializer->Update("ObjectSpace Velocity", &rotateVelocityOS);
    serializer->Update("numParticles", &numParticles);
    serializer->Update("emitter", &emitterSpeed);
    serializer->Update("PositionEmitter LifeTime", &positionEmitterLifeTime);
    serializer->Hint("Particle orientation", "combobox [Camera][X-Axis][Y-Axis][Z-Axis][Parent]");
    serializer->Update("Particle orientation", &particleOrientation);
    serializer->Update("position", &positionEmitter);
    serializer->Update("velocity", &velocityEmitter);
    serializer->Hint("velocity ramp tex", "filename");
    serializer->Update("velocity ramp tex", rampName);
    serializer->Hint("angle", "children angle");
    serializer->Update("angle", &angleEmitter);
    serializer->Hint("deltaAngle", "children angle");
    serializer->Update("deltaAngle", &deltaAngleEmitter);
    serializer->Update("size", &sizeEmitter);
    serializer->Update("deltaSize", &deltaSizeEmitter);
    serializer->Update("lifeTime", &lifeTimeEmitter);
    serializer->Update("gravity", &gravity);
    serializer->Update("fadeInTimeFactor", &fadeIn);
    serializer->Update("fadeOutTimeFactor", &fadeOut);
    serializer->Update("Color 1", &colors[0]);
    serializer->Update("Color 2", &colors[1]);
    serializer->Update("Color 3", &colors[2]);
    serializer->Update("Color 4", &colors[3]);
    // The blend factors are stored as codes: they are turned into codes before the section is
    // written and back into factors after it is read.
    int srcCode = CodeFromBlend(blendSrc);
    int destCode = CodeFromBlend(blendDest);
    serializer->Section("Billboard", "");
    serializer->Update("texture", textureName);
    serializer->Update("Blend Src", &srcCode);
    serializer->Update("Blend Dest", &destCode);
    serializer->Update("Z Write", &zWrite);
    serializer->Update("Z Test", &zTest);
    serializer->SectionEnd();
    serializer->Section("TextureAnimation", "");
    serializer->Update("UseAnimation", &useTextureAnimation);
    serializer->Update("FrameCount", &animationFrameCount);
    serializer->Update("LoopCount", &animationLoopCount);
    serializer->SectionEnd();
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        blendSrc = BlendFromCode(srcCode);
        blendDest = BlendFromCode(destCode);
        // Counts from a file are data: a negative pool or strip gets the neutral value, and a
        // pool or a rate beyond any effect's is held to the largest one rather than asking for
        // gigabytes.
        if (numParticles < 0) {
            Warning("Particle system %s of <%s>: \"numParticles\" %d is no pool; it holds none\n", name ? name : "",
                    serializer->GetSourceName().c_str(), numParticles);
            numParticles = 0;
        }
        if (numParticles > MAX_PARTICLES) {
            Warning("Particle system %s of <%s>: a pool of %d particles is held to %d\n", name ? name : "",
                    serializer->GetSourceName().c_str(), numParticles, MAX_PARTICLES);
            numParticles = MAX_PARTICLES;
        }
        if (emitterSpeed > MAX_EMITTER_SPEED) {
            Warning("Particle system %s of <%s>: an emitter speed of %g is held to %g\n", name ? name : "",
                    serializer->GetSourceName().c_str(), static_cast<double>(emitterSpeed),
                    static_cast<double>(MAX_EMITTER_SPEED));
            emitterSpeed = MAX_EMITTER_SPEED;
        }
        // At least one frame, so the strip always has a frame width.
        if (animationFrameCount < 1) {
            animationFrameCount = 1;
        }
        // Every setting read takes effect only through this rebuild, which also empties the pool
        // of any live particle.
        Destroy();
        Create(rampName, textureName, colors, fadeIn, fadeOut);
    }
}
