#pragma once
#include "Game/GameElements/HeldTexture.h"
#include "Game/GameElements/Prop.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/Color.h"

#include <cstdint>
#include <vector>

// A spinning prop floating over a sled course: a rider who touches it gets a speed boost and
// it vanishes with a sound. A glow model of two meshes turns around it, and above it a
// camera-facing ring flashes, growing and changing colour along a ramp, with pauses between
// flashes.
class BoostPickup : public Prop {
public:
    static constexpr const char* CLASS_NAME = "BoostPickup";
    static constexpr const char* PICKUP_SOUND = "WSD_BOOST_PICKUP";
    static constexpr int MARKER_COUNT = 2;
    static constexpr int COLOR_COUNT = 4;
    // The colour ramp has this many entries per second of flash (256 × 0.25), within the
    // bounds below.
    static constexpr float COLOR_ENTRIES_PER_SECOND = 64.0f;
    static constexpr unsigned int MIN_COLOR_ENTRIES = 2;
    static constexpr unsigned int MAX_COLOR_ENTRIES = 96;
    // The ring floats this far above the pickup's origin.
    static constexpr float DECAL_HEIGHT = 2.0f;
    // A settings file names its own frame count; more than this are not believed.
    static constexpr int MAX_FRAME_COUNT = 256;

    BoostPickup();
    ~BoostPickup() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;

    // Whether a rider's sphere at pos of radius r reaches strictly inside the pickup's radius.
    bool IsInside(const Vector3& pos, float r) const;
    // Taking the pickup plays its sound.
    void SetPicked(bool picked);
    bool IsPicked() const { return isPicked; }

    void RenderMarker();
    void RenderDecal();
    // The ramp of one flash from its end (entry 0) to its start, through the four colours.
    void CreateColorTable(const Color* colors, float fadeInTimeFactor, float fadeOutTimeFactor);
    const std::vector<uint32_t>& GetColorTable() const { return colorTab; }

    // The position of a blend factor in the editors' list, and back.
    static int BlendToPosition(RenderStates::Blend blend);
    static RenderStates::Blend PositionToBlend(int position);
    // One blend factor as its position in the editors' list under the key made of the format
    // and the index (the gate markers share the list).
    static void SerializeBlend(Serializer* serializer, const char* format, int index, RenderStates::Blend& blend);

    float radius = 1.5f;
    float boostValue = 0.25f;
    float rotationSpeed = 2.0f;
    String glowModelFile = "<CP>\\Props\\Meshes\\sm_ZazuPickup_rings.gr2";
    GrannyModel* glowModel = nullptr;
    HeldTexture texture;
    int decalCurrentFrame = 0;
    int decalFrameCount = 4;
    float decalAnimationTime = 0.5f;
    float decalDelayTime = 0.5f;
    float decalTimer = 0.0f;
    float decalDelayTimer = 0.0f;
    float decalMinSize = 2.5f;
    float decalMaxSize = 5.0f;
    TechniqueManager::TechniqueType markerTechnique[MARKER_COUNT] = {TechniqueManager::TT_GATEMARKER,
                                                                     TechniqueManager::TT_GATEMARKER};
    Parameters markerTechniqueParams[MARKER_COUNT] = {Parameters(TECHNIQUE_PARAMETER_CAPACITY),
                                                      Parameters(TECHNIQUE_PARAMETER_CAPACITY)};
    RenderStates::Blend sourceBlend[MARKER_COUNT] = {RenderStates::BLEND_SOURCEALPHA, RenderStates::BLEND_SOURCEALPHA};
    RenderStates::Blend destinationBlend[MARKER_COUNT] = {RenderStates::BLEND_INVSOURCEALPHA,
                                                          RenderStates::BLEND_INVSOURCEALPHA};
    Vector2 dir[MARKER_COUNT] = {{0.0f, 0.0f}, {0.5f, 0.0f}};
    Color markerColors[MARKER_COUNT] = {Color::WHITE, Color::WHITE};

private:
    // The spin about the vertical at the current game time.
    Matrix4 Spin() const;
    void SerializeMarkers(Serializer* serializer);
    void SerializeDecal(Serializer* serializer, const char* name);

    bool isPicked = false;
    std::vector<uint32_t> colorTab;
};
