#pragma once
#include "Game/BaseState.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

#include <vector>

class BinkHandle;
class Texture;

// A list of slides, still pictures or videos, shown one after the other, each faded in from
// and out to its colour, then a switch to the follow state. A slide can be skipped once its
// click-away time after the fade-in has passed; between two slides the screen stays covered
// for two frames before the next slide loads. Derived states give the slides and the name.
class SlideShowState : public BaseState {
public:
    // The skip action of the game's input mapper.
    static constexpr int SKIP_ACTION = 118;
    // Frames spent fully covered before the next slide is loaded.
    static constexpr int BLACK_FRAMES = 2;

    struct SlideData {
        // Still slides: the texture file; video slides: the base name, without the region
        // suffix and the extension.
        SlideData(String texturePath, float showTime, float clickAwayTime, float fadeTime, FRect uv,
                  Color fadeColor, bool isVideo);

        String texturePath;
        // Seconds at full visibility; a video slide's is replaced by the video's length when
        // the slide loads.
        float showTime;
        // Seconds after the fade-in during which the skip action is ignored.
        float clickAwayTime;
        // Seconds of the fade-in and of the fade-out each.
        float fadeTime;
        FRect uv;
        // Where a still slide goes, in the units of the slide's reference frame.
        FRect targetRect{0.0f, 0.0f, 1024.0f, 768.0f};
        Color fadeColor;
        Align2d::CoordAlign topAlignment = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
        Align2d::CoordAlign leftAlignment = Align2d::COORD_ALIGN_TOPLEFT_SCALE;
        Align2d::SizeAlign widthAlignment = Align2d::SIZE_SCALE_UNIFORM;
        Align2d::SizeAlign heightAlignment = Align2d::SIZE_SCALE_UNIFORM;
        bool isVideo;
    };

    SlideShowState(String nextState, const std::vector<ParamEntry>& params);
    ~SlideShowState() override;
    SlideShowState(const SlideShowState&) = delete;
    SlideShowState& operator=(const SlideShowState&) = delete;

    // Hides the pointers and loads the first slide.
    bool Init() override;
    // Releases an open video and frees the slides.
    bool Exit() override;
    bool Update(float deltaTime) override;
    bool Render() override;
    bool Render2d() override;

    // Called just before slide index is loaded.
    virtual void OnLoadSlide(int index);

    // The next slide: false when none is left.
    bool LoadNext();
    // The current slide's time at full visibility plus both fades.
    float GetTotalShowTime() const;
    // The current slide.
    const SlideData& GetSlideData() const;
    // The name with the region's suffix ("_PAL" in Europe and the United Kingdom, else
    // "_NTSC") and ".bik".
    static String BuildVideoPath(const String& name);
    // Places a rectangle given in the units of the reference frame fullScreenRect.
    static FRect ConvertForRender(const FRect& rect, Align2d::CoordAlign leftAlign, Align2d::CoordAlign topAlign,
                                  Align2d::SizeAlign widthAlign, Align2d::SizeAlign heightAlign,
                                  const FRect& fullScreenRect, bool correctRatio);

    float GetShowTime() const { return showTime; }
    float GetAlpha() const { return alpha; }
    int GetSlideIndex() const { return slideIndex; }
    const Texture* GetCurrentTexture() const { return currentTexture; }
    const BinkHandle* GetCurrentVideo() const { return currentVideo; }
    const std::vector<SlideData>& GetSlides() const { return slides; }
    const String& GetFollowState() const { return followState; }
    const std::vector<ParamEntry>& GetNextParams() const { return nextParams; }

protected:
    void ReleaseVideo();
    bool IsCurrentSlideVideo() const;
    void UpdateFade(float deltaTime);
    void UpdateBetweenSlides();
    void UpdateVideo(float deltaTime);

    // Seconds left of the current slide, fades included; 0 between two slides.
    float showTime = 0.0f;
    // The next slide to load; the current one is slideIndex - 1.
    int slideIndex = 0;
    String followState;
    std::vector<ParamEntry> nextParams;
    // Owned reference.
    Texture* currentTexture = nullptr;
    BinkHandle* currentVideo = nullptr;
    // Visibility of the current slide.
    float alpha = 0.0f;
    int blackFrames = 0;
    Color fadeColor = Color::BLACK;
    std::vector<SlideData> slides;
};
