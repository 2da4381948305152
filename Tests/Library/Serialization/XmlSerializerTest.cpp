/*
 * Tests for XmlSerializer. ParseFile reads an XML document from the test disc into a Cast, and a
 * serializer built with true writes objects into XmlNode trees. On reading, a document element
 * named root, in any case, holds the objects, and any other document element is itself one object.
 * Each element's name attribute, joined to its ancestors' names with '|', names the member it
 * fills. An element marked dynamic="true" is first created through the callback. Attributes are
 * keyed by the names given to Update, and XmlDocumentWriter turns written trees into text so that
 * the round trip goes through a real file.
 */
#include "../File/FileTestDisc.h"

#include "Library/Base/Object.h"
#include "Library/Debug/Debug.h"
#include "Library/Main/Cast.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/Vector4.h"
#include "Library/Serialization/XmlSerializer.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"
#include "Library/Xml/XmlAttribute.h"
#include "Library/Xml/XmlNode.h"
#include "Tools/Xml/XmlDocumentWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// A menu-like tunable with a field of every type; its keys are its attribute names. The
// sections are there as in every Serialize: the XML form ignores them.
class XmlTunable : public Object {
public:
    // Each Update key becomes the attribute that holds that field. The Section calls are kept as
    // every Serialize has them, and the XML form ignores them.
    void Serialize(Serializer* s, const char* name) override {
        s->Section("XmlTunable", name);
        Object::Serialize(s, name);
        s->Update("count", &count);
        s->Update("rate", &rate);
        s->Update("enabled", &enabled);
        s->Update("title", title);
        s->Update("offset", &offset);
        s->Update("position", &position);
        s->Update("plane", &plane);
        s->Update("area", &area);
        s->Update("turn", &turn);
        s->Update("tint", &tint);
        s->Update("basis", &basis);
        s->Update("world", &world);
        s->SectionEnd();
    }

    int count = 3;
    float rate = 2.0f;
    bool enabled = false;
    String title = "none";
    Vector2 offset{0.5f, 0.5f};
    Vector3 position{1.0f, 2.0f, 3.0f};
    Vector4 plane{0.0f, 1.0f, 0.0f, 0.0f};
    FRect area{0.0f, 0.0f, 1.0f, 1.0f};
    Quaternion turn;
    Color tint{0.0f, 0.0f, 1.0f, 1.0f};
    Matrix3 basis;
    Matrix4 world;
};

// A panel holding a nested object of its own, named "Inner".
class XmlPanel : public Object {
public:
    // Naming the nested object gives its written element name="Inner", and on reading its element
    // is matched by that name.
    XmlPanel() { inner.SetName("Inner"); }

    void Serialize(Serializer* s, const char* name) override {
        s->Section("XmlPanel", name);
        s->Update("width", &width);
        // Updating a nested Object reads or writes a child element for it instead of an attribute.
        s->Update("inner", &inner);
        s->SectionEnd();
    }

    float width = 1.0f;
    XmlTunable inner;
};

namespace {

// Most fields must match exactly. Tint is allowed half a step of 1/255 because the XML form stores
// each channel as an integer from 0 to 255. FRect is compared field by field.
void ExpectSame(const XmlTunable& a, const XmlTunable& b) {
    EXPECT_EQ(a.count, b.count);
    EXPECT_FLOAT_EQ(a.rate, b.rate);
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_STREQ(a.title.c_str(), b.title.c_str());
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.plane, b.plane);
    EXPECT_EQ(a.area.x, b.area.x);
    EXPECT_EQ(a.area.y, b.area.y);
    EXPECT_EQ(a.area.width, b.area.width);
    EXPECT_EQ(a.area.height, b.area.height);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.turn.tuple[i], b.turn.tuple[i]) << "turn " << i;
    }
    EXPECT_NEAR(a.tint.red, b.tint.red, 0.5f / 255.0f);
    EXPECT_NEAR(a.tint.green, b.tint.green, 0.5f / 255.0f);
    EXPECT_NEAR(a.tint.blue, b.tint.blue, 0.5f / 255.0f);
    EXPECT_NEAR(a.tint.alpha, b.tint.alpha, 0.5f / 255.0f);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(a.basis.entry[i], b.basis.entry[i]) << "basis " << i;
    }
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(a.world.entry[i], b.world.entry[i]) << "world " << i;
    }
}

