/*
 * Runs the credits screen. Init loads and shows the credits menu, counts the credit lines, hands
 * the menu to CreditLines and places the background and scroll pictures. Each Update advances the
 * clock, scrolls the text ring, cross-fades the backgrounds and scrolls the pictures, then leaves
 * for the main menu if a pad presses the leave action. The scrolling flag is shared: the text ring
 * clears it when a line wraps empty, and the pictures stop with it.
 */
#include "Game/GameStates/CreditsState.h"

#include "Library/Base/FactoryRegister.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Texture.h"
#include "Library/Input/InputController.h"
#include "Library/Main/MainProgram.h"
#include "Library/Menu/Cursors.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuImage.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Message/MessageServer.h"
#include "Library/Sound/MusicPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The next background fades in on top during the first quarter of each period.
constexpr int BACKGROUND_Z = -11;
constexpr int INCOMING_BACKGROUND_Z = -10;
constexpr float BACKGROUND_PERIODS = 0.25f;
// The scroll picture moved up against the others.
constexpr int RAISED_PICTURE = 14;
constexpr float RAISED_PICTURE_LIFT = 60.0f;
constexpr int CREDITS_NAME_SIZE = 32;

// Builds the item name from pattern and index, for example "Background2"; a null menu, or a
// missing or non-image item, gives null after a warning.
MenuImage* FindImage(const Menu* menu, const char* pattern, int index) {
    char name[CREDITS_NAME_SIZE];
    std::snprintf(name, sizeof(name), pattern, index);
    MenuImage* const image = menu != nullptr ? dynamic_cast<MenuImage*>(menu->GetItem(name)) : nullptr;
    if (image == nullptr) {
        Warning("CreditsState: the menu \"%s\" has no image \"%s\"\n", CreditsState::MENU_NAME, name);
    }
    return image;
}

// The non-negative remainder.
int Wrap(int value, int count) {
    // For example Wrap(-1, 4) is 3, where -1 % 4 alone is -1.
    const int remainder = value % count;
    return remainder < 0 ? remainder + count : remainder;
}

}  // namespace

// The program creates the state by its class name.
static FactoryRegister<GameState, CreditsState> creditsStateRegistration(CreditsState::CLASS_NAME);

CreditsState::~CreditsState() = default;

// Cursors are hidden before the base init, so they stay hidden even if it fails. FindImages must
// run before PlaceScrollImages, which reads scrollImages.
bool CreditsState::Init() {
    Cursors::Instance()->ShowAllCursors(false);
    if (!BaseState::Init()) {
        return false;
    }
    MenuManager* const menus = MenuManager::Instance();
    menus->LoadMenu(MENU_NAME, false);
    const int creditLines = CreditLines::CountCreditLines();
    wholeTime = static_cast<float>(creditLines);
    const Menu* const menu = menus->ShowMenu(MENU_NAME, 0, false);
    lines.Start(menu);
    FindImages(menu);
    PlaceScrollImages(creditLines);
    MusicPlayer::Instance()->GetChannel(MusicPlayer::CHANNEL_MUSIC)->Play(MUSIC, true);
    return true;
}

void CreditsState::FindImages(const Menu* menu) {
    for (int i = 0; i < BACKGROUNDS; ++i) {
        backgroundImages[i] = FindImage(menu, "Background%i", i);
    }
    for (int i = 0; i < SCROLL_IMAGES; ++i) {
        scrollImages[i] = FindImage(menu, "scrollImage%i", i);
    }
}

// The pictures are spread over the length of the credits below the screen, each at its
// texture's shape.
void CreditsState::PlaceScrollImages(int creditLines) {
    // Integer spacing per picture at 50 units per line: 100 lines give 5000 / 16 = 312 and half
    // 156, so picture k moves down by 576 + 156 + 312k; with no lines every picture moves down by
    // just 576.
    const int step = (creditLines * 50) / SCROLL_IMAGES;
    const int half = step / 2;
    for (int k = 0; k < SCROLL_IMAGES; ++k) {
        MenuImage* const image = scrollImages[k];
        if (image == nullptr) {
            continue;
        }
        // Added to the y the menu gave the picture, not assigned.
        image->rect.rect.y += CreditLines::SCREEN_HEIGHT + static_cast<float>(half + step * k);
        const Texture* const texture = image->GetTexture();
        if (texture != nullptr && texture->GetWidth() > 0) {
            image->rect.rect.height = image->rect.rect.width * static_cast<float>(texture->GetHeight()) /
                                      static_cast<float>(texture->GetWidth());
        }
    }
    if (scrollImages[RAISED_PICTURE] != nullptr) {
        // Assigned outright, replacing the spread position: the last slot raised by 60, which is
        // 5352 for 100 lines.
        scrollImages[RAISED_PICTURE]->rect.rect.y =
            CreditLines::SCREEN_HEIGHT + static_cast<float>(half + (SCROLL_IMAGES - 1) * step) - RAISED_PICTURE_LIFT;
    }
}

