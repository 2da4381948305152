/*
 * Drives one remote's pointer cursor. Init loads the texture, Update advances the fade and copies
 * the remote's pointer position, and Render draws the texture there with the fade's opacity. A
 * fade is kept as the time left (fadeTime) against the whole fade's time (totalFadeTime). While
 * state says which way the fade runs, Update derives fadeValue from the two.
 */
#include "Library/Menu/Cursor.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Input/InputController.h"
#include "Library/Util/Color.h"

#include <algorithm>

Cursor::~Cursor() {
    Exit();
}

void Cursor::Init() {
    // Exit runs first so that a second Init drops the reference the first one took.
    Exit();
    loadedTexture = TextureManager::Instance()->Load(TEXTURE, 1, true, true);
    texture = loadedTexture;
}

void Cursor::Exit() {
    // texture is only a view of loadedTexture; only loadedTexture holds the reference.
    texture = nullptr;
    if (loadedTexture != nullptr) {
        loadedTexture->RemoveReference();
        loadedTexture = nullptr;
    }
}

void Cursor::ShowCursor() {
    fadeValue = 1.0f;
    state = STATE_READY;
}

void Cursor::HideCursor() {
    fadeValue = 0.0f;
    state = STATE_READY;
}

void Cursor::FadeCursorIn(float time) {
    if (time <= 0.0f) {
        ShowCursor();
        return;
    }
    if (fadeValue >= 1.0f) {
        return;
    }
    totalFadeTime = time;
    state = STATE_FADE_IN;
    // Only the missing part of the fade is timed. At opacity 0.25 and time 2, fadeTime is 1.5, and
    // Update starts from (2 - 1.5) / 2 = 0.25.
    fadeTime = time * (1.0f - fadeValue);
}

void Cursor::FadeCursorOut(float time) {
    if (time <= 0.0f) {
        HideCursor();
        return;
    }
    if (fadeValue <= 0.0f) {
        return;
    }
    totalFadeTime = time;
    state = STATE_FADE_OUT;
    // At opacity 0.5 and time 2, fadeTime is 1, so Update starts from 1 / 2 = 0.5.
    fadeTime = time * fadeValue;
}

void Cursor::Update(float deltaTime) {
    // Clamped at 0 so that a fade ends exactly at opacity 1 or 0.
    fadeTime = std::max(fadeTime - deltaTime, 0.0f);
    // Fades only start with a time above 0, so the divisions are safe.
    if (state == STATE_FADE_IN) {
        fadeValue = (totalFadeTime - fadeTime) / totalFadeTime;
    } else if (state == STATE_FADE_OUT) {
        fadeValue = fadeTime / totalFadeTime;
    }
    InputController* const input = InputController::Instance();
    position = Vector2(input->ReadInput(ACTION_POINTER_X, index), input->ReadInput(ACTION_POINTER_Y, index));
    // Once no time is left the cursor is ready, and fadeValue keeps its last computed value.
    if (fadeTime == 0.0f) {
        state = STATE_READY;
    }
}

void Cursor::Render() const {
    if (fadeValue == 0.0f || texture == nullptr) {
        return;
    }
    const Vector2 corner = Align2d::ScreenToFramebuffer(position);
    // An inactive cursor gets alpha 0, so it is drawn invisibly while it still fades and tracks.
    const int alpha = static_cast<int>(255.0f * fadeValue * (active ? 1.0f : 0.0f));
    // The quad's corner is at the pointer, and its size is 0.7 of the texture's pixels, corrected
    // for the screen's ratio.
    const FRect area = Align2d::CorrectRatio(FRect(corner.x, corner.y,
                                                   DRAWN_SIZE * static_cast<float>(texture->GetWidth()),
                                                   DRAWN_SIZE * static_cast<float>(texture->GetHeight())));
    Render2d::Instance()->RenderQuad(area, texture, Color(1.0f, 1.0f, 1.0f, static_cast<float>(alpha) / 255.0f),
                                     static_cast<Vector2*>(nullptr), true);
}
