/*
 * Lays out the parsed tokens inside a rectangle. DoLayout assigns styles and measures each word,
 * space and line break, then breaks lines by width and at br and center tags, storing each token's
 * line number. LayoutTextY walks the lines through FindLine, placing tokens left to right from the
 * rectangle's edge and setting their y from the block and in-line vertical alignment. LayoutTextX
 * must run after it, since it adds each line's horizontal shift to the x that LayoutTextY set. The
 * alignment stacks are members; each layout restarts them, and within a layout they carry from
 * line to line.
 */
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextWords.h"

namespace {

// An empty argument keeps the alignment in force; any word other than top or bottom centres.
TextDisplay::Alignment VerticalOf(std::string_view word, TextDisplay::Alignment current) {
    if (word.empty()) {
        return current;
    }
    return word == "top" ? TextDisplay::TOP : word == "bottom" ? TextDisplay::BOTTOM : TextDisplay::CENTER;
}

TextDisplay::Alignment HorizontalOf(std::string_view word, TextDisplay::Alignment current) {
    if (word.empty()) {
        return current;
    }
    return word == "left" ? TextDisplay::LEFT : word == "right" ? TextDisplay::RIGHT : TextDisplay::CENTER;
}

// Gives how far to move within the spare room. For example, room 40 gives 20 when centred, 40 at
// right or bottom, and 0 otherwise. Negative room, from a line wider than the box, moves the other
// way.
float Offset(TextDisplay::Alignment alignment, float room) {
    return alignment == TextDisplay::CENTER ? room / 2.0f
           : alignment == TextDisplay::RIGHT || alignment == TextDisplay::BOTTOM ? room
                                                                                  : 0.0f;
}

// A stack of alignments that never pops its first entry.
void Pop(std::vector<TextDisplay::Alignment>& stack) {
    if (stack.size() > 1) {
        stack.pop_back();
    }
}

// A stack that starts each layout with its first entry, keeping its room.
void Restart(std::vector<TextDisplay::Alignment>& stack, TextDisplay::Alignment first) {
    stack.clear();
    stack.push_back(first);
}

}  // namespace

bool TextDisplay::IsTag(const TextToken& token, std::string_view name) const {
    return token.type == TEXTTOKEN_COMMAND && TextWords::Word(GetText(token), 0) == name;
}

// The second word of a tag, or the empty word.
std::string_view TextDisplay::TagArgument(const TextToken& token) const { return TextWords::Word(GetText(token), 1); }

// Measuring uses each token's own style, so PrepareFontStyles must run first; the push and pop
// leave the display's style as it was. A br keeps the height of its text but no width, so a line
// holding only a break still takes height.
void TextDisplay::PrepareBoundingRectangles() {
    PushStyle();
    for (TextToken& token : tokenContainer) {
        const bool lineBreak = IsTag(token, "br");
        if (token.type != TEXTTOKEN_TEXT && token.type != TEXTTOKEN_SPACE && !lineBreak) {
            continue;
        }
        fontStyle = token.fontStyle;
        token.screenArea.width = lineBreak ? 0.0f : GetTextWidth(GetText(token));
        token.screenArea.height = GetTextHeight(GetText(token));
    }
    PopStyle();
}

// Lines break before a token that would pass the right edge once a word was placed, but only
// away from a line's start: a word wider than the box gets a line of its own, never an empty
// line before it.
void TextDisplay::DoLayout(const FRect& rect) {
    PrepareFontStyles();
    PrepareBoundingRectangles();
    float x = 0.0f;
    float y = 0.0f;
    float lineHeight = 0.0f;
    int line = 0;
    bool placedText = false;
    for (TextToken& token : tokenContainer) {
        const float width = token.screenArea.width;
        // placedText stays true once any word is placed, so tags and spaces before the first word
        // never break a line.
        const bool tooWide = x > 0.0f && x + width > rect.width && placedText;
        // A center tag moves to a fresh line unless the layout is already at a line's start.
        if (tooWide || IsTag(token, "br") || (IsTag(token, "center") && x != 0.0f)) {
            y += lineHeight;
            x = 0.0f;
            lineHeight = 0.0f;
            ++line;
        }
        token.line = line;
        // The height is taken before a leading space is dropped, so a dropped space still counts
        // toward its line's height.
        lineHeight = token.screenArea.height > lineHeight ? token.screenArea.height : lineHeight;
        if (token.type == TEXTTOKEN_SPACE && x == 0.0f) {
            token.type = TEXTTOKEN_EMPTY;
            token.screenArea.width = 0.0f;
            continue;
        }
        x += width;
        placedText = placedText || token.type == TEXTTOKEN_TEXT;
    }
    // The last line's height is not yet in y, so it is added to make the total.
    LayoutTextY(rect, y + lineHeight);
    LayoutTextX(rect);
}