// The document text of a tree, as the tools write it.
void WriteElement(XmlDocumentWriter& writer, const XmlNode& node) {
    writer.OpenElement(node.nodeName.c_str());
    for (const XmlAttribute* attribute : node.attributes) {
        writer.Attribute(attribute->name.c_str(), attribute->value.c_str());
    }
    for (const XmlNode* child : node.nodes) {
        WriteElement(writer, *child);
    }
    writer.CloseElement();
}

// A failed Finish marks the test as failed with the writer's error text, and the document is
// returned anyway.
std::string DocumentOf(const XmlNode& root) {
    XmlDocumentWriter writer("");
    WriteElement(writer, root);
    std::string document;
    std::string error;
    EXPECT_TRUE(writer.Finish(document, error)) << error;
    return document;
}

// "<absent>" marks a missing attribute, so a test can tell it apart from an attribute whose value
// is empty.
std::string AttributeOf(const XmlNode& node, const char* name) {
    const XmlAttribute* attribute = node.GetAttribute(name);
    return attribute ? attribute->value.c_str() : "<absent>";
}

class XmlSerializerTest : public testing::Test {
protected:
    // Loads the document from a file of the test disc, creating dynamic objects through
    // Create when withCallback.
    void Load(const std::string& document, bool withCallback = true) {
        disc.Write("menu.xml", document);
        XmlSerializer::ParseFile("menu.xml", &cast, withCallback ? &callback : nullptr);
    }

    // owned keeps every object alive after cast.Clear(false), so the pointers a test holds stay
    // valid across cases.
    XmlTunable* Add(const char* name) {
        owned.push_back(std::make_unique<XmlTunable>());
        cast.AddMember(owned.back().get(), name, false, false);
        return owned.back().get();
    }

    // The creation callback of the menus: makes the class it knows and puts it into the cast,
    // unless told to keep it out.
    Object* Create(Cast* target, const char* className, const char* objectName) {
        // The name passed in is the full '|' path, so a nested element is logged as, for example,
        // "XmlTunable New|Kid".
        calls.push_back(std::string(className) + " " + objectName);
        if (std::string(className) != "XmlTunable") {
            return nullptr;
        }
        owned.push_back(std::make_unique<XmlTunable>());
        // When addCreatedToCast is false, the object is made but not added to the cast, and the
        // load then leaves it unfilled.
        if (addCreatedToCast) {
            target->AddMember(owned.back().get(), objectName, true, false);
        }
        return owned.back().get();
    }

    // Looks the member up by its exact name and returns null when the cast has none.
    XmlTunable* Member(const char* name) {
        CastMember* member = cast.FindMember(name, 0);
        return member ? static_cast<XmlTunable*>(member->object) : nullptr;
    }

    static int Warnings() { return Debug::Instance()->GetWarningCount(); }
    static int Errors() { return Debug::Instance()->GetErrorCount(); }

    FileTestDisc disc;
    Cast cast{"Menu", "", Cast::GROUP_GAMESTATE};
    std::vector<std::unique_ptr<XmlTunable>> owned;
    std::vector<std::string> calls;
    bool addCreatedToCast = true;
    // Binds creation to this fixture's Create, so calls and owned collect every request made
    // during a load.
    XmlSerializer::CreateCallback callback{
        new XmlSerializer::CreateCallback::MemberDelegate<XmlSerializerTest>(this, &XmlSerializerTest::Create)};
};

}  // namespace

// "ROOT" and "root" both hold objects, so A and B are filled by name. The document element
// "MenuButton" is itself the one object and fills A with count 7, while its nested element is not
// read as member B. An empty "<root/>" changes nothing.
TEST_F(XmlSerializerTest, RootInAnyCaseHoldsObjectsOtherwiseTheDocumentElementIsOne) {
    const struct {
        const char* document;
        int a;
        int b;
    } cases[] = {
        {"<ROOT><XmlTunable name=\"A\" count=\"5\"/><XmlTunable name=\"B\" count=\"6\"/></ROOT>", 5, 6},
        {"<root>\n  <!-- the screen -->\n  <XmlTunable name=\"B\" count=\"8\"/>\n</root>", 3, 8},
        // Any other tag is the one object; the tag does not matter for an existing member.
        {"<MenuButton name=\"A\" count=\"7\"><XmlTunable name=\"B\" count=\"9\"/></MenuButton>", 7, 3},
        {"<root/>", 3, 3},
    };
    // Two new members are added for each case and the cast is cleared after it, so earlier cases
    // cannot fill these members.
    for (const auto& c : cases) {
        XmlTunable* a = Add("A");
        XmlTunable* b = Add("B");
        Load(c.document);
        EXPECT_EQ(a->count, c.a) << c.document;
        EXPECT_EQ(b->count, c.b) << c.document;
        cast.Clear(false);
    }
}

