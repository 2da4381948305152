/*
 * Tests XmlParser, which reads a File into a tree of XmlNode elements, together with XmlNode's
 * lookups and typed getters. Text arrives through MemFile via ParseText, through a file that
 * overstates its length, or through the file system. The reader tolerates unmatched closing tags,
 * cut-off input and several top-level elements, and swaps square brackets in attribute values for
 * angle brackets. AttributesOf and SameElement compare trees, and reported problems are counted as
 * differences in the shared Debug error count.
 */
#include "ParseText.h"

#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/Xml/XmlAttribute.h"
#include "Tests/Library/File/FileTestDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(XmlParser, ReadsElementsAttributesAndChildren) {
    const auto root = ParseText("<Config lang=\"de\"><Debug/></Config>");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->nodeName.c_str(), "Config");
    ASSERT_EQ(root->attributes.size(), 1u);
    ASSERT_EQ(root->nodes.size(), 1u);
    EXPECT_STREQ(root->nodes[0]->nodeName.c_str(), "Debug");
    // A missing attribute answers the given default.
    EXPECT_STREQ(root->GetAttributeValue("lang", "en"), "de");
    EXPECT_EQ(root->GetAttributeValueInt("missing", 42), 42);
    EXPECT_STREQ(root->GetAttributeValue("missing", "en"), "en");
}

// Attributes keep document order whether their values are double-quoted, single-quoted or bare.
// GetChild answers the first of two children named "x".
TEST(XmlParser, KeepsDocumentOrderOfChildrenAndAttributes) {
    const auto root = ParseText("<r c='3' a=\"1\" b=2><x/><y></y><x k='v'/></r>");
    ASSERT_NE(root, nullptr);
    std::vector<std::string> attributes;
    for (const XmlAttribute* attribute : root->attributes) {
        attributes.push_back(std::string(attribute->name.c_str()) + "=" + attribute->value.c_str());
    }
    EXPECT_EQ(attributes, (std::vector<std::string>{"c=3", "a=1", "b=2"}));
    ASSERT_EQ(root->nodes.size(), 3u);
    EXPECT_EQ(root->GetChild("x"), root->nodes[0]);
    EXPECT_TRUE(root->nodes[2]->HasAttribute("k"));
}

// A comment may hold '<' and '>' and may be empty ("<!---->"). Neither kind adds a child or any
// text to the value.
TEST(XmlParser, SkipsCommentsEvenWithMarkupInside) {
    const auto root = ParseText("<r><a/><!-- <b x='1'> > --><c/><!----></r>");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->nodes.size(), 2u);
    EXPECT_TRUE(root->nodes[0]->HasName("a"));
    EXPECT_TRUE(root->nodes[1]->HasName("c"));
    EXPECT_STREQ(root->value.c_str(), "");
}

// The brackets are swapped only inside attribute values, and a '>' inside a quoted value stays as
// it is.
TEST(XmlParser, SquareBracketsInAttributeValuesStandForAngleBrackets) {
    const auto root = ParseText("<r v=\"[b]\" w='a>b'/>");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetAttributeValue("v", ""), "<b>");
    EXPECT_STREQ(root->GetAttributeValue("w", ""), "a>b");
}

// Text before and after a child is joined into one value, keeping its whitespace.
TEST(XmlParser, ValueKeepsTextAndWhitespaceBetweenChildren) {
    const auto root = ParseText("<r>one\n    two<c/> three</r>");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->value.c_str(), "one\n    two three");
}

// Quotes delimit runs of text and vanish; "=", ">" and "/>" outside a tag are dropped.
TEST(XmlParser, TextLosesQuotesAndMarkupCharacters) {
    // Trace: "a=b" gives "ab". The '>' drops out of " > ", leaving two spaces. "c/>" gives "c".
    // "\"d <e>\"" gives "d <e>" with no child made. 'f' gives f.
    const auto root = ParseText("<r>a=b > c/> \"d <e>\" 'f'</r>");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->value.c_str(), "ab  c d <e> f");
}