// Skips dropped tokens and earlier lines from begin. If line n holds only dropped tokens, the
// range comes back empty but the result is true, so the caller moves on to n+1 with begin on the
// next line's first token.
bool TextDisplay::FindLine(size_t& begin, size_t& end, int n) const {
    size_t first = begin;
    while (first < tokenContainer.size() &&
           (tokenContainer[first].type == TEXTTOKEN_EMPTY || tokenContainer[first].line < n)) {
        ++first;
    }
    if (first == tokenContainer.size()) {
        return false;
    }
    begin = first;
    end = first;
    while (end < tokenContainer.size() && tokenContainer[end].line == n) {
        ++end;
    }
    return true;
}

void TextDisplay::LayoutTextY(const FRect& rect, float totalHeight) {
    std::vector<Alignment>& inLine = inLineAlignments;
    Restart(inLine, verticalAlignment);
    Alignment block = verticalBlockAlignment;
    float lineTop = 0.0f;
    size_t begin = 0;
    size_t end = 0;
    for (int n = 0; FindLine(begin, end, n); ++n) {
        float lineHeight = 0.0f;
        for (size_t i = begin; i < end; ++i) {
            const float height = tokenContainer[i].screenArea.height;
            lineHeight = height > lineHeight ? height : lineHeight;
        }
        float x = rect.x;
        for (size_t i = begin; i < end; ++i) {
            TextToken& token = tokenContainer[i];
            // A valign applies to the tag itself and everything after it, across lines, until a
            // /valign. Tokens before a vBlockAlign keep the block offset that was in force before
            // it.
            if (IsTag(token, "valign")) {
                inLine.push_back(VerticalOf(TagArgument(token), inLine.back()));
            } else if (IsTag(token, "/valign")) {
                Pop(inLine);
            } else if (IsTag(token, "vBlockAlign")) {
                block = VerticalOf(TagArgument(token), block);
            }
            token.screenArea.x = x;
            x += token.screenArea.width;
            // For example, rect.height 200 and totalHeight 100 centred give 50; a 20-high word in
            // a 30-high line aligned bottom drops 10 more.
            token.screenArea.y = rect.y + Offset(block, rect.height - totalHeight) + lineTop +
                                 Offset(inLine.back(), lineHeight - token.screenArea.height);
        }
        lineTop += lineHeight;
        begin = end;
    }
}

void TextDisplay::LayoutTextX(const FRect& rect) {
    std::vector<Alignment>& lines = lineAlignments;
    Restart(lines, horizontalAlignment);
    size_t begin = 0;
    size_t end = 0;
    for (int n = 0; FindLine(begin, end, n); ++n) {
        float lineWidth = 0.0f;
        bool found = false;
        // The line aligns as set at its first word or space. Alignment tags after that take effect
        // from the next line, and a line with no word or space keeps the alignment it started
        // with.
        Alignment alignment = lines.back();
        for (size_t i = begin; i < end; ++i) {
            const TextToken& token = tokenContainer[i];
            lineWidth += token.screenArea.width;
            if (IsTag(token, "halign")) {
                lines.push_back(HorizontalOf(TagArgument(token), lines.back()));
            } else if (IsTag(token, "center")) {
                lines.push_back(CENTER);
            } else if (IsTag(token, "/halign") || IsTag(token, "/center")) {
                Pop(lines);
            } else if (!found && (token.type == TEXTTOKEN_TEXT || token.type == TEXTTOKEN_SPACE)) {
                alignment = lines.back();
                found = true;
            }
        }
        // For example, width 300, line width 200 and right alignment move every token of the line
        // by 100.
        const float shift = Offset(alignment, rect.width - lineWidth);
        for (size_t i = begin; i < end; ++i) {
            tokenContainer[i].screenArea.x += shift;
        }
        begin = end;
    }
}
