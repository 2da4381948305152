/*
 * Builds an XML document in one string as calls arrive, keeping a stack of open elements whose
 * flags choose between "/>" and a closing tag, and whether that tag gets its own line. A start tag
 * is left without its ">" while attributes may follow, and the first content, child or close ends
 * it. Every refusal goes through Fail, which keeps the first reason, and Finish hands out the text
 * only when no call failed, nothing is open and there was one root.
 */
#include "Tools/Xml/XmlDocumentWriter.h"

#include <utility>

namespace {

// Characters the reader takes as markup outside quotes.
constexpr std::string_view TEXT_SPECIALS = "<>=\"'";
// Ends a word of a tag.
constexpr std::string_view NAME_BREAKS = " \t\r\n<>=\"'/[]";

bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// The quote that can enclose text, or '\0' when it holds both kinds.
char QuoteFor(std::string_view text) {
    // Double quotes are used unless the text holds one; for example 'say "hi"' gets single quotes.
    if (!Contains(text, '"')) {
        return '"';
    }
    return Contains(text, '\'') ? '\0' : '\'';
}

}  // namespace

XmlDocumentWriter::XmlDocumentWriter(std::string indent) : indent(std::move(indent)) {}

bool XmlDocumentWriter::Fail(std::string reason) {
    // Later failures leave the first reason in place, so the error names the earliest refused
    // call.
    if (firstError.empty()) {
        firstError = std::move(reason);
    }
    return false;
}

bool XmlDocumentWriter::IsName(std::string_view name) {
    // A name starting "!--" would make the tag read back as the opening of a comment.
    return !name.empty() && name.find_first_of(NAME_BREAKS) == std::string_view::npos &&
           name.substr(0, 3) != "!--";
}

void XmlDocumentWriter::NewLine(std::size_t depth) {
    if (indent.empty()) {
        return;
    }
    // The document's first line gets no leading newline.
    if (!output.empty()) {
        output += '\n';
    }
    for (std::size_t i = 0; i < depth; ++i) {
        output += indent;
    }
}

void XmlDocumentWriter::EndStartTag() {
    if (startTagPending) {
        output += '>';
        startTagPending = false;
    }
}

bool XmlDocumentWriter::OpenElement(std::string_view name) {
    if (!IsName(name)) {
        return Fail("element name '" + std::string(name) + "' is not one word");
    }
    if (open.empty()) {
        // Counts every element opened at depth zero, so another element after the root has closed
        // is refused too.
        if (++rootCount > 1) {
            return Fail("a second root element '" + std::string(name) + "'");
        }
    } else {
        // The parent now has content and a child, so its close writes a separate end tag on a line
        // of its own.
        EndStartTag();
        open.back().hasContent = true;
        open.back().hasChildElements = true;
    }
    NewLine(open.size());
    output += '<';
    output += name;
    open.push_back({std::string(name)});
    startTagPending = true;
    return true;
}

bool XmlDocumentWriter::Attribute(std::string_view name, std::string_view value) {
    if (!startTagPending) {
        return Fail("attribute '" + std::string(name) + "' outside a start tag");
    }
    if (!IsName(name)) {
        return Fail("attribute name '" + std::string(name) + "' is not one word");
    }
    // Checked before mapping, since a written '[' reads back as '<'.
    if (Contains(value, '[') || Contains(value, ']')) {
        return Fail("attribute '" + std::string(name) + "': '[' and ']' read back as '<' and '>'");
    }
    const char quote = QuoteFor(value);
    if (quote == '\0') {
        return Fail("attribute '" + std::string(name) + "' holds both kinds of quote");
    }
    output += ' ';
    output += name;
    output += '=';
    output += quote;
    for (const char c : value) {
        output += c == '<' ? '[' : c == '>' ? ']' : c;
    }
    output += quote;
    return true;
}

bool XmlDocumentWriter::Text(std::string_view text) {
    if (open.empty()) {
        return Fail("text outside the root element");
    }
    // Empty text leaves the start tag pending, so the element can still close as "/>".
    if (text.empty()) {
        return true;
    }
    EndStartTag();
    open.back().hasContent = true;
    // Example: "a=b" holds '=', so it is written as "a=b" in double quotes, while "ab" goes out
    // bare.
    if (text.find_first_of(TEXT_SPECIALS) == std::string_view::npos) {
        output += text;
        return true;
    }
    // Quoted, markup characters are plain text to the reader.
    const char quote = QuoteFor(text);
    if (quote == '\0') {
        return Fail("text holds both kinds of quote beside markup characters");
    }
    output += quote;
    output += text;
    output += quote;
    return true;
}

bool XmlDocumentWriter::Comment(std::string_view text) {
    if (text.find("-->") != std::string_view::npos) {
        return Fail("comment holds '-->'");
    }
    // A comment before or after the root is written at depth zero; inside an element it counts as
    // a child for layout.
    if (!open.empty()) {
        EndStartTag();
        open.back().hasContent = true;
        open.back().hasChildElements = true;
    }
    NewLine(open.size());
    output += "<!--";
    output += text;
    output += "-->";
    return true;
}

bool XmlDocumentWriter::CloseElement() {
    if (open.empty()) {
        return Fail("no element to close");
    }
    const OpenTag tag = std::move(open.back());
    open.pop_back();
    // No content means the start tag was never ended, so "/>" completes it.
    if (!tag.hasContent) {
        output += "/>";
        startTagPending = false;
        return true;
    }
    // With only text inside, the end tag follows the text directly, so no layout whitespace joins
    // that text.
    if (tag.hasChildElements) {
        NewLine(open.size());
    }
    output += "</";
    output += tag.name;
    output += '>';
    return true;
}

bool XmlDocumentWriter::Finish(std::string& document, std::string& error) const {
    if (Failed()) {
        error = firstError;
        return false;
    }
    if (!open.empty()) {
        error = "element '" + open.back().name + "' is still open";
        return false;
    }
    if (rootCount != 1) {
        error = "the document has no root element";
        return false;
    }
    document = output;
    if (!indent.empty()) {
        document += '\n';
    }
    return true;
}