TEST(XmlParser, NamesAreCaseSensitive) {
    const auto root = ParseText("<Config><Screen Width='1'/></Config>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetChild("screen"), nullptr);
    EXPECT_FALSE(root->HasChild("SCREEN"));
    ASSERT_TRUE(root->HasChild("Screen"));
    EXPECT_FALSE(root->GetChild("Screen")->HasAttribute("width"));
    EXPECT_TRUE(root->HasName("Config"));
    EXPECT_FALSE(root->HasName("config"));
}

struct TypedCase {
    const char* text;
    int asInt;
    bool asBool;
    float asFloat;
};

// A present value is always parsed, even an empty one. "" gives 0, false and 0 rather than the
// defaults. GetAttributeValueBool is true only for the word true in any case, so "1" reads false.
// "-3.75" gives -3 as an int.
TEST(XmlParser, TypedGettersParseAPresentValueAndDefaultOnlyAMissingOne) {
    const TypedCase cases[] = {
        {"12", 12, false, 12.0f}, {"-3.75", -3, false, -3.75f}, {"TRUE", 0, true, 0.0f},
        {"true", 0, true, 0.0f},  {"1", 1, false, 1.0f},        {"abc", 0, false, 0.0f},
        {"", 0, false, 0.0f},
    };
    for (const TypedCase& c : cases) {
        const auto root = ParseText(std::string("<r v=\"") + c.text + "\"/>");
        ASSERT_NE(root, nullptr) << c.text;
        EXPECT_EQ(root->GetAttributeValueInt("v", 99), c.asInt) << c.text;
        EXPECT_EQ(root->GetAttributeValueBool("v", true), c.asBool) << c.text;
        EXPECT_FLOAT_EQ(root->GetAttributeValueFloat("v", 99.0f), c.asFloat) << c.text;
    }
    const auto root = ParseText("<r/>");
    EXPECT_EQ(root->GetAttributeValueInt("v", 99), 99);
    EXPECT_TRUE(root->GetAttributeValueBool("v", true));
    EXPECT_FLOAT_EQ(root->GetAttributeValueFloat("v", 2.5f), 2.5f);
}

// Name, attribute and text of 1000 to 5000 characters come back whole. The mismatched "</x>" still
// closes the element.
TEST(XmlParser, ReadsTokensLongerThanAnyFixedBufferWhole) {
    const std::string longName(1000, 'n');
    const std::string longValue(5000, 'v');
    const std::string longText(3000, 't');
    const auto root =
        ParseText("<" + longName + " " + longName + "='" + longValue + "'>" + longText + "</x>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::string(root->nodeName.c_str()), longName);
    EXPECT_EQ(std::string(root->GetAttributeValue(longName.c_str(), "")), longValue);
    EXPECT_EQ(std::string(root->value.c_str()), longText);
}

// "</wrong junk='1'>" closes b although the names differ, and its attribute is ignored. The
// unclosed c runs to the end of the file, holding "text" as a's second child.
TEST(XmlParser, ClosingTagsAreNotMatchedAndAMissingOneEndsAtTheEndOfTheFile) {
    const auto root = ParseText("<a><b></wrong junk='1'><c>text");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->HasName("a"));
    ASSERT_EQ(root->nodes.size(), 2u);
    EXPECT_TRUE(root->nodes[0]->HasName("b"));
    EXPECT_STREQ(root->nodes[1]->value.c_str(), "text");
}

// Of two top-level elements, the tree holds the second. The trailing text is dropped.
TEST(XmlParser, KeepsTheLastTopLevelElement) {
    const auto root = ParseText("<first><x/></first>\n<second/>\ntrailing text");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->HasName("second"));
}

TEST(XmlParser, GivesNoTreeWithoutAnElement) {
    for (const char* text : {"", "   ", "just text", "<!-- only a comment -->", "</closing>"}) {
        EXPECT_EQ(ParseText(text), nullptr) << text;
    }
}

// The name=value strings keep document order, so comparing two vectors checks order as well as
// values.
std::vector<std::string> AttributesOf(const XmlNode& node) {
    std::vector<std::string> attributes;
    for (const XmlAttribute* attribute : node.attributes) {
        attributes.push_back(std::string(attribute->name.c_str()) + "=" + attribute->value.c_str());
    }
    return attributes;
}

