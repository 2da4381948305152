#pragma once
#include <string>
#include <vector>

class File;
class XmlAttribute;
class XmlNode;

// Reads one XML file whole into memory and turns it into a tree of XmlNodes. A tolerant
// tokenizer rather than a conforming parser: it knows elements, attributes with quoted or bare
// values, text and comments, and nothing else; the game's data files are written for exactly
// that. "[" and "]" in an attribute value stand for "<" and ">"; no entity is decoded.
//
// One parser reads one file; the caller owns and deletes the tree it returns.
class XmlParser {
public:
    // Elements nested deeper than this end the parse with an error: the tree keeps what was
    // read before. It bounds the recursion of the parse and of the tree's destruction.
    static constexpr int MAX_DEPTH = 256;
    // Larger files are refused rather than read into whatever memory is left.
    static constexpr unsigned int MAX_FILE_LENGTH = 64u << 20;

    XmlParser() = default;
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // The root element of the file, opened through the file system; null when the file
    // cannot be opened or holds no element.
    XmlNode* ParseFile(const char* fileName);
    // The same over an open file, which is closed through the file system when closeFile is
    // set (also when it is refused).
    XmlNode* ParseFile(File* file, bool closeFile);

    // Whether the last file read was whole: every element closed and a single top-level
    // element. The tree of a damaged file holds what could be read; readers that load it
    // anyway report the damage.
    bool IsComplete() const { return damagedElements == 0; }

private:
    enum TokenType {
        TOKEN_OPEN_TAG = 0,         // "<"
        TOKEN_CLOSE_TAG = 1,        // "</"
        TOKEN_TAG_END = 2,          // ">"
        TOKEN_EMPTY_TAG_END = 3,    // "/>"
        TOKEN_EQUALS = 4,           // "="
        TOKEN_TEXT = 5,             // a word, a run of whitespace, a quoted string, or nothing
    };

    // The next token; its text is left in `token`. Inside a tag (inTag) whitespace only
    // separates; outside it is text of its own.
    TokenType GetNextToken(bool inTag);
    // Reads elements and text until the closing tag of parent's element or the end of the
    // file; answers the last element created at this level.
    XmlNode* ParseNode(XmlNode* parent, int depth);
    // Attributes up to the end of the tag; answers how the tag ended.
    TokenType ReadAttributes(XmlNode* node);
    void SkipClosingTag();
    void FreeBuffer();

    bool IsAt(const char* text) const;

    int charIndex = 0;
    bool isFinished = false;
    char* fileBuffer = nullptr;  // the whole file, owned, 32-byte aligned
    int fileLength = 0;          // bytes of it that were read
    // Elements of the last file left open at its end, or dropped beside the top-level one.
    int damagedElements = 0;
    // What one level of elements gathers before it is stored in its parent: the children and
    // the text. Kept between elements so that their room is reused.
    struct Level {
        std::vector<XmlNode*> children;
        std::string text;
    };

    // The current token's text. It grows to the longest token, so no token is ever cut.
    std::string token;
    std::vector<Level> levels;             // by depth
    std::vector<XmlAttribute*> attributes;  // of the tag being read
};
