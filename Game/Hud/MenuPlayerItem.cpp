/*
 * Draws and animates the race HUD's player panel from pictures named in the menu file. Serialize
 * reads or writes each picture's texture name, source rectangle and colour, along with the gauge,
 * sparkle and flame settings. LoadAssets then takes a texture reference for each named picture;
 * UnloadAssets or the destructor releases it. Each DoUpdate eases the shown gauge towards its
 * target, switches the sparkles and flame cycle on while the shown gauge is full and off
 * otherwise, and advances both. DoRender draws sparkles and flames, then background and gauge, the
 * owned player text and the overlay on top.
 */
#include "Game/Hud/MenuPlayerItem.h"

#include "Game/GameStates/MenuPortrait.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Math/Math.h"
#include "Library/Math/Random.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuText.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

namespace {

// One axis of the item's screen scale; an item without a design size keeps its offsets as
// they are rather than dividing by zero.
float AxisScale(float drawn, float design) {
    // For example, an item 300 wide in the menu file and drawn 600 wide scales its offsets by 2.
    return design != 0.0f ? drawn / design : 1.0f;
}

// A key of a numbered picture: the name with the number after it.
String Numbered(const char* name, int number) {
    // For example, ("Flame ", 2) gives "Flame 2", the section name of the second flame picture.
    return String(name) + String(number);
}

// The corners of a rectangle of the item's space on the screen, turned as the item is.
void TransformRect(MenuTraversalState* state, const FRect& area, float angle, Vector2* corners) {
    MenuRect rect;
    rect.rect = area;
    rect.angle = angle;
    // The rectangle is in the item's space; the traversal's rect stack maps it to the four screen
    // corners.
    state->menuRectStack.Transform(rect, corners);
}

// RenderTexture ratio-corrects the corners it gets in place, so each quad that reuses a set of
// corners is handed a fresh copy.
void CopyCorners(const Vector2* from, Vector2* to) {
    for (int i = 0; i < 4; ++i) {
        to[i] = from[i];
    }
}

}  // namespace

// The pictures table lists all 13 pictures, so loading and releasing loop over one array;
// childText is owned by this item.
MenuPlayerItem::MenuPlayerItem()
    : childText(new MenuText()),
      pictures{&background, &overlay,   &gauge,     &particles[0], &particles[1], &particles[2], &particles[3],
               &flames[0],  &flames[1], &flames[2], &flames[3],    &flames[4],    &flames[5]} {}

MenuPlayerItem::~MenuPlayerItem() {
    // Each held texture reference is dropped before the owned text is deleted.
    for (TextureInfo* picture : pictures) {
        ReleaseTexture(*picture);
    }
    delete childText;
}

// ---- settings ----

void MenuPlayerItem::SerializePicture(Serializer* serializer, TextureInfo& picture, const char* textureKey,
                                      const char* rectKey, const char* colorKey) {
    // The file-name hint is set before the texture key of each picture is read or written.
    serializer->Hint("filename", "");
    MenuKeys::Update(serializer, textureKey, picture.texName);
    MenuKeys::Update(serializer, rectKey, &picture.rect);
    MenuKeys::Update(serializer, colorKey, &picture.color);
}

void MenuPlayerItem::SerializeGauge(Serializer* serializer) {
    serializer->Section("Gauge", "Gauge");
    SerializePicture(serializer, gauge, "GaugeTexture", "GaugeRect", "GaugeColor");
    MenuKeys::Update(serializer, "GaugeOffset", &gaugeOffset);
    MenuKeys::Update(serializer, "GaugeSize", &gaugeSize);
    MenuKeys::Update(serializer, "GaugeChangeSpeed", &gaugeChangeSpeed);
    MenuKeys::Update(serializer, "GaugeValue", &value);
    // Only a value read from the menu file is clamped to 0..1; a value being written out is left
    // as it is.
    if (serializer->IsReading()) {
        value = Math::Clamp(value, 0.0f, 1.0f);
    }
    serializer->SectionEnd();
}

void MenuPlayerItem::SerializeNumberedPictures(Serializer* serializer, TextureInfo* numbered, int count,
                                               const NumberedKeys& keys) {
    for (int i = 0; i < count; ++i) {
        // Numbers start at 1, so the particle sections are "Particle 1" to "Particle 4".
        const String section = Numbered(keys.section, i + 1);
        serializer->Section(section.c_str(), section.c_str());
        SerializePicture(serializer, numbered[i], Numbered(keys.texture, i + 1).c_str(),
                         Numbered(keys.rect, i + 1).c_str(), Numbered(keys.color, i + 1).c_str());
        serializer->SectionEnd();
    }
}

