#pragma once
#include "Game/BaseState.h"
#include "Library/Graphics/Lighting/Light.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"
#include "Tools/RenderDemo/DemoCube.h"

class BinkHandle;
class CharacterModel;
class GrannyModel;
class Texture;
class Voice;

// The showcase of what the engine can do so far, run by the showcase build of the program on
// any disc: lit, vertex-coloured cubes turning in front of a sky, under the sample disc's
// textures hung on the title-safe area, the sample disc's skinned character walking in
// place beside its crate, and the sample character set's avatar changing its look a few times a second. After a while it switches with the fades and the
// loading screen to its twin, which switches back. Each twin gives its look and the state it
// switches to. Before the first scene of a run it plays the sample disc's intro video with its
// sound; the scene waits for it.
class ShowcaseState : public BaseState {
public:
    // Updates (frames) before the switch to the twin: six seconds at 60 Hz. Counted in frames,
    // so that a run of a few hundred frames always ends inside the first scene, whatever the
    // speed of the machine.
    static constexpr int SWITCH_AFTER_UPDATES = 360;

    // What tells the twins apart.
    struct Look {
        Color skyTop;
        Color skyHorizon;
        Color ground;
        Color sun;
        Color ambient;
        Color accent;
        // The colour of the screen's edges.
        Color frost;
        Vector3 sunDirection;
        // The save banner's language short name.
        const char* bannerLanguage;
        // Loads the platform folder's TIMG twins instead of the common TGA files.
        bool platformTextures;
        // The stream the music channel switches to.
        const char* music;
    };

    bool Init() override;
    bool Exit() override;
    bool Update(float deltaTime) override;
    bool Render() override;
    bool Render2d() override;

protected:
    virtual const Look& GetLook() const = 0;
    virtual const char* GetNextState() const = 0;

private:
    // The intro video of the disc's region, once a run.
    void StartIntro();
    // Advances the intro; false once it has ended (and is released).
    bool UpdateIntro(float deltaTime);
    void LoadTextures();
    void ReleaseTextures();
    void RenderBackground() const;
    void RenderCubes();
    // The sample disc's skinned character walking in place and its crate, beside the cubes.
    void LoadModels();
    void ReleaseModels();
    void RenderModels();
    // The next look of the avatar: outfit, hair colour, hair style, skin, head gear and gender
    // take turns.
    void ChangeAvatarLook();
    // The sample character's idle on the avatar's base model, which a gender change replaces.
    void AnimateAvatar();
    void RenderSwitchProgress() const;
    // The players' remotes: A switches at once, B rumbles, the stick turns the cubes, the
    // pointer of remote 1 is drawn.
    void ReadInput();
    void RenderPointer() const;
    void RenderTexts() const;
    // The sample disc's sound: the music of the look, a wind that rises and falls with the
    // stick, a chime every few seconds and a whoosh at the switch.
    void StartSound();
    void UpdateSound(float deltaTime);
    void StopSound();

    float spin = 0.0f;
    DemoCube cube;
    Light sun;
    enum TextureSlot { STRAP_REMINDER, HOME_BUTTON_SIGN, FROST_MASK, BANNER, TEXTURE_COUNT };

    Texture* textures[TEXTURE_COUNT] = {};
    GrannyModel* character = nullptr;
    GrannyModel* crate = nullptr;
    CharacterModel* avatar = nullptr;
    int avatarChanges = 0;
    float time = 0.0f;
    int updates = 0;
    bool switched = false;
    int shownLanguage = -1;
    BinkHandle* intro = nullptr;
    static inline bool introPlayed = false;
    Voice* wind = nullptr;
    float chimeTimer = 0.0f;
};
