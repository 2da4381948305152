#include "Tests/Showcase/ShowcaseState.h"

#include "Game/Bink/BinkHandle.h"
#include "Game/Bink/BinkPlayer.h"
#include "Game/Disciplines/Player/CharacterModel.h"
#include "Library/CommonSettings.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Granny/AnimationTracker.h"
#include "Library/Graphics/Granny/Granny.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/Granny/GrannyModelTemplate.h"
#include "Library/Graphics/Granny/GrannyScene.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Input/ForceFeedback.h"
#include "Library/Input/InputController.h"
#include "Library/Input/wii/WiiInput.h"
#include "Game/Input/wii/GameAction.h"
#include "Library/Main/LoadingScreen.h"
#include "Library/Main/MainProgram.h"
#include "Library/Math/Vector2.h"
#include "Library/Sound/MusicPlayer.h"
#include "Library/Sound/SoundEngine.h"
#include "Library/Sound/Voice.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"
#include "Library/Util/String.h"
#include "Tools/SampleDisc/SampleCharacterSet.h"
#include "Tools/SampleDisc/SampleSoundEvents.h"
#include "Tools/SampleDisc/SampleTexts.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The sample disc's textures, by the names the game loads them by (the banner's with the
// language short name).
constexpr const char* STRAP_REMINDER_FILE = "<CP>/StrapReminder/strapA_English.tga";
constexpr const char* HOME_BUTTON_SIGN_FILE = "<CP>/Menu/Textures/wii_homebutton_unavailable.tga";
constexpr const char* MOTION_BLUR_MASK_FILE = "<CP>/Misc/Textures/motionBlurMask.tga";
constexpr const char* BANNER_FILE = "<PP>/banner/bnr_%s.tpl";
// The intro video, as the game names it before the region's suffix.
constexpr const char* INTRO_VIDEO = "<PP>/Videos/003";

// Sizes and offsets in reference-screen units (1024 x 576) from the safe area's anchors.
const FRect STRAP_RECT(0.0f, 0.0f, 192.0f, 96.0f);
const FRect HOME_SIGN_RECT(-80.0f, 0.0f, 80.0f, 80.0f);
const FRect BANNER_RECT(-144.0f, -126.0f, 288.0f, 96.0f);
const FRect PROGRESS_RECT(-144.0f, -18.0f, 288.0f, 10.0f);
const FRect TEXT_RECT(-220.0f, 24.0f, 440.0f, 96.0f);
// Each language's texts stay on screen this many updates.
constexpr int UPDATES_PER_LANGUAGE = 72;
// Updates between two looks of the avatar: a third of a second, so that a short headless run
// sees several.
constexpr int UPDATES_PER_LOOK = 20;
constexpr int LANGUAGE_COUNT = 5;
// Seconds between the chimes.
constexpr float CHIME_INTERVAL = 3.0f;
// The horizon, as a share of the screen's height from the top.
constexpr float HORIZON = 0.6f;

Color Mix(const Color& a, const Color& b, float t) {
    return a * (1.0f - t) + b * t;
}

// A rectangle of reference units hung from a safe-area anchor, in frame-buffer pixels: the
// anchors lie on the display, whose pixels are not the frame buffer's.
FRect Place(const FRect& rect, Align2d::Anchor anchor) {
    return Align2d::CorrectRatio(Align2d::ConvertRect(rect, anchor, true, true));
}

// A rectangle running top to bottom from one colour to another.
void RenderGradient(const FRect& rect, const Color& top, const Color& bottom) {
    const Vector2 corners[4] = {Vector2(rect.x, rect.y), Vector2(rect.x + rect.width, rect.y),
                                Vector2(rect.x + rect.width, rect.y + rect.height),
                                Vector2(rect.x, rect.y + rect.height)};
    const Color colors[4] = {top, top, bottom, bottom};
    ::Render2d::Instance()->RenderQuad(corners, nullptr, colors, nullptr, true, nullptr);
}

}  // namespace