void MenuPlayerItem::SerializeParticles(Serializer* serializer) {
    serializer->Section("Particles", "Particles");
    MenuKeys::Update(serializer, "ParticleSize", &particleSize);
    MenuKeys::Update(serializer, "EmitTime", &particleEmitTime);
    MenuKeys::Update(serializer, "LifeTime", &particleLifeTime);
    MenuKeys::Update(serializer, "MinOffset", &particleMinOffset);
    MenuKeys::Update(serializer, "MaxOffset", &particleMaxOffset);
    MenuKeys::Update(serializer, "MinMove", &particleMinMove);
    MenuKeys::Update(serializer, "MaxMove", &particleMaxMove);
    SerializeNumberedPictures(serializer, particles, PARTICLE_PICTURES, {"Particle ", "PTexture", "PRect", "PColor"});
    serializer->SectionEnd();
}

void MenuPlayerItem::SerializeFlames(Serializer* serializer) {
    serializer->Section("Flames", "Flames");
    MenuKeys::Update(serializer, "FlameFrameTime", &flameFrameTime);
    MenuKeys::Update(serializer, "FlameFadeTime", &flameFadeTime);
    MenuKeys::Update(serializer, "flameSize", &flameSize);
    MenuKeys::Update(serializer, "flameOffset", &flameOffset);
    SerializeNumberedPictures(serializer, flames, FLAME_PICTURES,
                              {"Flame ", "FlameTexture", "FlameRect", "FlameColor"});
    serializer->SectionEnd();
}

void MenuPlayerItem::Serialize(Serializer* serializer, const char* section) {
    // The item's base settings sit inside this class's section, after the panel's own sections.
    serializer->Section(CLASS_NAME, section);
    serializer->Section("Background", "Background");
    SerializePicture(serializer, background, "Texture", "Rect", "Color");
    serializer->SectionEnd();
    serializer->Section("Overlay", "Overlay");
    SerializePicture(serializer, overlay, "OTexture", "ORect", "OColor");
    serializer->SectionEnd();
    SerializeGauge(serializer);
    SerializeParticles(serializer);
    SerializeFlames(serializer);
    serializer->Section("PlayerText", "PlayerText");
    // The owned text keeps its members under its own "PlayerText" section.
    childText->MembersSerialize(serializer, "PlayerText");
    serializer->SectionEnd();
    MenuItem::Serialize(serializer, MenuItem::CLASS_NAME);
    serializer->SectionEnd();
}

// ---- assets ----

void MenuPlayerItem::ReleaseTexture(TextureInfo& picture) {
    // Nulling the pointer makes a second release do nothing, which lets LoadAssets release before
    // every load.
    if (picture.texture != nullptr) {
        picture.texture->RemoveReference();
        picture.texture = nullptr;
    }
}

void MenuPlayerItem::LoadAssets() {
    for (TextureInfo* picture : pictures) {
        ReleaseTexture(*picture);
        // A picture with no name keeps a null texture, and every draw skips null textures.
        if (!picture->texName.IsEmpty()) {
            picture->texture = TextureManager::Instance()->Load(picture->texName.c_str(), 1, true, true);
        }
    }
    MenuItem::LoadAssets();
}

void MenuPlayerItem::UnloadAssets() {
    MenuItem::UnloadAssets();
    for (TextureInfo* picture : pictures) {
        ReleaseTexture(*picture);
    }
}

void MenuPlayerItem::SetMenu(Menu* newMenu) {
    MenuItem::SetMenu(newMenu);
    // The owned text gets the same menu, because this item updates and draws it.
    childText->SetMenu(newMenu);
}

// ---- the game's operations ----

void MenuPlayerItem::SetGaugeValue(float newValue, bool direct) {
    // value is the target and gaugeValue the shown fill; UpdateGauge moves the shown fill towards
    // the target at gaugeChangeSpeed per second.
    value = newValue;
    if (direct) {
        gaugeValue = newValue;
    }
}

void MenuPlayerItem::ResetBoost() {
    value = 0.0f;
    gaugeValue = 0.0f;
    // The emitter flag itself is cleared by the next UpdateBoost, because the shown gauge is now
    // 0.
    DisableFlames();
    for (Particle& particle : activeParticles) {
        particle.active = false;
    }
}

void MenuPlayerItem::SetCustomizationOptions(const CustomizationOptions& options) {
    // The cast yields null both when the child is missing and when it is not a portrait.
    MenuPortrait* const portrait = dynamic_cast<MenuPortrait*>(GetChild("Portrait"));
    if (portrait == nullptr) {
        // The menu file lacks the portrait: the panel simply shows none.
        Warning("MenuPlayerItem %s: no portrait item \"Portrait\" to show the player on",
                GetName() != nullptr ? GetName() : "");
        return;
    }
    portrait->SetCustomizationOptions(options);
}

