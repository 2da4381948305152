/*
 * Turns one file's bytes into an XmlNode tree in a single pass. ParseFile loads the whole file
 * into an aligned buffer, then ParseNode recurses once per nesting level, pulling tokens from
 * GetNextToken, which moves charIndex through the buffer. ReadAttributes and SkipClosingTag
 * consume the rest of a tag once its "<" is taken. isFinished is set at the end of the buffer or
 * when nesting is too deep, and it stops every loop. damagedElements counts elements left open or
 * dropped at the top level, and ParseFile resets it and the read position before each file.
 */
#include "Library/Xml/XmlParser.h"

#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Xml/XmlAttribute.h"
#include "Library/Xml/XmlNode.h"

#include <cstring>
#include <utility>

namespace {

// The buffer's size is rounded up to a multiple of this, and the buffer is allocated under the
// matching 32-byte heap alignment.
constexpr unsigned int BUFFER_ALIGNMENT = 32;
// Room reserved for the token text up front; the longest names and values of the data fit.
constexpr std::size_t TOKEN_RESERVE = 128;

// Only these four characters separate. Any other control character counts as text.
bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The only escapes of an attribute value.
void DecodeBrackets(std::string& text) {
    for (char& c : text) {
        if (c == '[') {
            c = '<';
        } else if (c == ']') {
            c = '>';
        }
    }
}

}  // namespace

// Only the buffer is the parser's. The returned tree belongs to the caller and outlives the
// parser.
XmlParser::~XmlParser() { FreeBuffer(); }

// The length is zeroed with the pointer so that IsAt and GetNextToken see an empty buffer. A
// second call does nothing more, since delete[] of null does nothing.
void XmlParser::FreeBuffer() {
    delete[] fileBuffer;
    fileBuffer = nullptr;
    fileLength = 0;
}

// The file opened here is always closed again, by passing closeFile as true.
XmlNode* XmlParser::ParseFile(const char* fileName) {
    File* const file = FileSystem::Instance()->OpenRead(fileName, FileSystem::OPEN_STANDARD);
    return file ? ParseFile(file, true) : nullptr;
}

XmlNode* XmlParser::ParseFile(File* file, bool closeFile) {
    if (!file) {
        return nullptr;
    }
    // Reset before the size check, so a refused file leaves nothing of the previous file's read
    // position or damage count behind.
    charIndex = 0;
    isFinished = false;
    damagedElements = 0;
    // The previous buffer is released even when this file is then refused.
    FreeBuffer();
    const unsigned int length = file->Length();
    // The limit is 64 << 20, that is 67,108,864 bytes.
    if (length > MAX_FILE_LENGTH) {
        Error("XML file of %u bytes is larger than the %u the reader takes\n", length, MAX_FILE_LENGTH);
        if (closeFile) {
            FileSystem::Instance()->Close(file);
        }
        return nullptr;
    }
    const unsigned int bufferSize = File::RoundUpToAlignment(length, BUFFER_ALIGNMENT);
    // The push and pop bracket only this allocation, so no other allocation takes the 32-byte
    // alignment.
    PushHeapAlignment(HEAPALIGNMENT_32);
    fileBuffer = new char[bufferSize];
    PopHeapAlignment();
    // A file may deliver fewer bytes than it claims: only what arrived is read.
    fileLength = static_cast<int>(file->Read(fileBuffer, bufferSize));
    if (closeFile) {
        FileSystem::Instance()->Close(file);
    }
    // Does nothing after the first file, because the token keeps its capacity between parses.
    token.reserve(TOKEN_RESERVE);
    // With no parent, ParseNode answers the last top-level element, which is the root of the tree.
    return ParseNode(nullptr, 0);
}

// The remaining length is checked first, so memcmp never reads past fileLength. Two bytes before
// the end, IsAt("-->") is false.
bool XmlParser::IsAt(const char* text) const {
    const std::size_t length = std::strlen(text);
    return static_cast<std::size_t>(fileLength - charIndex) >= length &&
           std::memcmp(fileBuffer + charIndex, text, length) == 0;
}

// A token ends at the first character of another kind, and that character is not consumed, so the
// next call starts on it. collected records whether the token so far is a word or a run of
// whitespace. A quote opened after collected text appends its contents to that same token. The
// text in between is taken without its quotes, and may hold spaces and "<".
XmlParser::TokenType XmlParser::GetNextToken(bool inTag) {
    enum Collected { NOTHING, WHITESPACE, TEXT } collected = NOTHING;
    bool inComment = false;
    char quote = '\0';
    token.clear();
    while (charIndex < fileLength) {
        const char c = fileBuffer[charIndex];
        // Everything up to "-->" is skipped and yields no token. An unterminated comment runs to
        // the end of the buffer.
        if (inComment) {
            if (IsAt("-->")) {
                charIndex += 3;
                inComment = false;
            } else {
                ++charIndex;
            }
        } else if (quote != '\0') {
            ++charIndex;
            if (c == quote) {
                return TOKEN_TEXT;
            }
            token.push_back(c);
        } else if (c == '"' || c == '\'') {
            quote = c;
            ++charIndex;
        } else if (c == '<') {
            if (collected != NOTHING) {
                return TOKEN_TEXT;
            }
            // A comment can only begin when nothing is collected, because collected text is
            // returned first at the "<".
            if (IsAt("<!--")) {
                charIndex += 4;
                inComment = true;
            } else if (IsAt("</")) {
                charIndex += 2;
                return TOKEN_CLOSE_TAG;
            } else {
                // Any other "<" opens a tag. The name is whatever token follows.
                ++charIndex;
                return TOKEN_OPEN_TAG;
            }
        } else if (c == '>') {
            if (collected != NOTHING) {
                return TOKEN_TEXT;
            }
            ++charIndex;
            return TOKEN_TAG_END;
        } else if (c == '/' && IsAt("/>")) {
            if (collected != NOTHING) {
                return TOKEN_TEXT;
            }
            charIndex += 2;
            return TOKEN_EMPTY_TAG_END;
        } else if (c == '=') {
            if (collected != NOTHING) {
                return TOKEN_TEXT;
            }
            ++charIndex;
            return TOKEN_EQUALS;
        } else if (!IsWhitespace(c)) {
            // Outside a tag, "  hi" yields the token "  " and then "hi".
            if (collected == WHITESPACE) {
                return TOKEN_TEXT;
            }
            token.push_back(c);
            collected = TEXT;
            ++charIndex;
        } else {
            if (collected == TEXT) {
                return TOKEN_TEXT;
            }
            ++charIndex;
            // Inside a tag, whitespace is skipped without being collected. So "a  b" gives two
            // words in a tag, but gives "a", "  " and "b" outside one.
            if (!inTag) {
                token.push_back(c);
                collected = WHITESPACE;
            }
        }
    }
    // Whatever was collected, even a quoted string cut off by the end, comes back as the last text
    // token.
    isFinished = true;
    return TOKEN_TEXT;
}

