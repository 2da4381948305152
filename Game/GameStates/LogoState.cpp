/*
 * Sets up the start-up slide show: a legal screen chosen by the current language, then the
 * publisher, developer and intro videos. SlideShowState plays them and ends in NEXT_STATE, with
 * ShowIntro set to true. All slides share one target rect and centered alignment. Exit shows the
 * cursors again.
 */
#include "Game/GameStates/LogoState.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/CommonSettings.h"
#include "Library/Menu/Cursors.h"

namespace {

// The texture coordinates cover the full width and the top three quarters of the height.
const FRect SLIDE_UV(0.0f, 0.0f, 1.0f, 0.75f);
// Every slide is a 4:3 picture in the middle of the screen, kept at its shape.
const FRect SLIDE_TARGET(0.0f, 0.0f, 768.0f, 576.0f);

// Per-kind timings passed to SlideData: show, click-away and fade times.
struct SlideTimes {
    float showTime;
    float clickAwayTime;
    float fadeTime;
};

constexpr SlideTimes LEGAL_TIMES{2.0f, 0.2f, 0.3f};
// A video's show time is replaced by its length when it loads.
constexpr SlideTimes LOGO_TIMES{2.0f, 1.0f, 0.3f};
constexpr SlideTimes INTRO_TIMES{10.0f, 1.0f, 0.3f};

// Every slide uses the same texture coordinates and a black color.
SlideShowState::SlideData Slide(const String& path, const SlideTimes& times, bool isVideo) {
    return SlideShowState::SlideData(path, times.showTime, times.clickAwayTime, times.fadeTime, SLIDE_UV,
                                     Color::BLACK, isVideo);
}

}  // namespace

// The program creates the state by its class name.
static FactoryRegister<GameState, LogoState> logoStateRegistration(LogoState::CLASS_NAME);

LogoState::LogoState() : SlideShowState(NEXT_STATE, {}) {
    nextParams.push_back({"ShowIntro", "true"});
    const CommonSettings* const settings = CommonSettings::Instance();
    const String legal =
        String::Create(LEGAL_SCREEN_PATTERN, CommonSettings::GetLanguageString(settings->language));
    slides.push_back(Slide(legal, LEGAL_TIMES, false));
    slides.push_back(Slide(PUBLISHER_VIDEO, LOGO_TIMES, true));
    slides.push_back(Slide(DEVELOPER_VIDEO, LOGO_TIMES, true));
    slides.push_back(Slide(INTRO_VIDEO, INTRO_TIMES, true));
    // Set after creation, overriding whatever the SlideData constructor gave.
    for (SlideData& slide : slides) {
        slide.targetRect = SLIDE_TARGET;
        slide.topAlignment = Align2d::COORD_ALIGN_CENTER;
        slide.leftAlignment = Align2d::COORD_ALIGN_CENTER;
        slide.widthAlignment = Align2d::SIZE_FIXED_WITH_RATIO_INVERSE;
        slide.heightAlignment = Align2d::SIZE_FIXED_WITH_RATIO_INVERSE;
    }
}

LogoState::~LogoState() = default;

bool LogoState::Exit() {
    // Returns true whatever the base exit reports.
    SlideShowState::Exit();
    Cursors::Instance()->ShowCursors(true);
    return true;
}