void MenuPlayerItem::EnableEmitter() {
    emitterActive = true;
    // A timer of 0 lets the next UpdateParticles emit at once.
    emitterTimer = 0.0f;
}

void MenuPlayerItem::EnableFlames() {
    flameState = FLAMESTATE_SHOW;
    flameTimer = 0.0f;
    flameAlpha = 255;
    currentFlame = Random::Int(FLAME_PICTURES);
}

int MenuPlayerItem::GetFreeParticle() const {
    // A linear scan of the 20-slot pool; the lowest free index wins.
    for (int i = 0; i < PARTICLE_COUNT; ++i) {
        if (!activeParticles[i].active) {
            return i;
        }
    }
    return -1;
}

// ---- update ----

void MenuPlayerItem::DoUpdate(MenuTraversalState* state) {
    const float deltaTime = state->deltaTime;
    // The gauge moves first so that the boost check sees this frame's fill; sparkles and flames
    // switched on by the check advance in the same frame.
    UpdateGauge(deltaTime);
    UpdateBoost();
    UpdateChildText(state);
    UpdateParticles(deltaTime);
    UpdateFlames(deltaTime);
}

void MenuPlayerItem::UpdateGauge(float deltaTime) {
    // For example, shown 0.2, target 1, speed 5 and 0.1 s give 0.7, then 1.2 clamped to 1.
    // Clamping against the target keeps the fill from overshooting it in either direction.
    if (gaugeValue < value) {
        gaugeValue = Math::Clamp(gaugeValue + deltaTime * gaugeChangeSpeed, 0.0f, value);
    } else if (gaugeValue > value) {
        gaugeValue = Math::Clamp(gaugeValue - deltaTime * gaugeChangeSpeed, value, 1.0f);
    }
}

void MenuPlayerItem::UpdateBoost() {
    // Boost starts only when the shown fill, not the target, reaches 1, so an animated gauge
    // flames only after it has filled.
    if (gaugeValue >= 1.0f) {
        // The checks keep an already running emitter and flame cycle from being restarted every
        // frame.
        if (!emitterActive) {
            EnableEmitter();
        }
        if (flameState == FLAMESTATE_DISABLED) {
            EnableFlames();
        }
        return;
    }
    // Running sparkles finish their lives.
    emitterActive = false;
    DisableFlames();
}

void MenuPlayerItem::UpdateChildText(MenuTraversalState* state) {
    for (int i = 0; i < STATE_COUNT; ++i) {
        const BoolState boolState = static_cast<BoolState>(i);
        childText->SetBoolState(boolState, GetBoolState(boolState), false);
    }
    // The text is laid out on the panel's own aligned rectangle.
    childText->alignedRect = alignedRect;
    childText->DoUpdate(state);
}

void MenuPlayerItem::UpdateParticles(float deltaTime) {
    if (emitterActive) {
        emitterTimer -= deltaTime;
        // A sparkle is emitted only when a slot is free; with the pool full the timer stays at or
        // below 0, so the next sparkle comes as soon as a slot frees.
        if (emitterTimer <= 0.0f && GetFreeParticle() >= 0) {
            emitterTimer = particleEmitTime;
            EmitParticle();
        }
    }
    for (Particle& particle : activeParticles) {
        if (!particle.active) {
            continue;
        }
        particle.timer += deltaTime;
        if (particle.timer >= particleLifeTime) {
            particle.active = false;
            continue;
        }
        // For example, 0.25 s into a 1 s life gives t = 0.25, alpha 191 and a quarter of the
        // drift.
        const float t = particle.timer / particleLifeTime;
        particle.alpha = static_cast<int>(255.0f * (1.0f - t));
        particle.current = particle.position + particle.move * t;
    }
}

void MenuPlayerItem::EmitParticle() {
    // Callers must first check that a slot is free; UpdateParticles does this before calling.
    Particle& particle = activeParticles[GetFreeParticle()];
    particle.active = true;
    particle.timer = 0.0f;
    particle.alpha = 255;
    particle.imageId = Random::Int(PARTICLE_PICTURES);
    // Both offsets are already scaled to the screen, so RenderParticles adds them to the aligned
    // rectangle directly.
    GetRandomParticlePosition(particle.position);
    GetRandomParticleMove(particle.move);
    particle.current = particle.position;
}