XmlNode* XmlParser::ParseNode(XmlNode* parent, int depth) {
    if (levels.size() <= static_cast<std::size_t>(depth)) {
        levels.resize(depth + 1);
    }
    // Children and text are gathered apart and stored once, when the element's content ends,
    // so that each element's lists are allocated once at their final size. levels may grow in
    // the calls below: it is indexed afresh each time.
    levels[depth].children.clear();
    levels[depth].text.clear();
    XmlNode* result = nullptr;
    bool closed = false;
    while (!isFinished) {
        const TokenType type = GetNextToken(false);
        if (type == TOKEN_OPEN_TAG) {
            // Top-level elements are made at depth 0, so elements nest at most 256 levels. The "<"
            // is already consumed and no node is made for it.
            if (depth >= MAX_DEPTH) {
                Error("XML elements are nested deeper than %d levels: the rest of the file is not read\n",
                      MAX_DEPTH);
                isFinished = true;
                break;
            }
            // The node is named from token even when nameType is not text. For "<>" the name is
            // empty.
            const TokenType nameType = GetNextToken(true);
            XmlNode* const node = new XmlNode(token.c_str());
            // The node is stored in its parent only when this level's content ends. Until then it
            // sits in the level's list.
            if (parent) {
                levels[depth].children.push_back(node);
            } else {
                // At the top level only the last element is kept.
                if (result) {
                    ++damagedElements;
                }
                delete result;
            }
            result = node;
            // A tag without a name ("<>", "</>") ends where its name would be.
            const TokenType end = nameType == TOKEN_TAG_END || nameType == TOKEN_EMPTY_TAG_END
                                      ? nameType
                                      : ReadAttributes(node);
            // Only ">" gives the element content. An element ended by "/>" has none.
            if (end == TOKEN_TAG_END) {
                ParseNode(node, depth + 1);
            } else if (end != TOKEN_EMPTY_TAG_END) {
                // The file ended inside the tag.
                ++damagedElements;
            }
        } else if (type == TOKEN_CLOSE_TAG) {
            // At the top level a closing tag also ends the parse. ParseFile then answers the last
            // element read before it, and nothing after it is read.
            SkipClosingTag();
            closed = true;
            break;
        } else if (parent) {
            // Tokens such as ">" or "=" leave token empty, so they add nothing to the text. Quoted
            // text arrives here without its quotes.
            levels[depth].text += token;
        }
    }
    // Each level still open at the end counts once. "<a><b>" alone counts 2, and so does a parse
    // stopped by the depth limit, for each open level.
    if (parent && !closed) {
        ++damagedElements;
    }
    if (parent) {
        Level& level = levels[depth];
        parent->nodes.insert(parent->nodes.end(), level.children.begin(), level.children.end());
        if (!level.text.empty()) {
            parent->value.Append(level.text.c_str());
        }
    }
    return result;
}

// Each attribute takes exactly three tokens: a name, a token in the place of "=", and a value. The
// member list is reused across tags.
XmlParser::TokenType XmlParser::ReadAttributes(XmlNode* node) {
    attributes.clear();
    TokenType end = TOKEN_TEXT;
    while (!isFinished) {
        const TokenType type = GetNextToken(true);
        if (type == TOKEN_TAG_END || type == TOKEN_EMPTY_TAG_END) {
            end = type;
            break;
        }
        // The name token reached the end of the file, so no attribute is added for it.
        if (isFinished) {
            break;
        }
        String name(token.c_str());
        GetNextToken(true);  // "=": taken on trust, as the data files always have it
        GetNextToken(true);
        // Brackets are decoded only in values. Names and element text keep "[" and "]".
        DecodeBrackets(token);
        attributes.push_back(new XmlAttribute(std::move(name), String(token.c_str())));
    }
    // The node takes ownership of the pointers. If the loop stopped at the end of the file, end is
    // still TOKEN_TEXT, and ParseNode counts the element as damaged.
    node->attributes.assign(attributes.begin(), attributes.end());
    return end;
}

// The closing name is not compared with the element's; everything up to ">" is skipped.
void XmlParser::SkipClosingTag() {
    // Only ">" stops the loop, so a "/>" inside a closing tag is passed over as well.
    TokenType type = GetNextToken(true);
    while (type != TOKEN_TAG_END && !isFinished) {
        type = GetNextToken(true);
    }
}
