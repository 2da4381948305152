/*
 * Runs the slide list as a timed sequence: LoadNext opens the slide at slideIndex (a texture, or a
 * video with the region's suffix), advances the index and sets showTime to the slide's length plus
 * both fades. Update counts showTime down through fade-in, hold and fade-out, spends BLACK_FRAMES
 * covered frames, then loads the next slide or switches to the follow state when none is left.
 * Render2d draws the slide and over it a full-screen quad of the fade colour whose opacity is 1 -
 * alpha. The current slide is slideIndex - 1, so GetSlideData is only valid once a slide has
 * loaded.
 */
#include "Game/GameStates/SlideShowState.h"

#include "Game/Bink/BinkHandle.h"
#include "Game/Bink/BinkPlayer.h"
#include "Library/CommonSettings.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Input/InputController.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Cursors.h"
#include "Library/Platform/FatalErrorScreen.h"

#include <algorithm>

namespace {

constexpr int SKIP_PAD = 0;
// The frame the slides are laid out in.
const FRect SLIDE_FRAME(0.0f, 0.0f, 1024.0f, 576.0f);

bool IsFatalErrorShown() {
    // While the fatal error screen is up, the video player is neither updated nor asked to render.
    return FatalErrorScreen::Instance()->wasError.load();
}

}  // namespace

SlideShowState::SlideData::SlideData(String texturePath, float showTime, float clickAwayTime, float fadeTime,
                                     FRect uv, Color fadeColor, bool isVideo)
    : texturePath(texturePath),
      showTime(showTime),
      clickAwayTime(clickAwayTime),
      fadeTime(fadeTime),
      uv(uv),
      fadeColor(fadeColor),
      isVideo(isVideo) {}

SlideShowState::SlideShowState(String nextState, const std::vector<ParamEntry>& params)
    : followState(nextState), nextParams(params) {}

SlideShowState::~SlideShowState() {
    // Only the texture is dropped here; an open video is released by Exit or by the next LoadNext.
    if (currentTexture != nullptr) {
        currentTexture->RemoveReference();
        currentTexture = nullptr;
    }
}

bool SlideShowState::Init() {
    BaseState::Init();
    Cursors::Instance()->ShowCursors(false);
    LoadNext();
    GraphicsManager::Instance()->SetClearFlags(true, true);
    return true;
}

bool SlideShowState::Exit() {
    ReleaseVideo();
    BaseState::Exit();
    // Swapping with an empty vector frees the storage, not only the elements.
    std::vector<SlideData>().swap(slides);
    return true;
}

void SlideShowState::OnLoadSlide(int) {}

void SlideShowState::ReleaseVideo() {
    if (currentVideo != nullptr) {
        BinkPlayer::Instance()->ReleaseBinkFile(currentVideo);
        currentVideo = nullptr;
    }
}

bool SlideShowState::LoadNext() {
    // Past the last slide nothing changes and the caller moves on to the follow state.
    if (slideIndex >= static_cast<int>(slides.size())) {
        return false;
    }
    // The hook runs before the slide is read, so a change it makes to that slide is used.
    OnLoadSlide(slideIndex);
    SlideData& slide = slides[static_cast<size_t>(slideIndex)];
    // The overlay takes the new slide's colour while alpha is still 0, so the switch is hidden.
    fadeColor = slide.fadeColor;
    // The previous slide's texture and video are dropped before the new one is opened.
    if (currentTexture != nullptr) {
        currentTexture->RemoveReference();
        currentTexture = nullptr;
    }
    ReleaseVideo();
    if (slide.isVideo) {
        const String path = BuildVideoPath(slide.texturePath);
        BinkPlayer* const player = BinkPlayer::Instance();
        currentVideo = player->OpenBinkFile(path.c_str());
        // A video that did not open has no length: its slide only fades through.
        slide.showTime = 0.0f;
        if (currentVideo != nullptr) {
            const float frameRate = currentVideo->GetFrameRate();
            // For example 300 frames at 30 frames per second give 10 s; a zero frame rate gives 0.
            slide.showTime = frameRate > 0.0f ? currentVideo->GetNumFrames() / frameRate : 0.0f;
            player->SetVolume(1.0f);
        }
    } else {
        currentTexture = TextureManager::Instance()->Load(slide.texturePath.c_str(), 1, true, true);
    }
    ++slideIndex;
    // A 10 s slide with 1 s fades starts with showTime 12.
    showTime = GetTotalShowTime();
    return true;
}