bool ShowcaseState::Init() {
    BaseState::Init();
    const Look& look = GetLook();
    // Loading in sections, as a real state reports its progress.
    LoadingScreen* const loading = LoadingScreen::Instance();
    loading->PushSection(0.8f);
    LoadTextures();
    loading->PopSection();
    // The avatar draws body, face and hair with the techniques of its types.
    TechniqueManager::Instance()->Init();
    LoadModels();
    // Building the batch's display list must not run into a frame of the loading screen's
    // draw thread.
    loading->EnterRenderLock();
    const bool built = cube.Build();
    loading->LeaveRenderLock();
    if (!built) {
        Warning("%s: the cube could not be built\n", GetClassName());
    }
    loading->SetProgress(1.0f, false);

    sun.Enable(true);
    sun.SetType(Light::LIGHTTYPE_DIRECTIONAL);
    sun.direction = look.sunDirection;
    sun.SetDiffuse(look.sun);
    time = 0.0f;
    updates = 0;
    switched = false;
    StartIntro();
    if (intro == nullptr) {
        StartSound();
    }
    return true;
}

void ShowcaseState::StartIntro() {
    if (introPlayed) {
        return;
    }
    introPlayed = true;
    const Region region = CommonSettings::Instance()->region;
    const bool pal = region == REGION_EUROPA || region == REGION_UNITED_KINGDOM;
    const String path = String::Create("%s%s.bik", INTRO_VIDEO, pal ? "_PAL" : "_NTSC");
    intro = BinkPlayer::Instance()->OpenBinkFile(path.c_str());
    // Held on its first frame until the fade-in is over and the state runs.
    BinkPlayer::Instance()->Pause(true);
}

bool ShowcaseState::UpdateIntro(float deltaTime) {
    if (intro == nullptr) {
        return false;
    }
    BinkPlayer* const player = BinkPlayer::Instance();
    if (deltaTime > 0.0f && player->IsPaused()) {
        player->Pause(false);
    }
    player->Update(deltaTime);
    if (intro->HasEnded()) {
        player->ReleaseBinkFile(intro);
        // The scene's own sound starts once the intro's is over.
        StartSound();
        return false;
    }
    return true;
}

void ShowcaseState::StartSound() {
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Switch(GetLook().music, true);
    wind = SoundEngine::Instance()->CreateSfx(SampleSoundEvents::WIND);
    if (wind != nullptr) {
        wind->Play();
    }
    chimeTimer = CHIME_INTERVAL / 2.0f;
}

void ShowcaseState::UpdateSound(float deltaTime) {
    SoundEngine* const sound = SoundEngine::Instance();
    if (wind != nullptr) {
        const float stick = std::fabs(InputController::Instance()->ReadInput(INPUT_STICK_X, 0));
        wind->SetVolume(0.5f + 0.5f * stick);
    }
    chimeTimer -= deltaTime;
    if (chimeTimer <= 0.0f) {
        chimeTimer += CHIME_INTERVAL;
        sound->PlaySfx(SampleSoundEvents::CHIME, 1.0f, 0.0f);
    }
}

void ShowcaseState::StopSound() {
    if (wind != nullptr) {
        wind->Stop();
        SoundEngine::Instance()->ReleaseSfx(wind);
    }
}

void ShowcaseState::LoadTextures() {
    const Look& look = GetLook();
    const String files[TEXTURE_COUNT] = {STRAP_REMINDER_FILE, HOME_BUTTON_SIGN_FILE, MOTION_BLUR_MASK_FILE,
                                         String::Create(BANNER_FILE, look.bannerLanguage)};
    LoadingScreen* const loading = LoadingScreen::Instance();
    for (int slot = 0; slot < TEXTURE_COUNT; ++slot) {
        // A file that cannot be loaded shows as the red missing texture rather than a gap.
        textures[slot] = TextureManager::Instance()->Load(files[slot].c_str(), 1, look.platformTextures, true);
        loading->SetProgress(float(slot + 1) / float(TEXTURE_COUNT), false);
    }
}

void ShowcaseState::ReleaseTextures() {
    for (Texture*& texture : textures) {
        if (texture != nullptr) {
            texture->RemoveReference();
            texture = nullptr;
        }
    }
}

bool ShowcaseState::Exit() {
    if (intro != nullptr) {
        BinkPlayer::Instance()->ReleaseBinkFile(intro);
    }
    StopSound();
    ReleaseModels();
    TechniqueManager::Instance()->Exit();
    ReleaseTextures();
    cube.Release();
    return BaseState::Exit();
}

