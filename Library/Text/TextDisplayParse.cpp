/*
 * Turns marked-up text into tokens and gives them their styles. ParseText cuts the text into
 * words, single spaces and tag insides, and AddToken copies each one, zero-terminated, into
 * tokenText. At layout, PrepareFontStyles splits each tag into words and lets ApplyStyleTag change
 * the style or offset. It then marks the applied tags empty and stamps every token with the style
 * and scaled offset in force; other tags stay commands for the layout. The style stack is trimmed
 * back to its depth on entry before the final PopStyle.
 */
#include "Library/Debug/Debug.h"
#include "Library/Graphics/2d/Align2d.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextWords.h"

#include <cstring>

namespace {

// The most characters an entity takes; strnlen gives fewer when the text ends first.
constexpr int ENTITY_LENGTH = 7;

}  // namespace

void TextDisplay::AddToken(size_t& start, TextTokenType type) {
    // Everything past start belongs to the open piece.
    size_t length = tokenText.size() - start;
    if (length > size_t(MAX_TOKEN_LENGTH)) {
        Warning("Text piece of %zu characters cut to %d\n", length, MAX_TOKEN_LENGTH);
        length = size_t(MAX_TOKEN_LENGTH);
        tokenText.resize(start + length);
    }
    // The terminator lets GetText hand the piece out as a C string; start then moves past it.
    tokenText.push_back(0);
    TextToken token;
    token.textStart = u32(start);
    token.textLength = u32(length);
    token.type = type;
    tokenContainer.push_back(token);
    start = tokenText.size();
}

// Words, single spaces and tags, left to right; "&lt;" and "&gt;" stand for the angle
// brackets, and "&x" starts an entity of seven characters that is a word of its own. Each
// piece is collected at the end of tokenText; start is where the open one begins.
void TextDisplay::ParseText(const char* text) {
    tokenText.clear();
    size_t start = 0;
    const auto collected = [&] { return tokenText.size() > start; };
    bool inTag = false;
    const char* c = text != nullptr ? text : "";
    while (*c != 0) {
        // Inside a tag every character is kept as written, entities included, and an empty tag
        // gives no token.
        if (inTag) {
            if (*c == '>') {
                inTag = false;
                if (collected()) {
                    AddToken(start, TEXTTOKEN_COMMAND);
                }
            } else {
                tokenText.push_back(*c);
            }
            ++c;
            continue;
        }
        if (*c == '<') {
            if (collected()) {
                AddToken(start, TEXTTOKEN_TEXT);
            }
            inTag = true;
        } else if (*c == ' ') {
            if (collected()) {
                AddToken(start, TEXTTOKEN_TEXT);
            }
            tokenText.push_back(' ');
            AddToken(start, TEXTTOKEN_SPACE);
        } else if (std::strncmp(c, "&lt;", 4) == 0 || std::strncmp(c, "&gt;", 4) == 0) {
            tokenText.push_back(c[1] == 'l' ? '<' : '>');
            // Together with the ++c below, this consumes all four characters.
            c += 3;
        } else if (c[0] == '&' && c[1] == 'x') {
            if (collected()) {
                AddToken(start, TEXTTOKEN_TEXT);
            }
            // The characters are taken as they lie, blanks and angle brackets included.
            const size_t length = strnlen(c, ENTITY_LENGTH);
            tokenText.insert(tokenText.end(), c, c + length);
            AddToken(start, TEXTTOKEN_TEXT);
            c += length;
            // c already stands past the entity, so the ++c below is skipped.
            continue;
        } else {
            tokenText.push_back(*c);
        }
        ++c;
    }
    // The last word, or a tag still open at the end of the text, becomes a text token.
    if (collected()) {
        AddToken(start, TEXTTOKEN_TEXT);
    }
}