const SlideShowState::SlideData& SlideShowState::GetSlideData() const {
    return slides[static_cast<size_t>(slideIndex - 1)];
}

float SlideShowState::GetTotalShowTime() const {
    if (slideIndex <= 0 || slideIndex > static_cast<int>(slides.size())) {
        return 0.0f;
    }
    const SlideData& slide = GetSlideData();
    return slide.showTime + 2.0f * slide.fadeTime;
}

bool SlideShowState::IsCurrentSlideVideo() const {
    return slideIndex > 0 && slideIndex <= static_cast<int>(slides.size()) && GetSlideData().isVideo;
}

String SlideShowState::BuildVideoPath(const String& name) {
    const Region region = CommonSettings::Instance()->region;
    const bool pal = region == REGION_EUROPA || region == REGION_UNITED_KINGDOM;
    return String::Create("%s%s.bik", name.c_str(), pal ? "_PAL" : "_NTSC");
}

bool SlideShowState::Update(float deltaTime) {
    if (!BaseState::Update(deltaTime)) {
        return false;
    }
    // Not an else: when the fade reaches 0 in this frame, the between-slides count starts in the
    // same frame.
    if (showTime != 0.0f) {
        UpdateFade(deltaTime);
    }
    if (showTime == 0.0f) {
        UpdateBetweenSlides();
    }
    // Checked after a possible LoadNext, so a freshly opened video is updated in its first frame.
    if (IsCurrentSlideVideo()) {
        UpdateVideo(deltaTime);
    }
    return true;
}

void SlideShowState::UpdateFade(float deltaTime) {
    const float total = GetTotalShowTime();
    const SlideData& slide = GetSlideData();
    const float fade = slide.fadeTime;
    // Clamped at 0 so the zero test in Update ends the slide exactly.
    showTime = std::max(showTime - deltaTime, 0.0f);
    // With total 12 and fade 1: above 11 is the fade-in (alpha rises from 0 to 1), 11 down to 1
    // the hold, below 1 the fade-out.
    if (showTime > total - fade) {
        alpha = (total - showTime) / fade;
    } else if (showTime > fade) {
        alpha = 1.0f;
        // With clickAwayTime 2 the skip is taken below 9, that is 2 s after the fade-in ended; a
        // skip sets showTime to the fade so the fade-out starts at once.
        const bool skippable = showTime < total - slide.clickAwayTime - fade;
        if (skippable && InputController::Instance()->ReadInput(SKIP_ACTION, SKIP_PAD) != 0.0f) {
            showTime = fade;
        }
    } else {
        alpha = fade > 0.0f ? showTime / fade : 0.0f;
        if (currentVideo != nullptr) {
            // The video's sound fades out with the picture.
            BinkPlayer::Instance()->SetVolume(alpha);
        }
    }
}

// Two whole frames covered, the next slide on the third; after the last, the follow state.
void SlideShowState::UpdateBetweenSlides() {
    // alpha 0 makes the overlay fully opaque while the screen is covered.
    alpha = 0.0f;
    if (blackFrames < BLACK_FRAMES) {
        ++blackFrames;
        return;
    }
    blackFrames = 0;
    if (!LoadNext()) {
        // The follow state gets the parameters given to this state's constructor.
        MainProgram::Instance()->Switch(followState.c_str(), nextParams);
    }
}