// The base exit runs before the menu closes, and its result is passed on.
bool CreditsState::Exit() {
    const bool done = BaseState::Exit();
    MenuManager::Instance()->CloseMenu(MENU_NAME, 0, false);
    return done;
}

bool CreditsState::Update(float deltaTime) {
    currentTime += deltaTime;
    ScrollTextLines(deltaTime);
    UpdateBackgrounds();
    ScrollImages(deltaTime);
    // Leaving returns before BaseState::Update runs for this frame.
    if (IsLeaveRequested()) {
        LeaveToMainMenu();
        return true;
    }
    return BaseState::Update(deltaTime);
}

// Once a line goes round empty, everything stops where it is.
void CreditsState::ScrollTextLines(float deltaTime) {
    for (int i = 0; i < TEXT_FIELDS; ++i) {
        // scrolling is never set back to true here, so one empty wrap stops the text for good;
        // later calls move nothing.
        if (lines.ScrollLine(i, scrolling ? CreditLines::SCROLL_SPEED * deltaTime : 0.0f) == CreditLines::WRAP_EMPTY) {
            scrolling = false;
        }
    }
}

// Four periods over the credits; without credit lines there is no period, and the first
// background stays.
void CreditsState::UpdateBackgrounds() {
    // Driven by currentTime alone; it is not gated by scrolling.
    const float period = wholeTime * BACKGROUND_PERIODS;
    // t counts periods: 100 lines give a 25 s period, and at 30 s t is 1.2, so background 1 is
    // shown and background 2 comes in at opacity 4 x 0.2 = 0.8.
    const float t = period > 0.0f ? currentTime / period : 0.0f;
    const float whole = std::floor(t);
    const int shown = Wrap(static_cast<int>(whole), BACKGROUNDS);
    // At a whole t, ceil equals floor, so only the shown background is visible; after background 3
    // the indices wrap to 0.
    const int incoming = Wrap(static_cast<int>(std::ceil(t)), BACKGROUNDS);
    for (int b = 0; b < BACKGROUNDS; ++b) {
        MenuImage* const image = backgroundImages[b];
        if (image == nullptr) {
            continue;
        }
        if (b == shown) {
            image->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
            image->SetOpacity(1.0f);
            image->zLayer = BACKGROUND_Z;
        } else if (b == incoming) {
            image->SetBoolState(MenuItem::STATE_VISIBLE, true, false);
            image->SetOpacity(std::clamp(4.0f * (t - whole), 0.0f, 1.0f));
            image->zLayer = INCOMING_BACKGROUND_Z;
        } else {
            image->SetBoolState(MenuItem::STATE_VISIBLE, false, false);
        }
    }
}

void CreditsState::ScrollImages(float deltaTime) {
    if (!scrolling) {
        return;
    }
    for (MenuImage* const image : scrollImages) {
        if (image != nullptr) {
            // Same speed as the text, so the pictures keep their place among the lines.
            image->rect.rect.y -= CreditLines::SCROLL_SPEED * deltaTime;
        }
    }
}

// The first pad that presses A decides; later pads are not looked at.
bool CreditsState::IsLeaveRequested() const {
    const InputController* const input = InputController::Instance();
    for (int pad = 0; pad < PADS; ++pad) {
        if (input->ReadInput(LEAVE_ACTION, pad) != 0.0f) {
            return true;
        }
    }
    return false;
}

void CreditsState::LeaveToMainMenu() {
    MainProgram::Instance()->Switch(NEXT_STATE, {});
}

bool CreditsState::Render() {
    return BaseState::Render();
}

bool CreditsState::Render2d() {
    return BaseState::Render2d();
}

bool CreditsState::OnMessage(int message, void* data) {
    // The id is looked up by name on each message; anything else goes to the base state.
    if (message == MessageServer::Instance()->GetMessageId("Back")) {
        LeaveToMainMenu();
        return true;
    }
    return BaseState::OnMessage(message, data);
}