// The nested elements form the paths "a", "a|b" and "a|b|c". Only "a|b" and "a|b|c" exist, and
// "A|B" stays at its default because member paths compare with case. No callback call is made,
// because nothing is marked dynamic.
TEST_F(XmlSerializerTest, ChildElementsFillTheMembersNamedByTheirPath) {
    XmlTunable* ab = Add("a|b");
    XmlTunable* abc = Add("a|b|c");
    XmlTunable* wrongCase = Add("A|B");
    // "a" itself is not in the cast: its children are still visited.
    Load("<root>"
         "<XmlTunable name=\"a\" count=\"1\">"
         "<XmlTunable name=\"b\" count=\"2\"><XmlTunable name=\"c\" count=\"3\"/></XmlTunable>"
         "</XmlTunable>"
         "</root>");
    EXPECT_EQ(ab->count, 2);
    EXPECT_EQ(abc->count, 3);
    EXPECT_EQ(wrongCase->count, XmlTunable().count);  // member names compare exactly
    EXPECT_TRUE(calls.empty());
}

// "New" and "New|Kid" are created and filled, and "TRUE" counts as dynamic. "Static" and "Off" are
// not dynamic and name no member, so nothing is created for them. "Unknown" is requested but the
// callback returns null, which leaves two members.
TEST_F(XmlSerializerTest, DynamicElementsAreCreatedAndFilledInTheSamePass) {
    Load("<root>"
         "<XmlTunable name=\"New\" dynamic=\"true\" count=\"9\">"
         "<XmlTunable name=\"Kid\" dynamic=\"TRUE\" count=\"4\"/>"
         "<XmlTunable name=\"Static\" count=\"5\"/>"
         "<XmlTunable name=\"Off\" dynamic=\"false\" count=\"6\"/>"
         "</XmlTunable>"
         "<Unknown name=\"Odd\" dynamic=\"true\"/>"
         "</root>");
    EXPECT_EQ(calls, (std::vector<std::string>{"XmlTunable New", "XmlTunable New|Kid", "Unknown Odd"}));
    ASSERT_EQ(cast.GetMemberCount(), 2u);
    ASSERT_NE(Member("New"), nullptr);
    EXPECT_EQ(Member("New")->count, 9);
    ASSERT_NE(Member("New|Kid"), nullptr);
    EXPECT_EQ(Member("New|Kid")->count, 4);
    EXPECT_TRUE(cast.GetMember(0)->dynamic);
}

// An object created but kept out of the cast keeps its default count of 3. Without a callback, a
// dynamic element asks for nothing and adds nothing.
TEST_F(XmlSerializerTest, DynamicObjectsOutsideTheCastOrWithoutACallbackAreNotFilled) {
    addCreatedToCast = false;
    Load("<XmlTunable name=\"Loose\" dynamic=\"true\" count=\"9\"/>");
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0]->count, 3);
    EXPECT_EQ(cast.GetMemberCount(), 0u);

    calls.clear();
    Load("<XmlTunable name=\"Loose\" dynamic=\"true\" count=\"9\"/>", false);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(cast.GetMemberCount(), 0u);
}

