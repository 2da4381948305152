#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Text/FontStyle.h"
#include "Library/Util/FRect.h"

// One piece of a laid-out text: a word, a single space, or a tag's inside.
enum TextTokenType : int {
    TEXTTOKEN_TEXT = 0,
    TEXTTOKEN_SPACE = 1,
    TEXTTOKEN_COMMAND = 2,
    // A tag already applied, or a space dropped at a line's start: not drawn.
    TEXTTOKEN_EMPTY = 3,
};

struct TextToken {
    // The piece's characters lie in the text display's buffer of the layout, zero-terminated
    // (TextDisplay::GetText): a token holds no memory of its own, so that laying out a text
    // allocates nothing once the buffers have grown to it.
    u32 textStart = 0;
    u32 textLength = 0;
    TextTokenType type = TEXTTOKEN_TEXT;
    FRect screenArea;
    FontStyle fontStyle;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int line = 0;
    int page = -1;
};
