/*
 * A spinning pickup prop with a glow marker model and an animated ring flash. Update alternates
 * the flash between a delay and an animation phase, and steps through the frames. Render draws the
 * spun model, then one marker mesh per technique, then the flash as a camera-facing quad. The
 * flash is tinted from a colour table that is built on every read. Serialize turns the blend and
 * colour settings into technique parameters, builds the table, and loads the glow model again.
 */
#include "Game/GameElements/BoostPickup.h"

#include "Game/Assets/AssetManager.h"
#include "Game/GameElements/CurrentCompetition.h"
#include "Game/GameElements/ModulatedStages.h"
#include "Game/GameElements/TexturedVertices.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Math/Math.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Util/TimeInfo.h"

#include <algorithm>
#include <cstdio>

using RS = RenderStates;

namespace {

constexpr const char* PICKUP_MODEL = "<CP>\\Props\\Meshes\\sm_ZazuPickup.gr2";
constexpr const char* RING_TEXTURE = "<CP>/Misc/<TP>/fx/powerup_ring_4frames.tga";
constexpr const char* BLEND_CHOICE = "combobox [Zero][One][Source Color][Inv Source Color][Dest Color][Inv Dest Color]"
                                     "[Source Alpha][Inv Source Alpha][Dest Alpha][Inv Dest Alpha]";
constexpr float DEFAULT_FADE = 0.1f;
constexpr int DEFAULT_FRAME_COUNT = 4;
// The ramp's colours as a level file leaves them: white, then opaque black.
const Color DEFAULT_COLORS[BoostPickup::COLOR_COUNT] = {Color::WHITE, Color::BLACK, Color::BLACK, Color::BLACK};

// A channel as the ramp stores it: the low 8 bits of its value times 255, back as a fraction.
float QuantisedChannel(float from, float to, float f) {
    // Example: from 0 to 1 at f 0.5 gives 127.5, truncated to 127, back as 0.498.
    const int byte = static_cast<int>(255.0f * (from + f * (to - from))) & 0xff;
    return static_cast<float>(byte) / 255.0f;
}

uint32_t Packed(const Color& c) {
    // Truncated, not rounded: 1.0 gives 255 and 0.5 gives 127.
    auto channel = [](float value) { return static_cast<uint32_t>(static_cast<int>(255.0f * value)) & 0xffu; };
    // Red goes in the high byte and alpha in the low byte; Unpacked reads them back in the same
    // order.
    return channel(c.red) << 24 | channel(c.green) << 16 | channel(c.blue) << 8 | channel(c.alpha);
}

Color Unpacked(uint32_t packed) {
    auto channel = [packed](int shift) { return static_cast<float>((packed >> shift) & 0xffu) / 255.0f; };
    return Color(channel(24), channel(16), channel(8), channel(0));
}

} // namespace

BoostPickup::BoostPickup() {
    // Marked transparent for drawing.
    SetStatus(STATUS_TRANSPARENT, true);
    modelName = PICKUP_MODEL;
    texture.Load(RING_TEXTURE);
}

BoostPickup::~BoostPickup() {
    delete glowModel;
}

bool BoostPickup::IsInside(const Vector3& pos, float r) const {
    // Distance in all three axes: with a radius of 2 and r of 1, a point 2.9 away is inside and
    // one 3 away is not.
    return (pos - GetPosition()).Length() < radius + r;
}

void BoostPickup::SetPicked(bool picked) {
    isPicked = picked;
    if (picked) {
        // The sound plays each time it is set to true, even if the pickup was already picked.
        SoundEngine::Instance()->PlaySfx(PICKUP_SOUND, 1.0f, 0.0f);
    }
}

void BoostPickup::Update(float deltaTime) {
    Prop::Update(deltaTime);
    // A delay counts down first, then the animation. Serialize starts the pickup in the animation
    // phase.
    if (decalDelayTimer > 0.0f) {
        decalDelayTimer -= deltaTime;
        if (decalDelayTimer <= 0.0f) {
            decalDelayTimer = 0.0f;
            // The overshoot past zero is dropped: the next phase starts at its full length.
            decalTimer = decalAnimationTime;
        }
    } else if (decalTimer > 0.0f) {
        decalTimer -= deltaTime;
        if (decalTimer <= 0.0f) {
            decalTimer = 0.0f;
            decalDelayTimer = decalDelayTime;
        }
        // The frame comes from the elapsed fraction. With 4 frames and 0.3 s left of 0.5 s, 4 ×
        // 0.4 gives 1.6, so frame 1. At zero the frame equals the count, but RenderDecal then
        // draws nothing.
        decalCurrentFrame =
            static_cast<int>(static_cast<float>(decalFrameCount) * (1.0f - decalTimer / decalAnimationTime));
    }
}

