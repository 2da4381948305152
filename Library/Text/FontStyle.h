#pragma once
#include "Library/Util/Color.h"

class Font;

// A font with the colours, scale, slant and spacing it is drawn in.
class FontStyle {
public:
    // The scale as drawn: the game's two body fonts are made at 0.625 of their drawn size.
    void GetScale(float& sX, float& sY) const;
    // The widescreen twin while the console shows 16:9, else the font itself.
    Font* GetRenderFont() const;

    Color textColor[2] = {Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f)};
    bool hasGradient = false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool isItalic = false;
    int spacing = 0;
    Font* font = nullptr;
};