bool ShowcaseState::Update(float deltaTime) {
    BaseState::Update(deltaTime);
    // The remotes act during the intro too: B rumbles, and A switches once the intro is over.
    ReadInput();
    if (UpdateIntro(deltaTime)) {
        return true;
    }
    time += deltaTime;
    if (deltaTime > 0.0f) {
        ++updates;
    }
    UpdateSound(deltaTime);
    if (character != nullptr) {
        character->Update(deltaTime);
    }
    if (crate != nullptr) {
        crate->Update(deltaTime);
    }
    if (avatar != nullptr) {
        if (updates / UPDATES_PER_LOOK != avatarChanges) {
            ChangeAvatarLook();
        }
        avatar->SetMatrix(Matrix4::CreateRotationY(time * 0.6f) * Matrix4::CreateTranslation(1.5f, -1.6f, -3.4f));
        avatar->Update(deltaTime);
    }
    spin += deltaTime * 2.0f * InputController::Instance()->ReadInput(INPUT_STICK_X, 0);
    const int language = (updates / UPDATES_PER_LANGUAGE) % LANGUAGE_COUNT;
    if (language != shownLanguage) {
        // The showcase walks through the languages: the texts of each in turn.
        shownLanguage = language;
        TextManager::Instance()->Exit();
        TextManager::Instance()->Init(CommonSettings::Language(language));
    }
    if (!switched && updates >= SWITCH_AFTER_UPDATES) {
        switched = true;
        SoundEngine::Instance()->PlaySfx(SampleSoundEvents::WHOOSH, 1.0f, 0.0f);
        const std::vector<GameState::ParamEntry> noParams;
        MainProgram::Instance()->Switch(GetNextState(), noParams);
    }
    return true;
}

void ShowcaseState::ReadInput() {
    const InputController* input = InputController::Instance();
    for (int pad = 0; pad < WiiInput::MAX_CONTROLLERS; ++pad) {
        if (input->ReadInput(INPUT_B_PRESSED, pad) != 0.0f) {
            ForceFeedback::Instance()->PlayRumble("Unknown", pad, false);
        }
        if (input->ReadInput(INPUT_CONTINUE, pad) != 0.0f) {
            updates = SWITCH_AFTER_UPDATES;
        }
    }
}

void ShowcaseState::RenderPointer() const {
    if (!WiiInput::Instance()->IsPadConnectionDone(0)) {
        return;
    }
    const InputController* input = InputController::Instance();
    const float x = input->ReadInput(INPUT_POINTER_X, 0);
    const float y = input->ReadInput(INPUT_POINTER_Y, 0);
    constexpr float SIZE = 16.0f;
    const FRect pointer(x - SIZE / 2, y - SIZE / 2, SIZE, SIZE);
    ::Render2d::Instance()->RenderQuad(pointer, GetLook().accent);
    ::Render2d::Instance()->RenderBox(pointer, Color::WHITE, false);
}

bool ShowcaseState::Render() {
    BaseState::Render();
    if (intro != nullptr) {
        return true;
    }
    // The 2D background writes no depth, so the cubes drawn after it stand in front of it.
    RenderBackground();
    RenderCubes();
    RenderModels();
    return true;
}

void ShowcaseState::RenderBackground() const {
    const Look& look = GetLook();
    ::Render2d* const render2d = ::Render2d::Instance();
    const FRect screen = Align2d::fullscreenRect;
    const float horizon = screen.height * HORIZON;
    render2d->Begin(true, true);
    RenderGradient(FRect(screen.x, screen.y, screen.width, horizon), look.skyTop, look.skyHorizon);
    RenderGradient(FRect(screen.x, screen.y + horizon, screen.width, screen.height - horizon), look.ground,
                   Mix(look.ground, look.skyTop, 0.3f));
    render2d->End();
}