// Each case gives the attributes to load and a function that applies the expected changes to a
// default object. For example, "51,102" gives 51/255 = 0.2 for red and 102/255 = 0.4 for green.
TEST_F(XmlSerializerTest, AttributesReadByTypeAndMissingOnesKeepTheField) {
    const struct {
        const char* attributes;
        std::function<void(XmlTunable&)> expect;
    } cases[] = {
        {"", [](XmlTunable&) {}},
        {"count=\"-12\" rate=\"0.25\" enabled=\"TRUE\" title=\"Play\"",
         [](XmlTunable& t) {
             t.count = -12;
             t.rate = 0.25f;
             t.enabled = true;
             t.title = "Play";
         }},
        // Only the word true is true; a present value that is no number reads as 0.
        {"enabled=\"1\" count=\"abc\"", [](XmlTunable& t) { t.count = 0; }},
        // The reader's only escapes; an empty value is a value.
        {"title=\"[b]\"", [](XmlTunable& t) { t.title = "<b>"; }},
        {"title=\"\"", [](XmlTunable& t) { t.title = ""; }},
        {"title='say \"hi\"'", [](XmlTunable& t) { t.title = "say \"hi\""; }},
        {"tint=\"255,128,0,255\"", [](XmlTunable& t) { t.tint.Set(255, 128, 0, 255); }},
        // Channels a short text lacks keep theirs.
        {"tint=\"51,102\"",
         [](XmlTunable& t) {
             t.tint.red = 0.2f;
             t.tint.green = 0.4f;
         }},
        {"offset=\"-1,8.5\" plane=\"1,2,3,4\" area=\"10,20,30,40\" turn=\"0,0.5,0.5,0.25\"",
         [](XmlTunable& t) {
             t.offset = Vector2(-1.0f, 8.5f);
             t.plane = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
             t.area = FRect(10.0f, 20.0f, 30.0f, 40.0f);
             t.turn = Quaternion(0.0f, 0.5f, 0.5f, 0.25f);
         }},
        {"position=\"4,5,6\"", [](XmlTunable& t) { t.position = Vector3(4.0f, 5.0f, 6.0f); }},
        // Spaces instead of commas: only x is read.
        {"position=\"4 5 6\"", [](XmlTunable& t) { t.position.x = 4.0f; }},
        {"basis=\"1\t2 3  4\t5 6 7 8 9\"",
         [](XmlTunable& t) {
             for (int i = 0; i < 9; ++i) t.basis.entry[i] = static_cast<float>(i + 1);
         }},
        // A short matrix sets its leading entries.
        {"basis=\"5 6\"",
         [](XmlTunable& t) {
             t.basis.entry[0] = 5.0f;
             t.basis.entry[1] = 6.0f;
         }},
        {"world=\"0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\"",
         [](XmlTunable& t) {
             for (int i = 0; i < 16; ++i) t.world.entry[i] = static_cast<float>(i);
         }},
    };
    // A new member "T" is added for each case and compared with a default object that has the
    // case's changes applied. The cast is then cleared so the next case starts fresh.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        XmlTunable* loaded = Add("T");
        Load(std::string("<XmlTunable name=\"T\" ") + c.attributes + "/>");
        XmlTunable expected;
        c.expect(expected);
        ExpectSame(*loaded, expected);
        cast.Clear(false);
    }
}

// A value that is not a finite number is refused and its field keeps its default; the other
// attributes still load.
TEST_F(XmlSerializerTest, NonFiniteValuesAreRefusedWithAReport) {
    // Each value is NaN or infinite. 1e39 counts too, because it is above the float maximum of
    // about 3.4e38. Only the field holding the bad value is refused, with one warning, while
    // count="9" in the same element still loads.
    const char* const attributes[] = {
        "rate=\"nan\"",
        "rate=\"-inf\"",
        "position=\"4,nan,6\"",
        "area=\"0,0,1e39,1\"",
        "basis=\"1 0 0 0 nan 0 0 0 1\"",
        "world=\"2 0 0 0 0 1 0 0 0 0 1 0 0 0 0 inf\"",
    };
    for (const char* spoilt : attributes) {
        SCOPED_TRACE(spoilt);
        XmlTunable* loaded = Add("T");
        const int warnings = Warnings();
        Load(std::string("<XmlTunable name=\"T\" count=\"9\" ") + spoilt + "/>");
        XmlTunable expected;
        expected.count = 9;
        ExpectSame(*loaded, expected);
        EXPECT_EQ(Warnings() - warnings, 1);
        cast.Clear(false);
    }
}

