#pragma once
#include "Console/hbm/HBM.h"
#include "Console/hbm/HbmLayout.h"
#include "Console/os/OSFont.h"

#include <string>

namespace hbm {

// The menu's state and its layout: which button has the focus, what was chosen, where each
// remote points, how far the black-out has come, and the texts.
class HbmMenu {
public:
    struct Box {
        float centerX = 0.0f;
        float centerY = 0.0f;
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
        bool Contains(float x, float y) const;
    };
    struct Cursor {
        bool seen = false;
        float x = 0.0f;
        float y = 0.0f;
    };

    static constexpr float HALF_HEIGHT = 228.0f;
    static constexpr float HALF_WIDTH_4_3 = 304.0f;
    static constexpr float HALF_WIDTH_16_9 = 416.0f;
    // Frames of 1/60 s the black-out takes at a frame delta of 1.
    static constexpr float BLACK_OUT_FRAMES = 30.0f;
    // A text is squeezed where it would come closer than this to its box's sides.
    static constexpr float TEXT_MARGIN = 12.0f;
    // The layout's font is drawn a unit a texel, the title this much larger.
    static constexpr float TITLE_SCALE = 1.3f;

    static HbmMenu& Get();

    void Create(const HBMDataInfo& info);
    void Delete();
    void Open();
    void SetAdjust(bool wide) { adjust = wide; }
    HBMSelectBtnNum Calc(const HBMControllerData* controllers);
    void StartBlackOut() { blackingOut = open; }
    void SetLabels(const HBMLabels& labels);
    void SetFont(const OSFontHeader* newFont) { font = newFont; }
    const OSFontHeader* GetFont() const { return font; }
    // The look of the layout archive, when the set-up record named one that holds together.
    const HbmLayout& GetLayout() const { return layout; }
    // The last record handed over a layout archive that does not hold together.
    bool LayoutRefused() const { return layoutRefused; }

    bool IsOpen() const { return open; }
    HBMSelectBtnNum GetSelection() const { return selection; }
    int GetFocus() const { return focus; }
    float GetBlackOut() const { return blackOut; }
    const Cursor& GetCursor(int remote) const { return cursors[remote]; }
    // The button of a selection number, and its text.
    static Box ButtonBox(int button);
    const std::string& Label(int button) const;
    const std::string& Title() const { return title; }
    static Box TitleBox();
    float HalfWidth() const { return adjust ? HALF_WIDTH_16_9 : HALF_WIDTH_4_3; }

private:
    HbmMenu();

    void Choose(HBMSelectBtnNum button);
    // One remote's pointer and presses.
    void Read(int remote, const HBMKPadData& pad);

    HBMDataInfo info;
    bool created = false;
    bool open = false;
    bool adjust = false;
    bool blackingOut = false;
    float blackOut = 0.0f;
    int focus = HBM_SELECT_HOMEBTN;
    HBMSelectBtnNum selection = HBM_SELECT_NULL;
    Cursor cursors[HBM_CONTROLLERS];
    const OSFontHeader* font = nullptr;
    HbmLayout layout;
    bool layoutRefused = false;
    std::string title;
    std::string labels[HBM_SELECT_MAX];
};

}  // namespace hbm
