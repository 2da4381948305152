#include "Console/hbm/HbmMenu.h"

#include "Console/os/HostAllocScope.h"

#include <algorithm>
#include <new>

namespace hbm {

namespace {

constexpr const char* DEFAULT_TITLE = "HOME Menu";
constexpr const char* DEFAULT_LABELS[HBM_SELECT_MAX] = {"Back to the game", "Wii Menu", "Reset"};

constexpr float BUTTON_HALF_WIDTH = 170.0f;
constexpr float BUTTON_HALF_HEIGHT = 28.0f;
constexpr float BUTTON_TOP_Y = 60.0f;
constexpr float BUTTON_SPACING = 82.0f;
constexpr float TITLE_Y = 160.0f;

void Keep(std::string& kept, const char* text, const char* fallback) {
    kept = text != nullptr && text[0] != '\0' ? text : fallback;
}

}  // namespace

bool HbmMenu::Box::Contains(float x, float y) const {
    return x >= centerX - halfWidth && x <= centerX + halfWidth && y >= centerY - halfHeight &&
           y <= centerY + halfHeight;
}

HbmMenu& HbmMenu::Get() {
    // The library's own memory, never given back: the program may still close the menu while
    // the process's statics go.
    HostAllocScope hostMemory;
    alignas(HbmMenu) static unsigned char storage[sizeof(HbmMenu)];
    static HbmMenu* const menu = new (storage) HbmMenu();
    return *menu;
}

HbmMenu::HbmMenu() {
    SetLabels({});
}

void HbmMenu::SetLabels(const HBMLabels& texts) {
    HostAllocScope hostMemory;
    Keep(title, texts.title, DEFAULT_TITLE);
    Keep(labels[HBM_SELECT_HOMEBTN], texts.back, DEFAULT_LABELS[HBM_SELECT_HOMEBTN]);
    Keep(labels[HBM_SELECT_BTN1], texts.menu, DEFAULT_LABELS[HBM_SELECT_BTN1]);
    Keep(labels[HBM_SELECT_BTN2], texts.reset, DEFAULT_LABELS[HBM_SELECT_BTN2]);
}

const std::string& HbmMenu::Label(int button) const {
    return labels[std::clamp(button, 0, HBM_SELECT_MAX - 1)];
}

HbmMenu::Box HbmMenu::ButtonBox(int button) {
    return {0.0f, BUTTON_TOP_Y - BUTTON_SPACING * float(button), BUTTON_HALF_WIDTH, BUTTON_HALF_HEIGHT};
}

HbmMenu::Box HbmMenu::TitleBox() {
    return {0.0f, TITLE_Y, BUTTON_HALF_WIDTH, BUTTON_HALF_HEIGHT};
}

void HbmMenu::Create(const HBMDataInfo& newInfo) {
    info = newInfo;
    // Read afresh with every record: the program may have loaded other files since.
    // Without a buffer the file system has named the missing archive already.
    layoutRefused = !layout.Read(info.layoutBuf, info.layoutBufSize) && info.layoutBuf != nullptr;
    created = true;
    open = false;
    selection = HBM_SELECT_NULL;
}

void HbmMenu::Delete() {
    // The layout's page lies in the caller's buffer, which may go once the menu is deleted.
    layout.Clear();
    created = false;
    open = false;
    blackingOut = false;
}

void HbmMenu::Open() {
    if (!created) {
        return;
    }
    open = true;
    blackingOut = false;
    blackOut = 0.0f;
    focus = HBM_SELECT_HOMEBTN;
    selection = HBM_SELECT_NULL;
    // A new menu has seen no pointer yet: one resting where it was in the last menu points.
    for (Cursor& cursor : cursors) {
        cursor = Cursor{};
    }
}

void HbmMenu::Choose(HBMSelectBtnNum button) {
    selection = button;
    open = false;
    blackingOut = false;
}

void HbmMenu::Read(int remote, const HBMKPadData& pad) {
    const KPADStatus* const status = pad.kpad;
    if (status == nullptr) {
        return;
    }
    Cursor& cursor = cursors[remote];
    if (status->dpd_valid_fg > 0) {
        const float x = pad.pos.x * HalfWidth();
        const float y = -pad.pos.y * HALF_HEIGHT;
        // A pointer held still leaves the focus to the pad's up and down.
        const bool moved = !cursor.seen || x != cursor.x || y != cursor.y;
        cursor = {true, x, y};
        for (int button = 0; moved && button < HBM_SELECT_MAX; ++button) {
            if (ButtonBox(button).Contains(x, y)) {
                focus = button;
            }
        }
    }
    if ((status->trig & KPAD_BUTTON_UP) != 0) {
        focus = std::max(focus - 1, 0);
    }
    if ((status->trig & KPAD_BUTTON_DOWN) != 0) {
        focus = std::min(focus + 1, HBM_SELECT_MAX - 1);
    }
    if ((status->trig & KPAD_BUTTON_HOME) != 0) {
        Choose(HBM_SELECT_HOMEBTN);
    } else if ((status->trig & KPAD_BUTTON_A) != 0) {
        Choose(HBMSelectBtnNum(focus));
    }
}

HBMSelectBtnNum HbmMenu::Calc(const HBMControllerData* controllers) {
    if (!open) {
        return HBM_SELECT_NULL;
    }
    if (blackingOut) {
        const float step = info.frameDelta > 0.0f ? info.frameDelta : 1.0f;
        blackOut = std::min(1.0f, blackOut + step / BLACK_OUT_FRAMES);
        if (blackOut >= 1.0f) {
            Choose(HBM_SELECT_BTN2);
            return selection;
        }
        return HBM_SELECT_NULL;
    }
    for (int remote = 0; controllers != nullptr && remote < HBM_CONTROLLERS && open; ++remote) {
        Read(remote, controllers->wiiCon[remote]);
    }
    return open ? HBM_SELECT_NULL : selection;
}

}  // namespace hbm