void MenuPlayerItem::UpdateFlames(float deltaTime) {
    // Each picture shows for flameFrameTime, then cross-fades into the next for flameFadeTime; the
    // index wraps from 5 back to 0.
    switch (flameState) {
        case FLAMESTATE_SHOW:
            flameTimer += deltaTime;
            if (flameTimer >= flameFrameTime) {
                flameState = FLAMESTATE_FADE;
                flameTimer = 0.0f;
                nextFlame = (currentFlame + 1) % FLAME_PICTURES;
            }
            break;
        case FLAMESTATE_FADE:
            flameTimer += deltaTime;
            // A fade time of 0 or less from the menu file fades at once rather than dividing
            // by it.
            flameAlpha = flameFadeTime > 0.0f ? 255 - static_cast<int>(255.0f * flameTimer / flameFadeTime) : 0;
            if (flameTimer >= flameFadeTime) {
                currentFlame = nextFlame;
                flameState = FLAMESTATE_SHOW;
                flameAlpha = 255;
                flameTimer = 0.0f;
            }
            break;
        case FLAMESTATE_DISABLED:
            break;
    }
}

Vector2 MenuPlayerItem::ScreenScale() const {
    return Vector2(AxisScale(alignedRect.rect.width, rect.rect.width),
                   AxisScale(alignedRect.rect.height, rect.rect.height));
}

Vector2 MenuPlayerItem::GetRandomInRange(const Vector2& minimum, const Vector2& maximum) const {
    const Vector2 k = ScreenScale();
    const Vector2 d = maximum - minimum;
    // For example, offsets 64..244 give d = 180 and a whole number from Random::Int(180) added to
    // 64. A span of 1 or less always gives the minimum.
    const float rx = d.x > 1.0f ? static_cast<float>(Random::Int(static_cast<int>(d.x))) : 0.0f;
    const float ry = d.y > 1.0f ? static_cast<float>(Random::Int(static_cast<int>(d.y))) : 0.0f;
    return Vector2(k.x * (minimum.x + rx), k.y * (minimum.y + ry));
}

void MenuPlayerItem::GetRandomParticlePosition(Vector2& out) const {
    out = GetRandomInRange(particleMinOffset, particleMaxOffset);
}

void MenuPlayerItem::GetRandomParticleMove(Vector2& out) const {
    out = GetRandomInRange(particleMinMove, particleMaxMove);
}

// ---- drawing ----

void MenuPlayerItem::DoRender(MenuTraversalState* state) {
    // An invisible panel draws nothing, its text included.
    if (!GetBoolState(STATE_VISIBLE)) {
        return;
    }
    // Sharp pictures: point sampling without mip-maps for the whole panel.
    RenderStatesBuffer states;
    SetFilteringRenderStates(false, &states);
    GraphicsManager::Instance()->FlushRenderStates();
    // Sparkles and flames are drawn first so that the background, gauge, text and overlay lie over
    // them.
    if (showBoostBar) {
        RenderParticles(state);
        RenderFlames(state);
    }
    Vector2 itemCorners[4];
    state->menuRectStack.Transform(alignedRect, itemCorners);
    Vector2 corners[4];
    if (showBoostBar) {
        Color colors[4];
        FillColors(colors, background.color, state);
        // itemCorners stay uncorrected, so the overlay below can copy them again.
        CopyCorners(itemCorners, corners);
        RenderTexture(background.texture, background.rect, corners, colors);
        RenderGauge(state);
    }
    childText->alignedRect = alignedRect;
    childText->DoRender(state);
    Color overlayColors[4];
    FillColors(overlayColors, overlay.color, state);
    CopyCorners(itemCorners, corners);
    RenderTexture(overlay.texture, overlay.rect, corners, overlayColors);
    states.Reset();
}

void MenuPlayerItem::FillTinted(Color* colors, const Color& color, int alpha, MenuTraversalState* state) {
    Color shown = color;
    // For example, an alpha of 128 becomes 0.502 before the pass's tint.
    shown.alpha = static_cast<float>(alpha) / 255.0f;
    FillColors(colors, shown, state);
}

void MenuPlayerItem::RenderTexture(Texture* texture, const FRect& sourceRect, Vector2* corners,
                                   const Color* colors) {
    if (texture == nullptr) {
        return;
    }
    Vector2 uvs[4];
    FillUVs(uvs, sourceRect, texture);
    Align2d::CorrectRatio(corners, 4);
    Render2d::Instance()->RenderQuad(corners, texture, colors, uvs, true, nullptr);
}