// The same name, attributes, text and children.
::testing::AssertionResult SameElement(const XmlNode& a, const XmlNode& b) {
    // Child counts are compared before recursing, so the index below stays in range for both
    // nodes.
    if (std::strcmp(a.nodeName.c_str(), b.nodeName.c_str()) != 0 || AttributesOf(a) != AttributesOf(b) ||
        std::strcmp(a.value.c_str(), b.value.c_str()) != 0 || a.nodes.size() != b.nodes.size()) {
        return ::testing::AssertionFailure() << "<" << a.nodeName.c_str() << "> differs from <"
                                             << b.nodeName.c_str() << ">";
    }
    for (std::size_t i = 0; i < a.nodes.size(); ++i) {
        // The first differing descendant's failure is passed up unchanged.
        const ::testing::AssertionResult child = SameElement(*a.nodes[i], *b.nodes[i]);
        if (!child) {
            return child;
        }
    }
    return ::testing::AssertionSuccess();
}

// Every cut of a document gives a tree in which whatever the cut left whole reads as in the
// whole document: the root from its name on, its attributes once its tag is closed, each child
// once it is closed.
TEST(XmlParser, EveryTruncationOfADocumentKeepsWhatItLeftWhole) {
    // Below "<root" (5 characters) a cut is not checked at all. tagEnd is the first '>', which
    // ends the root's start tag because the brackets in b's value are square.
    const std::string document =
        "<root a=\"1\" b='[x]'><!-- c --><child name=\"n\" v=2/>text \"q\"<e></e></root>";
    const auto whole = ParseText(document);
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(whole->nodes.size(), 2u);
    const std::size_t nameEnd = std::strlen("<root");
    const std::size_t tagEnd = document.find('>') + 1;
    const std::size_t childEnd = document.find("/>") + 2;
    const std::size_t eEnd = document.find("</e>") + 4;
    // The range is inclusive, so the last cut is the whole document.
    for (std::size_t length = 0; length <= document.size(); ++length) {
        const std::string cut = document.substr(0, length);
        SCOPED_TRACE(cut);
        const auto tree = ParseText(cut);
        if (length < nameEnd) {
            continue;  // the root's name is not whole yet
        }
        ASSERT_NE(tree, nullptr);
        EXPECT_TRUE(tree->HasName("root"));
        if (length >= tagEnd) {
            EXPECT_EQ(AttributesOf(*tree), AttributesOf(*whole));
        }
        if (length >= childEnd) {
            ASSERT_GE(tree->nodes.size(), 1u);
            EXPECT_TRUE(SameElement(*tree->nodes[0], *whole->nodes[0]));
        }
        if (length >= eEnd) {
            ASSERT_GE(tree->nodes.size(), 2u);
            EXPECT_TRUE(SameElement(*tree->nodes[1], *whole->nodes[1]));
        }
    }
    // The comment and the quoted text make no children, so the root has exactly two: child and e.
    EXPECT_EQ(AttributesOf(*whole), (std::vector<std::string>{"a=1", "b=<x>"}));
    EXPECT_EQ(AttributesOf(*whole->nodes[0]), (std::vector<std::string>{"name=n", "v=2"}));
    EXPECT_TRUE(whole->nodes[1]->HasName("e"));
}

// MAX_DEPTH + 10 nested opening tags raise one error. The chain of first children holds exactly
// MAX_DEPTH nodes, so the deeper tags leave no nodes.
TEST(XmlParser, StopsAtTheNestingBoundWithAReport) {
    std::string text;
    for (int i = 0; i < XmlParser::MAX_DEPTH + 10; ++i) {
        text += "<e>";
    }
    const int errors = Debug::Instance()->GetErrorCount();
    const auto root = ParseText(text);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    int depth = 0;
    for (const XmlNode* node = root.get(); node; node = node->nodes.empty() ? nullptr : node->nodes[0]) {
        ++depth;
    }
    EXPECT_EQ(depth, XmlParser::MAX_DEPTH);
}