Matrix4 BoostPickup::Spin() const {
    // The angle comes from game time, not from updates, so every pickup with the same speed turns
    // in step.
    return Matrix4::CreateRotationY(rotationSpeed * TimeInfo::Instance()->gameTime);
}

void BoostPickup::Render() {
    // A picked pickup draws nothing, neither model, marker nor flash.
    if (isPicked) {
        return;
    }
    const Matrix4 placed = GetMatrix();
    // The spin is applied only for the draw. Restoring the matrix keeps the marker, the flash and
    // IsInside based on the unspun placement.
    SetMatrix(Spin() * placed);
    Prop::Render();
    SetMatrix(placed);
    RenderMarker();
    RenderDecal();
}

void BoostPickup::RenderMarker() {
    // The marker needs a mesh for each technique.
    if (glowModel == nullptr || glowModel->GetMeshCount() < MARKER_COUNT) {
        return;
    }
    glowModel->SetMatrix(Spin() * Matrix4::CreateScale(scale, scale, scale) * GetMatrix());
    // Each pass shows a single mesh, so every mesh is drawn with its own technique and parameters.
    for (int shown = 0; shown < MARKER_COUNT; ++shown) {
        for (int mesh = 0; mesh < MARKER_COUNT; ++mesh) {
            glowModel->GetMesh(mesh)->isVisible = mesh == shown;
        }
        DisciplineHelper::TechniqueRender(glowModel, markerTechnique[shown], markerTechniqueParams[shown], 1.0f);
    }
}

