/*
 * Runs a five-part slider item. Serialize loads the settings and pulls the kept values inside new
 * bounds without notifying anyone. Pointer presses, drags and the "menu left"/"menu right"
 * messages change currentValue, and each of those changes goes through OnValueChanged, which
 * quantises the value and sends the event. DoUpdate moves displayValue toward currentValue at a
 * rate proportional to the range and lays the parts out again from displayValue, so the drawn
 * handle trails the value. DoRender recomputes each part's texture columns every frame and draws
 * the parts shown inside the slider's own transform.
 */
#include "Library/Menu/MenuSlider.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/Texture.h"
#include "Library/Input/InputController.h"
#include "Library/Math/Math.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuTexture.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Message/MessageServer.h"
#include "Library/Serialization/Serializer.h"

#include <cmath>

namespace {

// The keys of the parts' texture columns and colours, in the order of MenuSlider::Items.
constexpr const char* START_KEYS[] = {"BackgroundEmptyStart", "BackgroundFullStart", "ButtonLeftStart",
                                      "ButtonRightStart", "HandleStart"};
constexpr const char* WIDTH_KEYS[] = {"BackgroundEmptyWidth", "BackgroundFullWidth", "ButtonLeftWidth",
                                      "ButtonRightWidth", "HandleWidth"};
constexpr const char* COLOR_KEYS[] = {"BackgroundEmpty", "BackgroundFull", "ButtonLeft", "ButtonRight", "Handle"};

// Texel columns of any texture the console loads.
constexpr int MAX_TEXELS = 65536;
// The slider reads the first remote's buttons.
constexpr int REMOTE = 0;

// Looks the id up by name on every call.
bool IsMessage(int message, const char* name) {
    return message == MessageServer::Instance()->GetMessageId(name);
}

// Callers treat any reading above 0 as active.
float Action(int action) {
    return InputController::Instance()->ReadInput(action, REMOTE);
}

}  // namespace

// White, opaque colours leave the parts untinted until a file sets them; the slider starts
// selectable and interactive.
MenuSlider::MenuSlider()
    : textureName("<CP>\\Menu\\<TP>\\slider.tga"), textureNameHigh("<CP>\\Menu\\<TP>\\sliderH.tga") {
    for (Color& color : colors) {
        color = Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
    boolStates[STATE_SELECTABLE] = true;
    boolStates[STATE_INTERACTIVE] = true;
}

MenuSlider::~MenuSlider() {
    DropTextures();
}

void MenuSlider::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    serializer->Update("ShowHandle", &showHandle);
    serializer->Update("ShowLeftButton", &showLeftButton);
    serializer->Update("ShowRightButton", &showRightButton);
    serializer->Update("ShowEmptyBar", &showEmptyBar);
    serializer->Update("ShowFullBar", &showFullBar);
    serializer->Update("RenderFullBarSegment", &renderFullBarSegmented);
    // Button and handle widths are kept between 0 and the menus' largest coordinate.
    const int maxWidth = static_cast<int>(MenuKeys::MAX_COORDINATE);
    MenuKeys::Update(serializer, "ButtonWidth", &buttonWidth, 0, maxWidth);
    MenuKeys::Update(serializer, "HandleWidth", &handleWidth, 0, maxWidth);
    MenuKeys::Update(serializer, "MinValue", &minValue);
    MenuKeys::Update(serializer, "MaxValue", &maxValue);
    MenuKeys::Update(serializer, "ClickInterval", &clickInterval);
    MenuKeys::Update(serializer, "SlideInterval", &slideInterval);
    serializer->Update("BilinearFiltering", &bilinearFiltering);
    MenuKeys::Update(serializer, "DisplayChangeSpeed", &displayChangeSpeed);
    // An empty event string means OnValueChanged sends nothing.
    MenuKeys::Update(serializer, "OnValueChanged", valueChangedEvent);

    serializer->Section("Texture", "Texture");
    serializer->Hint("filename", "");
    MenuKeys::Update(serializer, "ItemsTexture", textureName);
    serializer->Hint("filename", "");
    MenuKeys::Update(serializer, "ItemsHighlightTexture", textureNameHigh);
    // Key i belongs to part i, so the key tables and the Items values must stay in the same order.
    for (int i = 0; i < ITEM_COUNT; ++i) {
        MenuKeys::Update(serializer, START_KEYS[i], &textureStart[i], 0, MAX_TEXELS);
        MenuKeys::Update(serializer, WIDTH_KEYS[i], &textureWidth[i], 0, MAX_TEXELS);
    }
    serializer->SectionEnd();

    serializer->Section("Colors", "Colors");
    for (int i = 0; i < ITEM_COUNT; ++i) {
        MenuKeys::Update(serializer, COLOR_KEYS[i], &colors[i]);
    }
    serializer->SectionEnd();

    // The base item is written inside the slider's own section, before that section is closed.
    MenuItem::Serialize(serializer, MenuItem::CLASS_NAME);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        // New bounds hold the value as well; loading a screen changes no setting, so nothing is
        // sent.
        currentValue = Math::Clamp(currentValue, minValue, maxValue);
        displayValue = Math::Clamp(displayValue, minValue, maxValue);
    }
}

