#include "Library/Main/HomeButtonDisabledElement.h"

#include "Console/sc/SC.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Input/wii/WiiInput.h"
#include "Library/Main/HomeButton.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Util/Color.h"
#include "Library/Util/SystemTime.h"

#include <cmath>

namespace {

constexpr float REMOTE_STEP = 1.0f / 60.0f;

}  // namespace

namespace {

constexpr const char* ICON_TEXTURE = "<CP>\\Menu\\Textures\\wii_homebutton_unavailable.tga";
constexpr float ICON_X = 45.0f;
constexpr float ICON_Y = 40.0f;
constexpr float WIDESCREEN_NARROWING = 1.3333334f;

}  // namespace

HomeButtonDisabledElement::~HomeButtonDisabledElement() {
    Exit();
}

void HomeButtonDisabledElement::Init() {
    Exit();
    texture = TextureManager::Instance()->Load(ICON_TEXTURE, 1, true, true);
    if (texture == nullptr) {
        return;
    }
    float width = static_cast<float>(texture->GetWidth());
    if (SCGetAspectRatio() == SC_ASPECT_RATIO_16x9) {
        width /= WIDESCREEN_NARROWING;
    }
    area = FRect(ICON_X, ICON_Y, width, static_cast<float>(texture->GetHeight()));
}

void HomeButtonDisabledElement::Exit() {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

void HomeButtonDisabledElement::Trigger(float now) {
    if (displayTime <= 0.0f) {
        displayTime = now;
    }
}

float HomeButtonDisabledElement::UpdateAlpha(float now) {
    if (displayTime <= 0.0f) {
        return 0.0f;
    }
    const float d = std::fabs(now - displayTime);
    if (d <= FADE_IN_TIME) {
        return d / FADE_IN_TIME;
    }
    if (d < HOLD_END_TIME) {
        return 1.0f;
    }
    if (d < HIDE_TIME) {
        return (HIDE_TIME - d) / FADE_IN_TIME;
    }
    displayTime = -1.0f;
    return 0.0f;
}

void HomeButtonDisabledElement::ReadRemotes(float now) {
    WiiInput* const input = WiiInput::Instance();
    // The draw thread reads the remotes itself while the main thread is busy loading. On the
    // main thread the frame's input step has read them already: a second read would take the
    // presses of this frame from the game that is about to see them.
    if (!IsMainThread()) {
        input->Update(REMOTE_STEP);
    }
    for (int channel = 0; channel < input->GetMaxControllers(); ++channel) {
        if ((input->GetButtonsTriggered(channel) & KPAD_BUTTON_HOME) != 0) {
            Trigger(now);
        }
    }
}

void HomeButtonDisabledElement::Render2d() {
    // Over the open home-button menu the sign would say the opposite of what is on screen.
    if (texture == nullptr || HomeButton::Instance()->IsShown()) {
        return;
    }
    const float now = SystemTime::Instance()->GetCurrentTick();
    ReadRemotes(now);
    const float alpha = UpdateAlpha(now);
    if (alpha <= 0.0f) {
        return;
    }
    Color color = Color::WHITE;
    color.alpha = alpha * fadeOpacity;
    ::Render2d::Instance()->RenderQuad(area, texture, color, nullptr, true);
}
