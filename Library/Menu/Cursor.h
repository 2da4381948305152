#pragma once
#include "Library/Math/Vector2.h"

class Texture;

// The pointer of one remote: follows where the remote points and fades in and out. Only the
// active cursor is ever seen; the others keep fading and tracking their pointers unseen.
class Cursor {
public:
    enum State : int { STATE_FADE_IN = 0, STATE_FADE_OUT = 1, STATE_READY = 2 };
    static constexpr const char* TEXTURE = "<CP>/Menu/Textures/cursor.tga";
    // The pointer's x and y, read per remote.
    static constexpr int ACTION_POINTER_X = 47;
    static constexpr int ACTION_POINTER_Y = 48;
    // Of the texture's size in pixels.
    static constexpr float DRAWN_SIZE = 0.7f;

    explicit Cursor(int remote) : index(remote) {}
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    void Init();
    void Exit();
    void ShowCursor();
    void HideCursor();
    // Fades run from the current opacity, so a fade reversed half-way goes on smoothly; a
    // time of 0 (or below) shows or hides at once.
    void FadeCursorIn(float time);
    void FadeCursorOut(float time);
    void Update(float deltaTime);
    void Render() const;

    State state = STATE_READY;
    bool active = false;
    float fadeValue = 1.0f;
    float fadeTime = 1.0f;
    float totalFadeTime = 1.0f;
    Texture* texture = nullptr;
    Texture* loadedTexture = nullptr;
    Vector2 position;
    int index;
};