// Both messages use SetValue without immediately, so the handle glides to the new value.
bool MenuSlider::OnMessage(int message, void* data) {
    if (IsMessage(message, "menu left")) {
        SetValue(currentValue - clickInterval, false);
        return true;
    }
    if (IsMessage(message, "menu right")) {
        SetValue(currentValue + clickInterval, false);
        return true;
    }
    return MenuItem::OnMessage(message, data);
}

void MenuSlider::DropTextures() {
    MenuTexture::Drop(texture);
    MenuTexture::Drop(textureHigh);
}

// The old textures are dropped first, so loading again does not keep the previous ones.
void MenuSlider::LoadAssets() {
    DropTextures();
    texture = MenuTexture::Load(textureName);
    textureHigh = MenuTexture::Load(textureNameHigh);
    MenuItem::LoadAssets();
}

void MenuSlider::UnloadAssets() {
    MenuItem::UnloadAssets();
    DropTextures();
}

// ---- the value ----

float MenuSlider::Fraction(float v) const {
    return Math::Stretch(v, minValue, maxValue, 0.0f, 1.0f);
}

// With bounds 0..100 and a step of 10, 34 gives 3.4 steps, which rounds to 3, so the result is 30.
float MenuSlider::Quantise(float v) const {
    const float clamped = Math::Clamp(v, minValue, maxValue);
    // Without a positive step every value is a multiple.
    if (slideInterval <= Math::FLOAT_EPSILON) {
        return clamped;
    }
    // With bounds 0..98 and a step of 10, 99 is clamped to 98, which is 9.8 steps; that rounds to
    // 10, giving 100, and the clamp brings it back to 98.
    const float steps = Math::Round((clamped - minValue) / slideInterval, 0);
    // The step rounded up past a top that is no multiple stops at the top.
    return Math::Clamp(minValue + steps * slideInterval, minValue, maxValue);
}

// Quantising happens in OnValueChanged, before the display copy, so the jump lands on the kept
// value. The event is sent even if the value is unchanged.
void MenuSlider::SetValue(float value, bool immediately) {
    currentValue = value;
    OnValueChanged();
    // The handle jumps to the value as kept, never to one outside the bounds.
    if (immediately) {
        displayValue = currentValue;
    }
}

void MenuSlider::OnValueChanged() {
    currentValue = Quantise(currentValue);
    if (!valueChangedEvent.IsEmpty()) {
        Menu::NotifyListeners(this, valueChangedEvent.c_str(), nullptr);
    }
}

// With speed 1, a range of 100 and a frame of 0.016 s, the handle moves 1.6 per frame, so it
// crosses the whole range in one second whatever the range is.
void MenuSlider::DoUpdate(MenuTraversalState* state) {
    if (displayValue == currentValue) {
        return;
    }
    const float step = displayChangeSpeed * (maxValue - minValue) * state->deltaTime;
    // A speed or range of nothing would never arrive: the handle jumps instead.
    if (!(step > 0.0f)) {
        displayValue = currentValue;
    } else if (displayValue < currentValue) {
        // The clamp's upper bound is the target itself, so a large step stops on the value instead
        // of overshooting it.
        displayValue = Math::Clamp(displayValue + step, minValue, currentValue);
    } else {
        displayValue = Math::Clamp(displayValue - step, currentValue, maxValue);
    }
    // The handle has moved, so the parts are laid out again.
    UpdateAlignedRect(state);
}

// ---- layout ----

void MenuSlider::UpdateAlignedRect(MenuTraversalState* state) {
    MenuItem::UpdateAlignedRect(state);
    LayoutItems();
}