// A slide whose video did not open asks the player nothing.
void SlideShowState::UpdateVideo(float deltaTime) {
    if (currentVideo == nullptr || IsFatalErrorShown()) {
        return;
    }
    BinkPlayer* const player = BinkPlayer::Instance();
    player->Update(deltaTime);
    if (currentVideo->IsDamaged()) {
        // On as though the file were missing: the slide fades out from here, not after the
        // length a damaged header claims.
        ReleaseVideo();
        // min keeps a remaining time that is already shorter than the fade.
        showTime = std::min(showTime, GetSlideData().fadeTime);
        return;
    }
    // The last frame stays until the slide has faded out.
    if (currentVideo->HasEnded()) {
        player->Pause(true);
    }
}

bool SlideShowState::Render() {
    return BaseState::Render();
}

bool SlideShowState::Render2d() {
    ::Render2d* const render2d = ::Render2d::Instance();
    Color overlay = fadeColor;
    // alpha 0.25 gives an overlay at 0.75 opacity.
    overlay.alpha = 1.0f - alpha;
    if (slideIndex > 0 && slideIndex <= static_cast<int>(slides.size())) {
        const SlideData& slide = GetSlideData();
        if (slide.isVideo) {
            BinkPlayer* const player = BinkPlayer::Instance();
            if (!IsFatalErrorShown()) {
                player->Render();
            }
            // Black stands in whenever the player has drawn nothing this frame, such as with no
            // open video or while the fatal error screen is up.
            if (!player->HasRendered()) {
                render2d->RenderQuad(Align2d::fullscreenRect, Color::BLACK);
            }
        } else {
            const FRect rect =
                ConvertForRender(slide.targetRect, slide.leftAlignment, slide.topAlignment, slide.widthAlignment,
                                 slide.heightAlignment, SLIDE_FRAME, true);
            // The fade colour fills the screen around the picture.
            render2d->RenderQuad(Align2d::fullscreenRect, slide.fadeColor);
            render2d->RenderQuad(rect, currentTexture, Color::WHITE, slide.uv, true);
        }
    }
    render2d->RenderQuad(Align2d::fullscreenRect, overlay);
    return true;
}

FRect SlideShowState::ConvertForRender(const FRect& rect, Align2d::CoordAlign leftAlign, Align2d::CoordAlign topAlign,
                                       Align2d::SizeAlign widthAlign, Align2d::SizeAlign heightAlign,
                                       const FRect& fullScreenRect, bool correctRatio) {
    // Align2d's reference and current sizes are saved as whole numbers, because the conversion
    // below changes them globally and they are set back afterwards.
    const Vector2 savedReference(static_cast<float>(static_cast<int>(Align2d::referenceSize.x)),
                                 static_cast<float>(static_cast<int>(Align2d::referenceSize.y)));
    const Vector2 savedCurrent(static_cast<float>(static_cast<int>(Align2d::currentSize.x)),
                               static_cast<float>(static_cast<int>(Align2d::currentSize.y)));
    const Vector2 framebuffer = Align2d::framebufferSize;
    const Vector2 window = Align2d::windowSize;
    // The frame's place and size on the screen in fullscreen alignment.
    const FRect frame = Align2d::ConvertRect(fullScreenRect, Align2d::COORD_ALIGN_FULLSCREEN,
                                             Align2d::COORD_ALIGN_FULLSCREEN, Align2d::SIZE_ALIGN_FULLSCREEN,
                                             Align2d::SIZE_ALIGN_FULLSCREEN);
    // For this one conversion the reference screen is the frame itself, so rect's units are the
    // frame's units.
    Align2d::SetReferenceScreen(fullScreenRect.width, fullScreenRect.height, frame.width, frame.height, framebuffer,
                                window);
    FRect result = Align2d::ConvertRect(rect, leftAlign, topAlign, widthAlign, heightAlign);
    Align2d::SetReferenceScreen(savedReference.x, savedReference.y, savedCurrent.x, savedCurrent.y, framebuffer,
                                window);
    // The conversion was relative to the frame, so the frame's origin is added to place it on the
    // screen.
    result.x += frame.x;
    result.y += frame.y;
    return correctRatio ? Align2d::CorrectRatio(result) : result;
}
