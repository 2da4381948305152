/*
 * Tests the XML writer by its output text and by reading that text back with the XML parser, so a
 * value counts as written correctly only when the parser gives it back unchanged. Writers are
 * driven through OpenElement, Attribute, Text, Comment and CloseElement calls, then Finish, which
 * hands over the document or an error. A refused call marks the writer failed at once and Finish
 * then reports it; Finish also refuses a document with no root or an unclosed one.
 */
#include "Tools/Xml/XmlDocumentWriter.h"

#include "Library/File/MemFile.h"
#include "Library/Xml/XmlAttribute.h"
#include "Library/Xml/XmlNode.h"
#include "Library/Xml/XmlParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// Parses the text through an in-memory file. The string is taken by value so its buffer lives
// through the parse, and the caller owns the returned root node.
std::unique_ptr<XmlNode> Read(std::string text) {
    MemFile file;
    file.OpenMemory(reinterpret_cast<unsigned char*>(text.data()), static_cast<int>(text.size()), nullptr);
    XmlParser parser;
    return std::unique_ptr<XmlNode>(parser.ParseFile(&file, false));
}

// The default writer indents by four spaces per level, writes an element without children as
// self-closing, and puts a comment on its own line with its text as given.
TEST(XmlDocumentWriter, WritesAnIndentedDocument) {
    XmlDocumentWriter writer;
    writer.OpenElement("root");
    writer.OpenElement("MenuButton");
    writer.Attribute("name", "play");
    writer.OpenElement("MenuImage");
    writer.Attribute("name", "icon");
    writer.CloseElement();
    writer.CloseElement();
    writer.Comment(" end ");
    writer.CloseElement();
    std::string document;
    std::string error;
    ASSERT_TRUE(writer.Finish(document, error)) << error;
    EXPECT_EQ(document,
              "<root>\n"
              "    <MenuButton name=\"play\">\n"
              "        <MenuImage name=\"icon\"/>\n"
              "    </MenuButton>\n"
              "    <!-- end -->\n"
              "</root>\n");
}

// What the reader treats as markup is written so that it reads back as it was given.
TEST(XmlDocumentWriter, ValuesAndTextReadBackExactly) {
    // The values hold the characters markup gives meaning to: angle brackets, equals signs, each
    // quote kind, tabs and newlines, and comment delimiters.
    const std::string values[] = {"", "plain", "two words", "<b>", "a=b", "say \"hi\"", "it's",
                                  "tab\tand\nline", "/>", "<!-- not a comment -->", "'\">"};
    for (const std::string& value : values) {
        // Built with an empty string argument rather than by default, and the element's text is
        // then expected to read back with nothing added.
        XmlDocumentWriter writer("");
        writer.OpenElement("e");
        writer.Attribute("v", value);
        writer.Text(value);
        writer.CloseElement();
        std::string document;
        std::string error;
        // A value holding both quote kinds cannot be quoted as an attribute, so Finish must refuse
        // it.
        if (value == "'\">") {
            EXPECT_FALSE(writer.Finish(document, error)) << value;
            continue;
        }
        ASSERT_TRUE(writer.Finish(document, error)) << value << ": " << error;
        const auto root = Read(document);
        ASSERT_NE(root, nullptr) << document;
        // Each value must come back both as the attribute and as the element's text.
        EXPECT_EQ(std::string(root->GetAttributeValue("v", "missing")), value) << document;
        EXPECT_EQ(std::string(root->value.c_str()), value) << document;
    }
}

TEST(XmlDocumentWriter, NamesWithBarsAndNestedElementsReadBack) {
    XmlDocumentWriter writer;
    writer.OpenElement("root");
    writer.OpenElement("Menu");
    writer.Attribute("name", "a");
    writer.Attribute("dynamic", "true");
    writer.OpenElement("Item");
    writer.Attribute("name", "b|c");
    writer.CloseElement();
    writer.CloseElement();
    writer.CloseElement();
    std::string document;
    std::string error;
    ASSERT_TRUE(writer.Finish(document, error)) << error;
    const auto root = Read(document);
    ASSERT_NE(root, nullptr);
    const XmlNode* menu = root->GetChild("Menu");
    ASSERT_NE(menu, nullptr);
    // The 'true' written as a string must read back through the parser's boolean accessor.
    EXPECT_TRUE(menu->GetAttributeValueBool("dynamic", false));
    ASSERT_NE(menu->GetChild("Item"), nullptr);
    EXPECT_STREQ(menu->GetChild("Item")->GetAttributeValue("name", ""), "b|c");
}

using Step = std::function<void(XmlDocumentWriter&)>;

// After the steps the writer must already be marked failed. The loop then closes every element
// still open, so Finish's refusal cannot come merely from an unclosed root, and the error must not
// be empty.
void ExpectRefused(const char* what, const Step& write) {
    XmlDocumentWriter writer;
    write(writer);
    EXPECT_TRUE(writer.Failed()) << what;
    while (writer.CloseElement()) {
    }
    std::string document;
    std::string error;
    EXPECT_FALSE(writer.Finish(document, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
}

TEST(XmlDocumentWriter, RefusesWhatTheReaderCannotGiveBack) {
    // Each written inside an open element.
    const std::pair<const char*, Step> inElement[] = {
        {"square bracket in a value", [](XmlDocumentWriter& w) { w.Attribute("v", "[x]"); }},
        {"both quotes in a value", [](XmlDocumentWriter& w) { w.Attribute("v", "'\""); }},
        {"attribute name with =", [](XmlDocumentWriter& w) { w.Attribute("a=b", "1"); }},
        {"attribute after content", [](XmlDocumentWriter& w) { w.Text("t"); w.Attribute("a", "1"); }},
        {"comment end in a comment", [](XmlDocumentWriter& w) { w.Comment("a-->b"); }},
        {"element name of two words", [](XmlDocumentWriter& w) { w.OpenElement("a b"); }},
        {"empty element name", [](XmlDocumentWriter& w) { w.OpenElement(""); }},
        {"element name of a comment", [](XmlDocumentWriter& w) { w.OpenElement("!--x"); }},
    };
    // Each step runs inside an opened element 'e', so the refusal comes from the step itself and
    // not from writing outside a root.
    for (const auto& [what, step] : inElement) {
        ExpectRefused(what, [&step](XmlDocumentWriter& w) {
            w.OpenElement("e");
            step(w);
        });
    }
    ExpectRefused("text outside the root", [](XmlDocumentWriter& w) { w.Text("t"); });
    ExpectRefused("close without an element", [](XmlDocumentWriter& w) { w.CloseElement(); });
    // One root closed and a second opened must be refused.
    ExpectRefused("second root", [](XmlDocumentWriter& w) {
        w.OpenElement("a");
        w.CloseElement();
        w.OpenElement("b");
    });
}

TEST(XmlDocumentWriter, FinishWantsOneClosedRoot) {
    std::string document;
    std::string error;
    EXPECT_FALSE(XmlDocumentWriter().Finish(document, error));
    XmlDocumentWriter open;
    open.OpenElement("e");
    // An unclosed root makes Finish fail without marking the writer failed; only a refused call
    // does that.
    EXPECT_FALSE(open.Finish(document, error));
    EXPECT_FALSE(open.Failed());
}

}  // namespace