void BoostPickup::RenderDecal() {
    // Nothing is drawn during the delay, before the table is built, or with no animation time to
    // divide by.
    if (decalTimer <= 0.0f || colorTab.empty() || decalAnimationTime <= 0.0f) {
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const float step = 1.0f / static_cast<float>(decalFrameCount);
    // The inverse view's right and up are the camera's axes, so the quad faces the camera.
    const Matrix4 view = graphics->GetMatrix(MATRIXSTACK_VIEW).Inverse();
    const Vector3 right = view.GetRight();
    const Vector3 up = view.GetUp();

    RenderStatesBuffer states;
    ModulatedStages::SetBlendedTexture(states, texture.Get(), 0);
    ModulatedStages::Set(states, RS::COMBINERARG_COLOR, RS::COMBINERARG_TEXTURE);
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    // The world matrix is identity because the corners are computed in world space.
    graphics->SetMatrix(Matrix4(), MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    graphics->FlushRenderStates();

    // progress goes from 1 at the start of the flash to 0 at its end.
    const float progress = decalTimer / decalAnimationTime;
    const Vector3 centre = GetMatrix() * Vector3(0.0f, DECAL_HEIGHT, 0.0f);
    // Example: 30 entries at a progress of 0.5 read entry 14. The start of the flash reads the
    // last entry.
    const size_t entry = static_cast<size_t>(static_cast<float>(colorTab.size() - 1) * progress);
    const Color color = Unpacked(colorTab[std::min(entry, colorTab.size() - 1)]);
    // 1 − progress is the elapsed fraction, so the size runs from decalMinSize towards
    // decalMaxSize.
    const float size = Math::InterpolateCoord(decalMinSize, decalMaxSize, 1.0f - progress);
    const Vector3 a = right * size;
    const Vector3 b = up * size;
    const float u0 = static_cast<float>(decalCurrentFrame) * step;
    // The corners sit at ±right and ±up around the centre, so the quad stands on a point. u spans
    // one frame's width, from u0 to u0 + step.
    const TexturedVertex corners[] = {{centre + a, Vector2(u0, 0.0f)},
                                      {centre + b, Vector2(u0 + step, 0.0f)},
                                      {centre - a, Vector2(u0 + step, 1.0f)},
                                      {centre - b, Vector2(u0, 1.0f)}};
    TexturedVertices::Send(PRIMITIVETYPE_QUADS, corners, color);
    graphics->PopMatrix(MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    states.Reset();
}

void BoostPickup::CreateColorTable(const Color* colors, float fadeInTimeFactor, float fadeOutTimeFactor) {
    // Held while still a float: a long flash from a settings file would not fit an unsigned.
    const float entries = std::clamp(COLOR_ENTRIES_PER_SECOND * decalAnimationTime,
                                     static_cast<float>(MIN_COLOR_ENTRIES), static_cast<float>(MAX_COLOR_ENTRIES));
    // Clamped while still a float, then truncated to a count of entries.
    const unsigned int count = static_cast<unsigned int>(entries);
    colorTab.assign(count, 0u);
    const float fadeOutStart = 1.0f - fadeOutTimeFactor;
    for (unsigned int i = 0; i < count; ++i) {
        // t runs from 1 at entry 0 down to 0 at the last entry. Because RenderDecal reads the last
        // entry first, t is the elapsed fraction of the flash.
        const float t = 1.0f - static_cast<float>(i) / static_cast<float>(count - 1);
        const Color* from = &colors[2];
        const Color* to = &colors[3];
        float f = 0.0f;
        // Colours 0→1 during the fade-in, 1→2 in the middle, 2→3 during the fade-out. With both
        // fades at 0.1, t values of 0.05, 0.5 and 0.95 each give f 0.5 in their own segment.
        if (t < fadeInTimeFactor) {
            from = &colors[0];
            to = &colors[1];
            // A segment of zero length gives f 0 instead of a division by zero.
            f = fadeInTimeFactor != 0.0f ? t / fadeInTimeFactor : 0.0f;
        } else if (t < fadeOutStart) {
            from = &colors[1];
            to = &colors[2];
            const float span = fadeOutStart - fadeInTimeFactor;
            f = span != 0.0f ? (t - fadeInTimeFactor) / span : 0.0f;
        } else {
            f = fadeOutTimeFactor != 0.0f ? (t - fadeOutStart) / fadeOutTimeFactor : 0.0f;
        }
        const Color blended(QuantisedChannel(from->red, to->red, f), QuantisedChannel(from->green, to->green, f),
                            QuantisedChannel(from->blue, to->blue, f), QuantisedChannel(from->alpha, to->alpha, f));
        colorTab[i] = Packed(blended);
    }
}

int BoostPickup::BlendToPosition(RenderStates::Blend blend) {
    switch (blend) {
        // The positions are indices into BLEND_CHOICE. Positions 4 and 5 are never produced,
        // because those entries share source colour's numbers.
        case RS::BLEND_ZERO: return 0;
        case RS::BLEND_ONE: return 1;
        case RS::BLEND_SOURCECOLOR: return 2;
        case RS::BLEND_INVSOURCECOLOR: return 3;
        case RS::BLEND_SOURCEALPHA: return 6;
        case RS::BLEND_INVSOURCEALPHA: return 7;
        case RS::BLEND_DESTINATIONALPHA: return 8;
        case RS::BLEND_INVDESTINATIONALPHA: return 9;
    }
    // Any other blend gives −1, which PositionToBlend reads back as BLEND_ONE.
    return -1;
}

RenderStates::Blend BoostPickup::PositionToBlend(int position) {
    switch (position) {
        case 0: return RS::BLEND_ZERO;
        // The editors list destination colours apart, but the hardware shares their numbers.
        case 2:
        case 4: return RS::BLEND_SOURCECOLOR;
        case 3:
        case 5: return RS::BLEND_INVSOURCECOLOR;
        case 6: return RS::BLEND_SOURCEALPHA;
        case 7: return RS::BLEND_INVSOURCEALPHA;
        case 8: return RS::BLEND_DESTINATIONALPHA;
        case 9: return RS::BLEND_INVDESTINATIONALPHA;
        // Covers 1, and any position outside the list.
        default: return RS::BLEND_ONE;
    }
}

void BoostPickup::SerializeBlend(Serializer* serializer, const char* format, int index, RenderStates::Blend& blend) {
    char key[32];
    // format holds one %d, which the index fills in.
    std::snprintf(key, sizeof(key), format, index);
    int position = BlendToPosition(blend);
    serializer->Hint(BLEND_CHOICE, "");
    serializer->Update(key, &position);
    if (serializer->IsReading()) {
        // When writing, the position goes out; when reading, it is turned back into a blend.
        blend = PositionToBlend(position);
    }
}

void BoostPickup::SerializeMarkers(Serializer* serializer) {
    for (int i = 0; i < MARKER_COUNT; ++i) {
        SerializeBlend(serializer, "Blend Src %d", i, sourceBlend[i]);
        SerializeBlend(serializer, "Blend Dest %d", i, destinationBlend[i]);
    }
    serializer->Update("TextureAnim1", &dir[0]);
    serializer->Update("TextureAnim2", &dir[1]);
    char key[32];
    for (int i = 0; i < MARKER_COUNT; ++i) {
        std::snprintf(key, sizeof(key), "MarkerColors%d", i + 1);
        serializer->Update(key, &markerColors[i]);
        if (serializer->IsReading()) {
            Parameters& parameters = markerTechniqueParams[i];
            // The blends come from the first loop, so the parameters get this read's values; that
            // loop has to run first.
            parameters.AddParameter("blendColor", markerColors[i]);
            parameters.AddParameter("sourceBlend", static_cast<int>(sourceBlend[i]));
            parameters.AddParameter("destinationBlend", static_cast<int>(destinationBlend[i]));
            parameters.AddParameter("Dir", dir[i]);
            parameters.AddParameter("backfaceCulling", true);
        }
    }
}

void BoostPickup::SerializeDecal(Serializer* serializer, const char* name) {
    // The fades and colours are locals: once read, they only feed the colour table.
    float fadeIn = DEFAULT_FADE;
    float fadeOut = DEFAULT_FADE;
    Color colors[COLOR_COUNT] = {DEFAULT_COLORS[0], DEFAULT_COLORS[1], DEFAULT_COLORS[2], DEFAULT_COLORS[3]};
    serializer->Section("Decal", name);
    serializer->Update("FrameCount", &decalFrameCount);
    serializer->Update("AnimationTime", &decalAnimationTime);
    serializer->Update("DelayTime", &decalDelayTime);
    serializer->Update("DecalMinSize", &decalMinSize);
    serializer->Update("DecalMaxSize", &decalMaxSize);
    serializer->Update("fadeInTimeFactor", &fadeIn);
    serializer->Update("fadeOutTimeFactor", &fadeOut);
    char key[24];
    for (int i = 0; i < COLOR_COUNT; ++i) {
        std::snprintf(key, sizeof(key), "Color %d", i + 1);
        serializer->Update(key, &colors[i]);
    }
    serializer->SectionEnd();
    if (!serializer->IsReading()) {
        return;
    }
    // Checked before the count becomes RenderDecal's divisor and the width of a frame in u.
    if (decalFrameCount < 1 || decalFrameCount > MAX_FRAME_COUNT) {
        Warning("Boost pickup frame count %d is outside 1 ... %d; the ring uses %d\n", decalFrameCount,
                MAX_FRAME_COUNT, DEFAULT_FRAME_COUNT);
        decalFrameCount = DEFAULT_FRAME_COUNT;
    }
    // Built after AnimationTime is read, since the entry count depends on it.
    CreateColorTable(colors, fadeIn, fadeOut);
}

void BoostPickup::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Section("Bounding Cylinder", name);
    serializer->Update("Radius", &radius);
    serializer->Update("Boost Value", &boostValue);
    serializer->Update("RotationSpeed", &rotationSpeed);
    serializer->SectionEnd();
    serializer->Update("GlowEffectModel", glowModelFile);
    SerializeMarkers(serializer);
    SerializeDecal(serializer, name);
    Prop::Serialize(serializer, name);
    serializer->SectionEnd();
    if (!serializer->IsReading()) {
        return;
    }
    // Any old glow model is deleted before the new file is loaded; an empty name leaves no model
    // and no marker.
    delete glowModel;
    glowModel = glowModelFile.IsEmpty()
                    ? nullptr
                    : AssetManager::CreateGrannyModel(glowModelFile.c_str(), nullptr, false, nullptr);
    // The ring restarts in its animation phase at frame 0.
    decalTimer = decalAnimationTime;
    decalCurrentFrame = 0;
    // Only in this competition is the pickup drawn with a depth bias.
    if (CurrentCompetition::Get() == SLEDDING_TOBOGGAN) {
        useDepthBias = true;
        depthBias = CurrentCompetition::TUBE_RACE_DEPTH_BIAS;
    }
}