void ShowcaseState::RenderCubes() {
    if (!cube.IsBuilt()) {
        return;
    }
    const Look& look = GetLook();
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->SetActiveLight(0, &sun);
    DemoCube::SetCamera(Vector3(0.0f, 2.5f, -7.0f), Vector3(0.0f, 0.2f, 0.0f));
    Matrix4 tilt;
    tilt.BuildRotationZ(0.45f);
    cube.Render(Matrix4::CreateRotationY(time * 0.8f + spin) * tilt, look.ambient);
    // Two small ones bobbing either side, turning the other way.
    for (int side = -1; side <= 1; side += 2) {
        const float bob = 0.3f * std::sin(time * 2.0f + float(side));
        const Matrix4 world = Matrix4::CreateScale(0.45f, 0.45f, 0.45f) * tilt *
                              Matrix4::CreateRotationY(-time * 1.3f) *
                              Matrix4::CreateTranslation(2.8f * float(side), 0.2f + bob, 1.0f);
        cube.Render(world, look.ambient);
    }
    graphics->SetActiveLight(0, nullptr);
}

void ShowcaseState::LoadModels() {
    Granny* const granny = Granny::Instance();
    // A missing file leaves the model out: the showcase runs on any disc.
    if (granny->Load("<CP>/Characters/SampleSkier.gr2", "<CP>/Characters/Textures", 0) != nullptr &&
        granny->LoadAnimation("<CP>/Characters/Animations/Idle.gr2") != nullptr &&
        granny->LoadAnimation("<CP>/Characters/Animations/Move.gr2") != nullptr) {
        if (GrannyModelTemplate* skier = granny->GetModelTemplate("skier")) {
            character = skier->InstantiateModel();
            character->SynchronizeAnimationTrackersWithModelTemplate();
            for (unsigned int i = 0; i < character->GetAnimationTrackerCount(); ++i) {
                AnimationTracker* tracker = character->GetAnimationTracker(i);
                tracker->SetLoopCount(0);
                tracker->SetWeight(tracker->GetName() != nullptr && String(tracker->GetName()) == "Idle" ? 0.25f : 1.0f);
                tracker->StartForward();
            }
            character->SetMatrix(Matrix4::CreateRotationY(1.2f) * Matrix4::CreateTranslation(-3.2f, -1.0f, -1.0f));
        }
    }
    // The avatar loads into its own scene; without the character set it stays empty and
    // draws nothing.
    avatar = new CharacterModel(CHARACTER_SNOWBOARDING, false, false);
    CustomizationOptions look;
    look.Reset("Showcase");
    avatar->LoadAssets(look);
    AnimateAvatar();
    avatarChanges = 0;
    if (granny->Load("<CP>/Models/SampleCrate.gr2", "<CP>/Models/Textures", 0) != nullptr) {
        if (GrannyModelTemplate* box = granny->GetModelTemplate("crate")) {
            crate = box->InstantiateModel();
            crate->SetMatrix(Matrix4::CreateRotationY(0.6f) * Matrix4::CreateTranslation(3.2f, -1.0f, -1.0f));
        }
    }
}

void ShowcaseState::ReleaseModels() {
    // Before the state switch unloads the scene they were made from.
    delete avatar;
    avatar = nullptr;
    delete character;
    character = nullptr;
    delete crate;
    crate = nullptr;
}

void ShowcaseState::RenderModels() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->SetActiveLight(0, &sun);
    DemoCube::SetCamera(Vector3(0.0f, 2.5f, -7.0f), Vector3(0.0f, 0.2f, 0.0f));
    for (GrannyModel* model : {character, crate}) {
        if (model != nullptr) {
            model->Render(nullptr);
        }
    }
    if (avatar != nullptr) {
        avatar->Render();
    }
    graphics->SetActiveLight(0, nullptr);
}

void ShowcaseState::ChangeAvatarLook() {
    ++avatarChanges;
    CustomizationOptions look = avatar->GetOptions();
    switch (avatarChanges % 6) {
        case 0: look.outfitColor = (look.outfitColor + 1) % SampleCharacterSet::COLOURS; break;
        case 1: look.hairColor = (look.hairColor + 3) % CustomizationOptions::HAIR_COLOR_COUNT; break;
        case 2: look.hairStyle = (look.hairStyle + 1) % SampleCharacterSet::HAIR_STYLES; break;
        case 3: look.skinColor = (look.skinColor + 1) % SampleCharacterSet::COLOURS; break;
        case 4: avatar->EnableHeadGear(!avatar->IsHeadGearVisible()); break;
        default: look.gender = 1 - look.gender; break;
    }
    const GrannyModel* before = avatar->GetBaseModel();
    avatar->UpdateAvatar(look);
    if (avatar->GetBaseModel() != before) {
        AnimateAvatar();
    }
}