// With both buttons shown, x 0, width 200, both widths 16 and a fraction of 0.3, the track is 168
// and the handle x is 16 + 152 × 0.3 = 61.6. The full bar then runs from 16 with width 45.6, and
// the empty bar runs from 77.6 up to the right button at 184. All rectangles are in the same
// coordinates as the aligned rectangle.
void MenuSlider::LayoutItems() {
    const FRect& a = alignedRect.rect;
    const float bw = static_cast<float>(buttonWidth);
    const float hw = static_cast<float>(handleWidth);
    FRect& left = itemRects[ITEM_BTN_LEFT].rect;
    FRect& right = itemRects[ITEM_BTN_RIGHT].rect;
    FRect& handle = itemRects[ITEM_HANDLE].rect;
    FRect& full = itemRects[ITEM_BACK_FULL].rect;
    FRect& empty = itemRects[ITEM_BACK_EMPTY].rect;
    left = FRect(a.x, a.y, bw, a.height);
    right = FRect(a.x + a.width - bw, a.y, bw, a.height);
    const float track = a.width - 2.0f * bw + (showLeftButton ? 0.0f : bw) + (showRightButton ? 0.0f : bw);
    const float hx = a.x + bw + (track - hw) * Fraction(displayValue) - (showLeftButton ? 0.0f : bw);
    handle = FRect(hx, a.y, hw, a.height);
    full = FRect(a.x + bw, a.y, hx - (a.x + bw), a.height);
    empty = FRect(hx + hw, a.y, right.x - hx - hw, a.height);
    if (!showLeftButton) {
        full.x = a.x;
        empty.x -= bw;
        empty.width += bw;
    }
    if (!showRightButton) {
        full.width += bw;
        empty.width += bw;
    }
    // Every layout resets each part's angle to 0.
    for (MenuRect& item : itemRects) {
        item.angle = 0.0f;
    }
}

// For a texture 256 texels wide, a part starting at 64 and 32 wide gets u from 0.25 to 0.375.
// Every part spans the full height in v. Corners 0 and 1 run along the top from u0 to u1, and
// corners 2 and 3 come back along the bottom. Without a texture the previous coordinates are left
// as they were.
void MenuSlider::UpdateItemUv(Items item) {
    if (texture == nullptr) {
        return;
    }
    const float width = static_cast<float>(texture->GetWidth());
    float u0 = 0.0f;
    float u1 = 1.0f;
    // A texture without columns shows whole rather than at coordinates divided by zero.
    if (width > Math::FLOAT_EPSILON) {
        u0 = static_cast<float>(textureStart[item]) / width;
        u1 = u0 + static_cast<float>(textureWidth[item]) / width;
    }
    Vector2* const uvs = itemUvs[item];
    uvs[0] = Vector2(u0, 0.0f);
    uvs[1] = Vector2(u1, 0.0f);
    uvs[2] = Vector2(u1, 1.0f);
    uvs[3] = Vector2(u0, 1.0f);
}

// ---- drawing ----

void MenuSlider::DoRender(MenuTraversalState* state) {
    // Recomputing the coordinates every frame also undoes the cut that the segmented full bar made
    // last frame.
    for (int i = 0; i < ITEM_COUNT; ++i) {
        UpdateItemUv(static_cast<Items>(i));
    }
    RenderStatesBuffer states;
    SetFilteringRenderStates(bilinearFiltering, &states);
    GraphicsManager::Instance()->FlushRenderStates();
    // Parts are transformed relative to this rectangle, so RenderItem subtracts its origin from
    // each part.
    state->menuRectStack.Push(alignedRect);
    if (showFullBar) {
        if (renderFullBarSegmented && texture != nullptr && texture->GetWidth() > 0) {
            // Cut at the value instead of stretched over the bar.
            const float width = static_cast<float>(texture->GetWidth());
            // For a bar 128 texels wide starting at column 0 of a 256-texel texture, with a
            // fraction of 0.3, the right edge moves to u 0.15. The bar then shows only its first
            // 38.4 texels.
            const float u = itemUvs[ITEM_BACK_FULL][0].x +
                            Fraction(displayValue) * static_cast<float>(textureWidth[ITEM_BACK_FULL]) / width;
            itemUvs[ITEM_BACK_FULL][1].x = u;
            itemUvs[ITEM_BACK_FULL][2].x = u;
        }
        RenderItem(ITEM_BACK_FULL, state, texture);
    }
    if (showEmptyBar) {
        RenderItem(ITEM_BACK_EMPTY, state, texture);
    }
    // Without a highlight texture, highlighted parts use the normal one.
    Texture* const high = textureHigh != nullptr ? textureHigh : texture;
    if (showLeftButton) {
        RenderItem(ITEM_BTN_LEFT, state, buttonLeftHigh ? high : texture);
    }
    if (showRightButton) {
        RenderItem(ITEM_BTN_RIGHT, state, buttonRightHigh ? high : texture);
    }
    if (showHandle) {
        // The handle is also drawn highlighted whenever the slider is selected.
        RenderItem(ITEM_HANDLE, state, handleHigh || boolStates[STATE_SELECTED] ? high : texture);
    }
    state->menuRectStack.Pop();
    states.Reset();
}