bool TextDisplay::ApplyStyleTag(Vector2& offset) {
    const std::string_view tag = tagWords[0];
    // Numbers are read from the second word on and stop at the first word that is not a number.
    TextWords::Numbers(tagWords, tagNumbers);
    const std::vector<float>& numbers = tagNumbers;
    const size_t count = numbers.size();
    // Each opening tag pushes the style even when its numbers are missing, so its closing tag has
    // an entry to pop.
    if (tag == "scale" || tag == "rscale") {
        PushStyle();
        float baseX = 1.0f;
        float baseY = 1.0f;
        // rscale multiplies the current scale: a scale of 2 followed by rscale 0.5 gives 1.
        if (tag == "rscale") {
            fontStyle.GetScale(baseX, baseY);
        }
        if (count >= 1) {
            fontStyle.scaleX = numbers[0] * baseX;
            // One number scales both ways.
            fontStyle.scaleY = (count >= 2 ? numbers[1] : numbers[0]) * baseY;
        }
    } else if (tag == "color") {
        PushStyle();
        if (count >= 3) {
            // Without a fourth number the current alpha is kept, turned to 0-255 and truncated:
            // 0.5 gives 127, so the alpha becomes 127/255.
            const float alpha = count >= 4 ? numbers[3] : float(int(fontStyle.textColor[0].alpha * 255.0f));
            const Color colour(numbers[0] / 255.0f, numbers[1] / 255.0f, numbers[2] / 255.0f, alpha / 255.0f);
            fontStyle.textColor[0] = colour;
            fontStyle.textColor[1] = colour;
            fontStyle.hasGradient = false;
        }
    } else if (tag == "gradient") {
        PushStyle();
        if (count >= 6) {
            // Six numbers: two colours; seven: the first with its alpha; eight: both with theirs.
            const size_t second = count >= 7 ? 4 : 3;
            const float alpha1 = count >= 7 ? numbers[3] : 255.0f;
            const float alpha2 = count >= 8 ? numbers[7] : 255.0f;
            fontStyle.textColor[0] = Color(numbers[0] / 255.0f, numbers[1] / 255.0f, numbers[2] / 255.0f, alpha1 / 255.0f);
            fontStyle.textColor[1] = Color(numbers[second] / 255.0f, numbers[second + 1] / 255.0f,
                                           numbers[second + 2] / 255.0f, alpha2 / 255.0f);
            fontStyle.hasGradient = true;
        }
    } else if (tag == "i") {
        PushStyle();
        fontStyle.isItalic = true;
    } else if (tag == "offset") {
        PushStyle();
        // Only exactly two numbers set the offset, which PrepareFontStyles scales for each token.
        if (count == 2) {
            offset = Vector2(numbers[0], numbers[1]);
        }
    } else if (tag == "spacing") {
        PushStyle();
        if (count == 1) {
            // The value is truncated: 2.7 gives 2.
            fontStyle.spacing = int(numbers[0]);
        }
    } else if (tag == "font") {
        PushStyle();
        if (tagWords.size() >= 2) {
            SelectFont(tagWords[1]);
        }
    } else if (tag == "/scale" || tag == "/rscale" || tag == "/color" || tag == "/gradient" || tag == "/i" ||
               tag == "/font" || tag == "/offset" || tag == "/spacing") {
        // Any closing tag pops the latest entry, whichever tag pushed it. /offset and /spacing
        // then set zero rather than the value in force before.
        PopStyle();
        if (tag == "/offset") {
            offset = Vector2();
        } else if (tag == "/spacing") {
            fontStyle.spacing = 0;
        }
    } else {
        // Tags such as br, center and valign are left as commands for the layout.
        return false;
    }
    return true;
}

// Applies the style tags in order and gives every token the style and offset in force.
void TextDisplay::PrepareFontStyles() {
    const size_t startDepth = fontStyleStack.size();
    PushStyle();
    Vector2 offset;
    for (TextToken& token : tokenContainer) {
        if (token.type == TEXTTOKEN_COMMAND) {
            TextWords::Split(GetText(token), tagWords);
            // A closing tag past those opened here reads the style saved at the start: it pops
            // a copy of it, so the saved one stays for the end.
            const bool floor =
                !tagWords.empty() && tagWords[0][0] == '/' && fontStyleStack.size() <= startDepth + 1;
            if (floor) {
                fontStyleStack.push_back(fontStyleStack.back());
            }
            if (!tagWords.empty() && ApplyStyleTag(offset)) {
                token.type = TEXTTOKEN_EMPTY;
            } else if (floor) {
                fontStyleStack.pop_back();
            }
        }
        token.fontStyle = fontStyle;
        token.offsetX = offset.x * Align2d::referenceToCurrentScaleUniform.x;
        token.offsetY = offset.y * Align2d::referenceToCurrentScaleUniform.y;
    }
    // Opening tags left unclosed leave entries above the saved one; dropping them lets PopStyle
    // restore the earlier style.
    while (fontStyleStack.size() > startDepth + 1) {
        fontStyleStack.pop_back();
    }
    PopStyle();
}