// The panel's nested object takes the element named "INNER", so the member "Panel|Inner" is not
// visited and keeps count 3. "Other" is not consumed and fills "Panel|Other" with 12.
TEST_F(XmlSerializerTest, NestedObjectsConsumeTheirElement) {
    XmlPanel panel;
    cast.AddMember(&panel, "Panel", false, false);
    // Members whose paths the child elements also name: the one consumed by the nested
    // object is not visited again.
    XmlTunable* inner = Add("Panel|Inner");
    XmlTunable* other = Add("Panel|Other");
    Load("<root>"
         "<XmlPanel name=\"Panel\" width=\"3.5\">"
         "<XmlTunable name=\"INNER\" count=\"11\"/>"
         "<XmlTunable name=\"Other\" count=\"12\"/>"
         "</XmlPanel>"
         "</root>");
    EXPECT_FLOAT_EQ(panel.width, 3.5f);
    EXPECT_EQ(panel.inner.count, 11);  // names of nested objects compare without case
    EXPECT_EQ(inner->count, 3);
    EXPECT_EQ(other->count, 12);

    // Without an element of its own the nested object keeps its fields.
    XmlPanel bare;
    cast.AddMember(&bare, "Bare", false, false);
    // The "Bare" element has no child, so reading it sets width and leaves the nested object
    // untouched.
    Load("<XmlPanel name=\"Bare\" width=\"2\"/>");
    EXPECT_FLOAT_EQ(bare.width, 2.0f);
    EXPECT_EQ(bare.inner.count, 3);
}