void MenuPlayerItem::RenderGauge(MenuTraversalState* state) {
    Texture* const texture = gauge.texture;
    if (texture == nullptr) {
        return;
    }
    const Vector2 size(static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    // A source rectangle of no width or height takes the texture's, as every picture does.
    const FRect& s = gauge.rect;
    const float sourceWidth = s.width != 0.0f ? s.width : size.x;
    const float sourceHeight = s.height != 0.0f ? s.height : size.y;
    const float g = gaugeValue;
    // The part of the picture left of the fill's start always shows.
    const float f0 = rect.rect.width != 0.0f ? s.x / rect.rect.width : 0.0f;
    const float shownWidth = f0 + (1.0f - f0) * g;

    Vector2 corners[4];
    state->menuRectStack.Transform(alignedRect, corners);
    // Cut at the same share of the top and bottom edges, anchored on the left edge.
    corners[1] = corners[0] + (corners[1] - corners[0]) * shownWidth;
    corners[2] = corners[3] + (corners[2] - corners[3]) * shownWidth;
    Align2d::CorrectRatio(corners, 4);

    // u runs from the source's left edge (empty) to its right edge (full) and starts at 0,
    // matching the always-shown left part. With a texture 256 wide, s.x 43 and a width of 213, u
    // goes from 0.168 to 1.
    const float u = ((s.x + sourceWidth) / size.x) * g + (s.x / size.x) * (1.0f - g);
    const float v0 = s.y / size.y;
    const float v1 = (s.y + sourceHeight) / size.y;
    Vector2 uvs[4] = {Vector2(0.0f, v0), Vector2(u, v0), Vector2(u, v1), Vector2(0.0f, v1)};
    Color colors[4];
    FillColors(colors, gauge.color, state);
    Render2d::Instance()->RenderQuad(corners, texture, colors, uvs, true, nullptr);
}

void MenuPlayerItem::RenderParticles(MenuTraversalState* state) {
    const Vector2 k = ScreenScale();
    const FRect& area = alignedRect.rect;
    for (const Particle& particle : activeParticles) {
        if (!particle.active) {
            continue;
        }
        // imageId always indexes the 4 particle pictures, as EmitParticle sets it from
        // Random::Int(PARTICLE_PICTURES).
        const TextureInfo& picture = particles[particle.imageId];
        if (picture.texture == nullptr) {
            continue;
        }
        Vector2 corners[4];
        TransformRect(state,
                      FRect(area.x + particle.current.x, area.y + particle.current.y, particleSize.x * k.x,
                            particleSize.y * k.y),
                      alignedRect.angle, corners);
        // The picture's own alpha scales the sparkle's fade: at picture alpha 0.5 (127) and
        // sparkle alpha 200, 200 × 127 / 255 = 99.
        const int pictureAlpha = static_cast<int>(255.0f * picture.color.alpha);
        Color colors[4];
        FillTinted(colors, picture.color, particle.alpha * pictureAlpha / 255, state);
        RenderTexture(picture.texture, picture.rect, corners, colors);
    }
}

void MenuPlayerItem::RenderFlames(MenuTraversalState* state) {
    if (flameState == FLAMESTATE_DISABLED) {
        return;
    }
    const TextureInfo& current = flames[currentFlame];
    if (current.texture == nullptr) {
        return;
    }
    // Scaled about the item's centre, then moved by a share of the flame's own size.
    const FRect& area = alignedRect.rect;
    // For example, an area 200 wide with flameSize.x 1.5 gives w = 300, so x = area.x - 50 + 300 ×
    // flameOffset.x.
    const float w = area.width * flameSize.x;
    const float h = area.height * flameSize.y;
    const FRect flameRect(area.x - 0.5f * (w - area.width) + w * flameOffset.x,
                          area.y - 0.5f * (h - area.height) + h * flameOffset.y, w, h);
    Vector2 corners[4];
    TransformRect(state, flameRect, alignedRect.angle, corners);
    Vector2 nextCorners[4];
    // RenderTexture corrects corners in place, so the next picture keeps an uncorrected copy.
    CopyCorners(corners, nextCorners);
    Color colors[4];
    FillTinted(colors, current.color, flameAlpha, state);
    RenderTexture(current.texture, current.rect, corners, colors);
    if (flameState != FLAMESTATE_FADE) {
        return;
    }
    // The cross-fade: the next picture comes up as the current one goes.
    const TextureInfo& next = flames[nextFlame];
    // The two alphas always sum to 255: at flameAlpha 128, the next picture is drawn at 127 with
    // the current picture's colour.
    FillTinted(colors, current.color, 255 - flameAlpha, state);
    RenderTexture(next.texture, next.rect, nextCorners, colors);
}
