#pragma once
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

class CustomizationOptions;
class MenuText;
class Texture;

// The player panel of the race HUD: a background, the player's portrait (a child item), a
// boost gauge filling from left to right, the player's text and a frame over it all. When the
// gauge is full, sparkles rise from the panel and a flame cycles through six pictures with a
// cross-fade. Every picture is named by the menu file and drawn by the item itself, so the
// panel follows the menu's transforms, tints and ratio correction.
//
// The sparkles live in a fixed pool: emitting never allocates.
class MenuPlayerItem : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuPlayerItem";
    static constexpr int PARTICLE_PICTURES = 4;
    static constexpr int PARTICLE_COUNT = 20;
    static constexpr int FLAME_PICTURES = 6;
    // Background, overlay, gauge, the sparkles' and the flames' pictures.
    static constexpr int PICTURE_COUNT = 3 + PARTICLE_PICTURES + FLAME_PICTURES;

    // One picture: a texture file and the part of it drawn.
    struct TextureInfo {
        Texture* texture = nullptr;
        String texName;
        // Texels; a width or height of 0 takes the texture's.
        FRect rect;
        Color color = Color::WHITE;
    };

    struct Particle {
        float timer = 0.0f;
        // Start offset from the item's top-left corner, screen units.
        Vector2 position;
        int alpha = 0;
        // The whole drift over the particle's life.
        Vector2 move;
        Vector2 current;
        bool active = false;
        int imageId = 0;
    };

    enum FlameState : int {
        FLAMESTATE_SHOW = 0,
        FLAMESTATE_FADE = 1,
        FLAMESTATE_DISABLED = 2,
    };

    MenuPlayerItem();
    ~MenuPlayerItem() override;

    void Serialize(Serializer* serializer, const char* section) override;
    void LoadAssets() override;
    void UnloadAssets() override;
    void DoUpdate(MenuTraversalState* state) override;
    void DoRender(MenuTraversalState* state) override;
    void SetMenu(Menu* newMenu) override;

    // The gauge's target; direct shows it at once instead of animating towards it.
    void SetGaugeValue(float newValue, bool direct);
    // An empty gauge: flames off and every sparkle gone at once.
    void ResetBoost();
    // Passed to the child item "Portrait".
    void SetCustomizationOptions(const CustomizationOptions& options);
    void ShowBoostBar(bool show) { showBoostBar = show; }
    // The first sparkle comes at once.
    void EnableEmitter();
    // Starts the flame cycle at a random picture.
    void EnableFlames();
    void DisableFlames() { flameState = FLAMESTATE_DISABLED; }
    // The index of the first inactive sparkle, or -1.
    int GetFreeParticle() const;

    TextureInfo background;
    TextureInfo overlay;
    TextureInfo gauge;
    float value = 0.0f;
    float gaugeValue = 0.0f;
    float gaugeChangeSpeed = 5.0f;
    Vector2 gaugeOffset = Vector2(43.0f, 0.0f);
    Vector2 gaugeSize = Vector2(64.0f, 64.0f);
    TextureInfo particles[PARTICLE_PICTURES];
    Particle activeParticles[PARTICLE_COUNT];
    float emitterTimer = 0.0f;
    bool emitterActive = false;
    Vector2 particleSize = Vector2(32.0f, 32.0f);
    float particleLifeTime = 1.0f;
    float particleEmitTime = 0.5f;
    Vector2 particleMinOffset = Vector2(64.0f, 0.0f);
    Vector2 particleMaxOffset = Vector2(244.0f, 0.0f);
    Vector2 particleMinMove = Vector2(20.0f, -100.0f);
    Vector2 particleMaxMove = Vector2(100.0f, -20.0f);
    TextureInfo flames[FLAME_PICTURES];
    float flameTimer = 0.0f;
    int currentFlame = 0;
    int nextFlame = 1;
    float flameFrameTime = 0.2f;
    float flameFadeTime = 0.1f;
    Vector2 flameSize = Vector2(1.0f, 1.0f);
    Vector2 flameOffset = Vector2(0.0f, 0.0f);
    FlameState flameState = FLAMESTATE_DISABLED;
    int flameAlpha = 255;
    // The player's text; owned.
    MenuText* childText;
    bool showBoostBar = true;

private:
    static void ReleaseTexture(TextureInfo& picture);
    static void SerializePicture(Serializer* serializer, TextureInfo& picture, const char* textureKey,
                                 const char* rectKey, const char* colorKey);
    // The keys of a numbered picture: its section's name and its keys, each with the
    // picture's number (from 1) after it.
    struct NumberedKeys {
        const char* section;
        const char* texture;
        const char* rect;
        const char* color;
    };
    static void SerializeNumberedPictures(Serializer* serializer, TextureInfo* numbered, int count,
                                          const NumberedKeys& keys);
    void SerializeGauge(Serializer* serializer);
    void SerializeParticles(Serializer* serializer);
    void SerializeFlames(Serializer* serializer);

    void UpdateGauge(float deltaTime);
    void UpdateBoost();
    void UpdateChildText(MenuTraversalState* state);
    void UpdateParticles(float deltaTime);
    void EmitParticle();
    void UpdateFlames(float deltaTime);

    // The item's screen scale: its drawn size over its size in the menu file.
    Vector2 ScreenScale() const;
    // A random whole offset in [minimum, maximum) in reference units, scaled to the screen.
    Vector2 GetRandomInRange(const Vector2& minimum, const Vector2& maximum) const;
    void GetRandomParticlePosition(Vector2& out) const;
    void GetRandomParticleMove(Vector2& out) const;

    void RenderParticles(MenuTraversalState* state);
    void RenderFlames(MenuTraversalState* state);
    void RenderGauge(MenuTraversalState* state);
    // One quad of the picture's source rectangle over the corners, which are ratio-corrected
    // in place; nothing without a texture.
    static void RenderTexture(Texture* texture, const FRect& sourceRect, Vector2* corners, const Color* colors);
    // The colour with its alpha replaced by alpha (0..255), tinted by the pass, per corner.
    static void FillTinted(Color* colors, const Color& color, int alpha, MenuTraversalState* state);

    // Every picture, so that loading and releasing treat them alike.
    TextureInfo* const pictures[PICTURE_COUNT];
};