TEST(XmlParser, RemoveChildHandsTheChildOver) {
    const auto root = ParseText("<r><a/><b/></r>");
    ASSERT_NE(root, nullptr);
    // The test owns a through unique_ptr, so RemoveChild must leave it alive, and the root must no
    // longer delete it.
    std::unique_ptr<XmlNode> a(root->GetChild("a"));
    root->RemoveChild(a.get());
    ASSERT_EQ(root->nodes.size(), 1u);
    EXPECT_TRUE(root->nodes[0]->HasName("b"));
    // Removing a node that is no longer a child changes nothing.
    root->RemoveChild(a.get());
    EXPECT_EQ(root->nodes.size(), 1u);
}

// A file whose length claims more than it delivers.
class ClaimingFile : public File {
public:
    ClaimingFile(std::string text, unsigned int claimed) : text(std::move(text)), claimed(claimed) {}

    bool Open(const char*, const char*) override { return false; }
    bool Close() override { return true; }
    bool IsValid() override { return true; }
    // At most the bytes left in text are copied, so position never passes the text's end whatever
    // length is asked for.
    unsigned int Read(void* buffer, unsigned int length) override {
        const unsigned int n = std::min<unsigned int>(length, static_cast<unsigned int>(text.size()) - position);
        std::memcpy(buffer, text.data() + position, n);
        position += n;
        return n;
    }
    unsigned int Write(const void*, unsigned int) override { return 0; }
    bool Eof() override { return position >= text.size(); }
    unsigned int Tell() override { return position; }
    void Seek(unsigned int, int) override {}
    // Length reports the claimed size, not the text's size, which lets the tests below overstate
    // or inflate it.
    unsigned int Length() override { return claimed; }

private:
    std::string text;
    unsigned int claimed;
    unsigned int position = 0;
};

// The file claims 4000 bytes but delivers 10, and the tree is built from the 10 actually read.
TEST(XmlParser, ReadsOnlyTheBytesAFileDelivers) {
    ClaimingFile file("<a b='1'/>", 4000);
    XmlParser parser;
    const std::unique_ptr<XmlNode> root(parser.ParseFile(&file, false));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->HasName("a"));
    EXPECT_EQ(root->GetAttributeValueInt("b", 0), 1);
}

// A claimed length one past MAX_FILE_LENGTH is refused with one error and no tree.
TEST(XmlParser, RefusesAFileTooLargeToHold) {
    ClaimingFile file("<a/>", XmlParser::MAX_FILE_LENGTH + 1);
    const int errors = Debug::Instance()->GetErrorCount();
    XmlParser parser;
    EXPECT_EQ(parser.ParseFile(&file, false), nullptr);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
}

TEST(XmlParser, ReadsAFileThroughTheFileSystem) {
    FileTestDisc disc;
    FileSystem::Instance()->Init();
    disc.Write("menus/test.xml", "<Menu name='main'/>");
    XmlParser parser;
    const std::unique_ptr<XmlNode> root(parser.ParseFile("menus/test.xml"));
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetAttributeValue("name", ""), "main");
    XmlParser other;
    // A path that does not exist on the disc gives no tree.
    EXPECT_EQ(other.ParseFile("menus/missing.xml"), nullptr);
}

}  // namespace

namespace {

// Only a file holding one element with every tag closed counts as complete. Two top-level
// elements, unclosed elements or a start tag cut inside its attributes do not.
TEST(XmlParser, TellsWhetherTheFileWasWhole) {
    struct Case {
        const char* text;
        bool complete;
    };
    const Case cases[] = {
        {"<a><b/><c></c></a>", true},
        {"<a><b/>", false},
        {"<a><b><c/></b>", false},
        {"<a/><b/>", false},
        {"<a x=\"1\"", false},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        MemFile file;
        file.OpenMemory(reinterpret_cast<unsigned char*>(text.data()), static_cast<int>(text.size()), nullptr);
        XmlParser parser;
        const std::unique_ptr<XmlNode> root(parser.ParseFile(&file, false));
        EXPECT_EQ(parser.IsComplete(), c.complete) << c.text;
    }
}

}  // namespace
