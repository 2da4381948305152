#pragma once
#include "Library/Base/Object.h"
#include "Library/Graphics/RenderAble.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Math/Vector3.h"
#include "Library/ParticleSystem/GenericFloatEmitter.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

#include <memory>

class Texture;

// Stars circling and bobbing over a character's head after a crash. Each star lives its own
// time, drawn from the life emitter when the owner resets them at the start of a crash, and
// runs through four colours over that life; they stand evenly spaced on the circle and bob
// out of step with each other.
class CrashStarFx : public Object, public RenderAble {
public:
    // More stars than this from a settings file are cut to it: one batch must hold them all,
    // and nobody sees a hundred stars over a head.
    static constexpr int MAX_STARS = 256;
    static constexpr int COLOR_COUNT = 4;

    struct Star {
        float lifeTime = 0.0f;
        float inverseLifeTime = 0.0f;
        float timer = 0.0f;
        float frequency = 0.0f;
        Vector3 position;
        float size = 0.0f;
    };

    CrashStarFx();
    ~CrashStarFx() override;
    CrashStarFx(const CrashStarFx&) = delete;
    CrashStarFx& operator=(const CrashStarFx&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime);
    void Render() override;

    // Loads the texture (when named), builds the colour table and the stars.
    void Create(const String& textureName, const Color* colors, float fadeInTimeFactor, float fadeOutTimeFactor);
    void Destroy();
    void CreateColorTable(const Color* colors, float fadeInTimeFactor, float fadeOutTimeFactor);
    // Every star starts a new life at the centre.
    void ResetParticles();
    // On while the body lies crashed, started anew with each crash at the body's depth bias;
    // off without a crash.
    void FollowCrash(bool crashing, float bias);
    // Stars with life left.
    int AliveCount() const;
    const Star* GetStars() const { return particles.get(); }

    bool isEnabled = true;
    Texture* texture = nullptr;  // one reference held
    int numParticles = 0;
    float radius = 1.0f;
    float yOffset = 0.0f;
    float rotationSpeed = 1.0f;
    float yScaling = 0.1f;
    bool zWrite = false;
    bool zTest = true;
    RenderStates::Blend blendSrc = RenderStates::BLEND_SOURCEALPHA;
    RenderStates::Blend blendDest = RenderStates::BLEND_INVSOURCEALPHA;
    std::unique_ptr<unsigned int[]> colorTab;
    unsigned int numColorTabEntries = 0;
    GenericFloatEmitter lifeTimeEmitter{nullptr};
    GenericFloatEmitter sizeEmitter{nullptr};
    GenericFloatEmitter frequencyEmitter{nullptr};
    float systemTimer = 0.0f;
    Vector3 pivotPoint;
    float depthBias = 0.0f;

private:
    void ReleaseTexture();
    void RenderStars() const;

    std::unique_ptr<Star[]> particles;
    int allocatedStars = 0;
};
