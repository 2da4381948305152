#pragma once
#include <string>
#include <string_view>
#include <vector>

// Writes XML documents in the form the game's XML reader takes: elements, attributes, text
// and comments, nothing else. Characters the reader treats specially are written the way it
// reads them back: "<" and ">" in an attribute value become "[" and "]", and text holding
// markup characters is quoted. What the reader cannot give back (a "[" or "]" in an attribute
// value, a value or text holding both kinds of quote, "-->" in a comment, a name that is not
// one word) is refused: the call answers false and the writer keeps the first reason.
//
// With an indent, each element starts on a line of its own, indented by depth; that layout
// whitespace becomes part of the enclosing elements' text when read back, so documents whose
// text must come back exactly are written without one.
//
// It stands alone: the standard library only, none of the game's code.
class XmlDocumentWriter {
public:
    explicit XmlDocumentWriter(std::string indent = "    ");

    // Starts an element inside the open one (or the document's root element).
    bool OpenElement(std::string_view name);
    // An attribute of the element just opened, before any of its content.
    bool Attribute(std::string_view name, std::string_view value);
    bool Text(std::string_view text);
    bool Comment(std::string_view text);
    // Ends the innermost open element ("/>" when it has no content).
    bool CloseElement();

    // The whole document, once every element is closed and there was exactly one root;
    // otherwise false with the reason.
    bool Finish(std::string& document, std::string& error) const;

    // Characters written so far.
    std::size_t GetLength() const { return output.size(); }
    bool Failed() const { return !firstError.empty(); }
    const std::string& GetError() const { return firstError; }

private:
    struct OpenTag {
        std::string name;
        bool hasContent = false;
        bool hasChildElements = false;
    };

    bool Fail(std::string reason);
    // Ends a start tag still waiting for attributes.
    void EndStartTag();
    void NewLine(std::size_t depth);
    static bool IsName(std::string_view name);

    std::string indent;
    std::string output;
    std::vector<OpenTag> open;
    bool startTagPending = false;
    int rootCount = 0;
    std::string firstError;
};