void ShowcaseState::AnimateAvatar() {
    GrannyModel* base = avatar->GetBaseModel();
    GrannyScene* scene = avatar->GetScene();
    GrannyFile* file = base != nullptr ? scene->LoadAnimation("<CP>/Characters/Animations/Idle.gr2") : nullptr;
    if (file == nullptr) {
        return;
    }
    std::vector<GrannyAnimation*> animations;
    scene->GetAnimations(file, animations);
    for (GrannyAnimation* animation : animations) {
        AnimationTracker* tracker = base->AddAnimationTracker(animation);
        tracker->SetLoopCount(0);
        tracker->SetWeight(1.0f);
        tracker->StartForward();
    }
}

bool ShowcaseState::Render2d() {
    BaseState::Render2d();
    if (intro != nullptr) {
        BinkPlayer::Instance()->Render();
        return true;
    }
    const Look& look = GetLook();
    ::Render2d* const render2d = ::Render2d::Instance();
    render2d->Begin(true, true);
    // The motion-blur mask is clear in the middle and covers the edges: frost round the scene.
    render2d->RenderQuad(Align2d::fullscreenRect, textures[FROST_MASK], look.frost, nullptr, true);
    render2d->RenderQuad(Place(STRAP_RECT, Align2d::ANCHOR_TOP_LEFT), textures[STRAP_REMINDER],
                         Color::WHITE, nullptr, true);
    // The home-button sign pulses, as its icon does while the menu is unavailable.
    const float pulse = 0.6f + 0.4f * std::sin(time * 4.0f);
    render2d->RenderQuad(Place(HOME_SIGN_RECT, Align2d::ANCHOR_TOP_RIGHT),
                         textures[HOME_BUTTON_SIGN], Color(1.0f, 1.0f, 1.0f, pulse), nullptr, true);
    const FRect bannerRect = Place(BANNER_RECT, Align2d::ANCHOR_BOTTOM_CENTER);
    render2d->RenderQuad(bannerRect, textures[BANNER], Color::WHITE, nullptr, true);
    render2d->RenderBox(bannerRect, look.accent, false);
    RenderSwitchProgress();
    RenderTexts();
    RenderPointer();
    render2d->End();
    return true;
}

// The title, a greeting with a coloured word and the language's name in italics, centred. The
// texts are joined as they stand; none is ever a format.
void ShowcaseState::RenderTexts() const {
    TextDisplay* const display = TextDisplay::Instance();
    if (!display->HasFont("debug")) {
        return;
    }
    TextManager* const texts = TextManager::Instance();
    std::string text = "<center><scale 1.5>";
    text += texts->GetText(SampleTexts::SHOWCASE_TITLE, 0);
    text += "</scale><br>";
    text += texts->GetText(SampleTexts::SHOWCASE_GREETING, 0);
    text += "<br><gradient 255 255 255 160 200 255><i>";
    text += texts->GetText(SampleTexts::SHOWCASE_LANGUAGE, 0);
    text += "</i></gradient>";
    display->PushStyle();
    display->SetFont("debug");
    display->fontStyle.textColor[0] = Color::WHITE;
    display->fontStyle.textColor[1] = Color::WHITE;
    display->Draw(text.c_str(), Place(TEXT_RECT, Align2d::ANCHOR_TOP_CENTER));
    display->PopStyle();
}

// A bar filling up until the switch to the twin.
void ShowcaseState::RenderSwitchProgress() const {
    const Look& look = GetLook();
    ::Render2d* const render2d = ::Render2d::Instance();
    const FRect bar = Place(PROGRESS_RECT, Align2d::ANCHOR_BOTTOM_CENTER);
    const float progress = std::fmin(1.0f, float(updates) / float(SWITCH_AFTER_UPDATES));
    render2d->RenderQuad(bar, Color(0.0f, 0.0f, 0.0f, 0.4f));
    render2d->RenderQuad(FRect(bar.x, bar.y, bar.width * progress, bar.height), look.accent);
    render2d->RenderBox(bar, Color::WHITE, false);
}