void MenuSlider::RenderItem(Items item, MenuTraversalState* state, Texture* partTexture) {
    if (partTexture == nullptr) {
        return;
    }
    const FRect& a = alignedRect.rect;
    const FRect& r = itemRects[item].rect;
    Vector2 corners[4];
    state->menuRectStack.Transform(FRect(r.x - a.x, r.y - a.y, r.width, r.height), corners);
    Align2d::CorrectRatio(corners, 4);
    // A selected slider tints every part additively; each of the four corners gets the same
    // colour.
    const Color color = boolStates[STATE_SELECTED] ? state->TintAdditive(colors[item]) : colors[item];
    const Color corners4[4] = {color, color, color, color};
    Render2d::Instance()->RenderQuad(corners, partTexture, corners4, itemUvs[item], bilinearFiltering, nullptr);
}

// ---- input ----

bool MenuSlider::IsInputInside(Items item, MenuTraversalState* state) const {
    const Vector2 p = state->GetLastInput();
    const FRect& a = alignedRect.rect;
    const FRect& r = itemRects[item].rect;
    const float x = r.x - a.x;
    const float y = r.y - a.y;
    // A point on the edge counts as inside.
    return x <= p.x && p.x <= x + r.width && y <= p.y && p.y <= y + r.height;
}

void MenuSlider::HandleInputEvents(MenuTraversalState* state) {
    MenuItem::HandleInputEvents(state);
    if (inputInsideLastUpdate) {
        HandlePointer(state);
    } else {
        buttonLeftHigh = false;
        buttonRightHigh = false;
        handleHigh = false;
    }
    // The press that starts a drag is reported only in its own frame; the drag lasts while
    // the button is held.
    if (Action(ACTION_HELD) <= 0.0f) {
        isSlidingHandle = false;
    }
    if (isSlidingHandle) {
        Drag(state);
    }
}

// Hidden parts never highlight or take presses. A press acts on the left button first, then the
// right, then the handle. A button click changes currentValue directly, so the handle glides to
// the new value.
void MenuSlider::HandlePointer(MenuTraversalState* state) {
    buttonLeftHigh = showLeftButton && IsInputInside(ITEM_BTN_LEFT, state);
    buttonRightHigh = showRightButton && IsInputInside(ITEM_BTN_RIGHT, state);
    handleHigh = showHandle && IsInputInside(ITEM_HANDLE, state);
    if (Action(ACTION_PRESS) <= 0.0f) {
        return;
    }
    if (buttonLeftHigh) {
        currentValue -= clickInterval;
        OnValueChanged();
    } else if (buttonRightHigh) {
        currentValue += clickInterval;
        OnValueChanged();
    } else if (handleHigh) {
        // The pointer and value at the press are kept, so each drag frame measures from them
        // rather than adding up per-frame moves.
        isSlidingHandle = true;
        slidingStart = state->GetLastInput();
        slidingStartValue = currentValue;
    }
}

void MenuSlider::Drag(MenuTraversalState* state) {
    buttonLeftHigh = false;
    buttonRightHigh = false;
    handleHigh = true;
    const float dx = state->GetLastInput().x - slidingStart.x;
    const FRect& a = alignedRect.rect;
    const float bw = static_cast<float>(buttonWidth);
    // The track is the span the handle's left edge can cover: the space between the buttons minus
    // the handle's width. Its length after the transform converts pointer movement into value.
    const FRect track(a.x + bw, a.y, a.width - 2.0f * bw - static_cast<float>(handleWidth), a.height);
    Vector2 corners[4];
    state->menuRectStack.Transform(track, corners);
    const float length = (corners[1] - corners[0]).GetLength();
    // A track without length has no value per unit to move by.
    if (length <= Math::FLOAT_EPSILON) {
        return;
    }
    // With a range of 100 and a track 152 long, a move of 45.6 adds 30, so a drag started at 30
    // reaches 60.
    const float dragged = Quantise(slidingStartValue + dx * (maxValue - minValue) / length);
    // The value between two steps stays where it is: only a new step is a change to report.
    if (std::fabs(dragged - currentValue) > Math::FLOAT_EPSILON) {
        currentValue = dragged;
        OnValueChanged();
    }
}