// The writer needs an element to write into, given by PushNode, and the object becomes one child
// element named after its class. Floats are written with six decimals. Vectors, rects and
// quaternions are joined by commas, and matrices by spaces. Tint is 0.5 × 255 = 127.5, stored as
// 127, and 0.25 × 255 = 63.75, stored as 63.
TEST_F(XmlSerializerTest, WritesEachTypeInItsAttributeForm) {
    XmlTunable t;
    t.count = -12;
    t.rate = 0.25f;
    t.enabled = true;
    t.title = "Play";
    t.offset = Vector2(1.0f, -2.0f);
    t.tint = Color(0.5f, 0.25f, 1.0f, 0.0f);
    t.basis.entry[4] = 2.5f;

    XmlNode root("root");
    XmlSerializer writer(true);
    writer.PushNode(&root);
    writer.Update("T", &t);
    writer.PopNode();

    ASSERT_EQ(root.nodes.size(), 1u);
    const XmlNode& element = *root.nodes[0];
    EXPECT_STREQ(element.nodeName.c_str(), "XmlTunable");
    EXPECT_EQ(element.attributes.size(), 13u);  // the name and twelve fields, no "dynamic"
    const struct {
        const char* key;
        const char* text;
    } expected[] = {
        {"name", ""},  // the object was never named
        {"count", "-12"},
        {"rate", "0.250000"},
        {"enabled", "true"},
        {"title", "Play"},
        {"offset", "1.000000,-2.000000"},
        {"position", "1.000000,2.000000,3.000000"},
        {"plane", "0.000000,1.000000,0.000000,0.000000"},
        {"area", "0.000000,0.000000,1.000000,1.000000"},
        {"turn", "0.000000,0.000000,0.000000,1.000000"},
        {"tint", "127,63,255,0"},  // each channel x 255, cut to an integer
        {"basis", "1.000000 0.000000 0.000000 0.000000 2.500000 0.000000 0.000000 0.000000 1.000000"},
        {"world",
         "1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 "
         "0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(AttributeOf(element, e.key), e.text) << e.key;
    }
}

// Writes a panel with every field changed, turns the tree into text, and loads that text from a
// file into a separate panel, which must match the written one field by field.
TEST_F(XmlSerializerTest, AWrittenDocumentLoadsBackThroughAFile) {
    XmlPanel written;
    written.width = 4.25f;
    XmlTunable& t = written.inner;
    t.count = 42;
    t.rate = -0.125f;
    t.enabled = true;
    t.title = "A <b> title";
    t.offset = Vector2(0.125f, -8.0f);
    t.position = Vector3(-1.5f, 0.0f, 7.25f);
    t.plane = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
    t.area = FRect(10.0f, 20.0f, 30.0f, 40.0f);
    t.turn = Quaternion(0.0f, 0.5f, 0.5f, 0.25f);
    t.tint = Color(255, 128, 0, 64);
    for (int i = 0; i < 9; ++i) t.basis.entry[i] = static_cast<float>(i) * 0.5f - 2.0f;
    for (int i = 0; i < 16; ++i) t.world.entry[i] = static_cast<float>(i) * 1.25f;
    written.SetName("Panel");

    XmlNode root("root");
    XmlSerializer writer(true);
    writer.PushNode(&root);
    // The member is dynamic, so the panel's element gets dynamic="true". The nested element gets
    // no dynamic attribute, as the checks below show.
    CastMember member{&written, true};
    writer.SetCurrentCastMember(&member);
    writer.Update("Panel", &written);
    writer.PopNode();

    // "dynamic" goes to the member's element only, not to its nested object's.
    ASSERT_EQ(root.nodes.size(), 1u);
    EXPECT_EQ(AttributeOf(*root.nodes[0], "dynamic"), "true");
    ASSERT_EQ(root.nodes[0]->nodes.size(), 1u);
    EXPECT_EQ(AttributeOf(*root.nodes[0]->nodes[0], "name"), "Inner");
    EXPECT_EQ(AttributeOf(*root.nodes[0]->nodes[0], "dynamic"), "<absent>");

    XmlPanel read;
    cast.AddMember(&read, "Panel", false, false);
    Load(DocumentOf(root));
    EXPECT_FLOAT_EQ(read.width, 4.25f);
    ExpectSame(read.inner, written.inner);
}

// With skipping on, both the empty title and the unset name are left out of the element. With
// skipping off, both are written with an empty value.
TEST_F(XmlSerializerTest, EmptyAttributesAreSkippedOnlyWhenAsked) {
    XmlTunable t;
    t.title = "";
    for (const bool skip : {false, true}) {
        XmlNode root("root");
        XmlSerializer writer(true);
        writer.SetSkipEmptyAttributes(skip);
        writer.PushNode(&root);
        writer.Update("T", &t);
        writer.PopNode();
        ASSERT_EQ(root.nodes.size(), 1u);
        EXPECT_EQ(AttributeOf(*root.nodes[0], "title"), skip ? "<absent>" : "") << skip;
        EXPECT_EQ(AttributeOf(*root.nodes[0], "name"), skip ? "<absent>" : "") << skip;
    }
}

// A document with no element, or an empty one, counts one warning and changes nothing. A cut
// document counts no warning and keeps the rate it had already read: 5 from an unclosed tag and 6
// from an element cut after its start.
TEST_F(XmlSerializerTest, BadDocumentsLeaveTheCastAsItIs) {
    XmlTunable* a = Add("A");
    const struct {
        const char* document;
        int warnings;
    } cases[] = {
        {"no element here", 1},
        {"", 1},
        // An element that never closes ends with the file; one that is cut inside its tag
        // keeps what it read.
        {"<XmlTunable name=\"A\" rate=\"5\"", 0},
        {"<root><XmlTunable name=\"A\" rate=\"6\"><XmlTunable", 0},
    };
    float rates[] = {2.0f, 2.0f, 5.0f, 6.0f};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        a->rate = 2.0f;
        const int warnings = Warnings();
        Load(cases[i].document);
        EXPECT_EQ(Warnings(), warnings + cases[i].warnings) << cases[i].document;
        EXPECT_FLOAT_EQ(a->rate, rates[i]) << cases[i].document;
    }

    const int warnings = Warnings();
    // A file missing from the disc and a null path each count one warning.
    XmlSerializer::ParseFile("missing.xml", &cast, &callback);
    XmlSerializer::ParseFile(nullptr, &cast, &callback);
    EXPECT_EQ(Warnings(), warnings + 2);

    // Without a cast nothing is found and nothing created.
    a->rate = 2.0f;
    disc.Write("menu.xml", "<XmlTunable name=\"A\" dynamic=\"true\" rate=\"7\"/>");
    // With no cast, the dynamic element asks the callback for nothing and member A keeps its rate
    // of 2.
    XmlSerializer::ParseFile("menu.xml", nullptr, &callback);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(a->rate, 2.0f);
}

TEST_F(XmlSerializerTest, WritingAnObjectNeedsAnElementToWriteInto) {
    XmlTunable t;
    XmlSerializer writer(true);
    const int errors = Errors();
    // No PushNode was called, so there is no element to write into, and the call counts one error.
    writer.Update("T", &t);
    EXPECT_EQ(Errors(), errors + 1);
}
