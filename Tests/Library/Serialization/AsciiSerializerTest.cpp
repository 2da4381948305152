/*
 * Tests AsciiSerializer, the text form of the settings serializer, in both directions. Writing
 * goes into a TextBufferFile whose text is compared whole. Reading goes through Reader, which
 * opens a MemFile over a string and builds a reading serializer that takes one block of lines from
 * it. Read and WriteObject hand an Object to Update, which calls the object's Serialize.
 * ReadSettingsFile instead passes the text to ParseFile with a Cast that holds the object, and
 * captures the reports written along the way.
 */
#include "SampleTunable.h"

#include "Library/Debug/Debug.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/File/MemFile.h"
#include "Library/Main/Cast.h"
#include "Library/GameElements/GameElementPointer.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Tools/Settings/TextBufferFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

// A class whose written lines are short enough to compare whole.
class AsciiTiny : public Object {
public:
    // Keys are written in this order, and the cursor tests rely on meeting them in this order when
    // reading.
    void Serialize(Serializer* s, const char* name) override {
        s->Section("AsciiTiny", name);
        s->Update("Count", &count);
        s->Update("Rate", &rate);
        s->Update("On", &on);
        s->Update("Name", text);
        s->SectionEnd();
    }

    int count = 7;
    float rate = 0.5f;
    bool on = true;
    String text = "x";
};

using namespace std::string_literals;

namespace {

// A reading serializer over a text held in memory.
class Reader {
public:
    // Members are built in declaration order: the text, then the MemFile pointing into it, then
    // the serializer. The serializer has its lines as soon as it is built, since GetLines is
    // checked straight after construction.
    explicit Reader(std::string text_) : text(std::move(text_)) {
        file.OpenMemory(reinterpret_cast<unsigned char*>(text.data()),
                        static_cast<int>(text.size()), nullptr);
        // false makes it a reading serializer.
        serializer = std::make_unique<AsciiSerializer>(&file, false);
    }

    AsciiSerializer& operator*() { return *serializer; }
    AsciiSerializer* operator->() { return serializer.get(); }
    MemFile& File() { return file; }

private:
    // Holds the bytes the MemFile reads, so it must outlive the file; being declared first, it is
    // destroyed last.
    std::string text;
    MemFile file;
    std::unique_ptr<AsciiSerializer> serializer;
};

std::string Write(const std::function<void(AsciiSerializer&)>& write) {
    TextBufferFile file;
    // true makes it a writing serializer.
    AsciiSerializer serializer(&file, true);
    write(serializer);
    return file.GetText();
}

std::string WriteObject(Object& object, const char* name) {
    // Update with an Object writes the "class type" line before the object's own sections.
    return Write([&](AsciiSerializer& s) { s.Update(name, &object); });
}

void Read(Object& object, const char* name, const std::string& text) {
    Reader reader(text);
    reader->Update(name, &object);
}

}  // namespace

TEST(AsciiSerializerTest, WritesTheTextSettingsForm) {
    AsciiTiny tiny;
    // Floats print with six decimals, bools as 0 or 1 and strings in quotes; values are indented
    // four spaces, and a blank line follows the closing brace.
    EXPECT_EQ(WriteObject(tiny, "Tiny"),
              "class type: \"AsciiTiny\"\n"
              "[AsciiTiny] \"Tiny\"\n"
              "{\n"
              "    \"Count\" 7\n"
              "    \"Rate\" 0.500000\n"
              "    \"On\" 1\n"
              "    \"Name\" \"x\"\n"
              "}\n\n");
}

TEST(AsciiSerializerTest, WritesEachValueTypeInItsForm) {
    const struct {
        std::function<void(AsciiSerializer&)> write;
        const char* line;
    } cases[] = {
        {[](AsciiSerializer& s) {
             bool b = false;
             s.Update("k", &b);
         },
         "\"k\" 0\n"},
        {[](AsciiSerializer& s) {
             Vector2 v(1, 2);
             s.Update("k", &v);
         },
         "\"k\" 1.000000 2.000000\n"},
        {[](AsciiSerializer& s) {
             Vector3 v(1, 2, 3);
             s.Update("k", &v);
         },
         "\"k\" 1.000000 2.000000 3.000000\n"},
        {[](AsciiSerializer& s) {
             Vector4 v(1, 2, 3, 4);
             s.Update("k", &v);
         },
         "\"k\" 1.000000 2.000000 3.000000 4.000000\n"},
        {[](AsciiSerializer& s) {
             FRect r(1, 2, 3, 4);
             s.Update("k", &r);
         },
         "\"k\" 1.000000 2.000000 3.000000 4.000000\n"},
        {[](AsciiSerializer& s) {
             Color c(0.0f, 0.5f, 1.0f, 0.25f);
             s.Update("k", &c);
         },
         "\"k\" 0.000000 0.500000 1.000000 0.250000\n"},
        {[](AsciiSerializer& s) {
             Quaternion q(1, 2, 3, 4);
             s.Update("k", &q);
         },
         "\"k\" 1.000000 2.000000 3.000000 4.000000\n"},
        {[](AsciiSerializer& s) {
             // A default Matrix3 is the identity, written entry by entry on one line.
             Matrix3 m;
             s.Update("k", &m);
         },
         "\"k\" 1.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 "
         "1.000000\n"},
        {[](AsciiSerializer& s) {
             Matrix4 m;
             s.Update("k", &m);
         },
         "\"k\" 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 "
         "0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000\n"},
        // Nested sections indent by four.
        {[](AsciiSerializer& s) {
             // Each closing brace is followed by a blank line at its own depth, as the expected
             // text shows for both levels.
             int i = 5;
             s.Section("Outer", "a");
             s.Section("Inner", "b");
             s.Update("k", &i);
             s.SectionEnd();
             s.SectionEnd();
         },
         "[Outer] \"a\"\n{\n    [Inner] \"b\"\n    {\n        \"k\" 5\n    }\n\n}\n\n"},
    };
    // Each case writes through a fresh serializer, so the indentation starts at depth 0.
    for (const auto& c : cases) {
        EXPECT_EQ(Write(c.write), c.line);
    }
}

TEST(AsciiSerializerTest, EveryTypeReadsBackWhatWasWritten) {
    SampleTunable written;
    FillSample(written);
    SampleTunable read;
    // The object is written to text and read back into a second object that still has its
    // defaults.
    Read(read, "Sample", WriteObject(written, "Sample"));

    EXPECT_EQ(read.speed, written.speed);
    EXPECT_STREQ(read.label.c_str(), written.label.c_str());
    EXPECT_EQ(read.count, written.count);
    EXPECT_EQ(read.speed2, written.speed2);
    EXPECT_EQ(read.enabled, written.enabled);
    EXPECT_STREQ(read.title.c_str(), "A \"quoted\" title");  // inner quotes kept
    EXPECT_EQ(read.position, written.position);
    EXPECT_EQ(read.area.x, written.area.x);
    EXPECT_EQ(read.area.height, written.area.height);
    EXPECT_EQ(read.offset, written.offset);
    EXPECT_EQ(read.plane, written.plane);
    EXPECT_EQ(read.tint.red, written.tint.red);
    EXPECT_EQ(read.tint.alpha, written.tint.alpha);
    EXPECT_EQ(read.turn.y, written.turn.y);
    EXPECT_EQ(read.turn.w, written.turn.w);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(read.basis.entry[i], written.basis.entry[i]) << i;
    }
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(read.world.entry[i], written.world.entry[i]) << i;
    }
}

TEST(AsciiSerializerTest, ReadsOneBlockAndStopsBeforeTheNextBlock) {
    // One section with one value, followed by the start of a second block.
    const std::string first = "[AsciiTiny] \"T\"\n{\n    \"Count\" 1\n}\n\n";
    Reader reader(first + "OBJECT START\n[AsciiTiny] \"U\"\n{\n    \"Count\" 2\n}\n");
    // The opening brace yields no line: the three lines are the section header, the value and the
    // closing brace.
    ASSERT_EQ(reader->GetLines().size(), 3u);
    // The file position sits right after the first block, so "OBJECT START" is left for the next
    // read.
    EXPECT_EQ(reader.File().Tell(), first.size());
    const AsciiSerializer::Line& section = reader->GetLines()[0];
    EXPECT_EQ(section.type, AsciiSerializer::Line::SECTION);
    EXPECT_STREQ(section.data.c_str(), "AsciiTiny");
    EXPECT_STREQ(section.name.c_str(), "T");
    EXPECT_EQ(reader->GetLines()[1].depth, 1);
    EXPECT_EQ(reader->GetLines()[2].depth, 1);  // a closing brace has the depth of the body
}

// An object that writes one top section for each of two devices.
class AsciiTwoSections : public Object {
public:
    // Two top-level sections share the object's name, so the reader must find the second one after
    // the first has closed.
    void Serialize(Serializer* s, const char* name) override {
        s->Section("Board", name);
        s->Update("Step", &step);
        s->SectionEnd();
        s->Section("Remote", name);
        s->Update("Steer", &steer);
        s->SectionEnd();
    }

    float step = 0.0f;
    float steer = 0.0f;
};

TEST(AsciiSerializerTest, EveryTopSectionOfAnObjectReadsBack) {
    AsciiTwoSections written;
    written.step = 0.25f;
    written.steer = 0.5f;
    const std::string text = WriteObject(written, "Input");
    // Once with nothing after the object and once with a following block whose first section type,
    // "Board", matches this object's but whose name differs.
    for (const std::string& after : {""s, "OBJECT START\nclass type: \"X\"\n[Board] \"Other\"\n{\n}\n"s}) {
        SCOPED_TRACE(after);
        AsciiTwoSections read;
        Reader reader(text + after);
        reader->Update("Input", &read);
        EXPECT_FLOAT_EQ(read.step, 0.25f);
        EXPECT_FLOAT_EQ(read.steer, 0.5f);
        // The next block's start is left for the file's scan.
        EXPECT_EQ(reader.File().Tell(), text.size());
    }
}

TEST(AsciiSerializerTest, KeysInTheOrderOfSerializeAreFoundAtTheCursor) {
    SampleTunable written;
    FillSample(written);
    Reader reader(WriteObject(written, "S"));
    // Each value taken moves the cursor to the next line, where the next key already is.
    reader->Section("SampleTunable", "S");
    // The base's section sits inside the class's section, so both are entered before the base's
    // first key.
    reader->Section("SampleBase", "S");
    const int before = reader->GetLineNum();
    float speed = 0.0f;
    reader->Update("Speed", &speed);
    // Taking one value moves the cursor exactly one line.
    EXPECT_EQ(reader->GetLineNum(), before + 1);
    EXPECT_EQ(speed, 4.5f);
}

TEST(AsciiSerializerTest, KeysOutOfOrderAreSearchedWithinTheirRun) {
    AsciiTiny tiny;
    // The keys appear in reverse of Serialize's order; each is still found by searching the lines
    // of its section.
    Read(tiny, "T",
         "[AsciiTiny] \"T\"\n{\n"
         "    \"Name\" \"late\"\n"
         "    \"On\" 0\n"
         "    \"Rate\" 2.5\n"
         "    \"Count\" 11\n"
         "}\n");
    EXPECT_EQ(tiny.count, 11);
    EXPECT_EQ(tiny.rate, 2.5f);
    EXPECT_FALSE(tiny.on);
    EXPECT_STREQ(tiny.text.c_str(), "late");
}

TEST(AsciiSerializerTest, TheSameKeyInABaseSectionAndItsClassSectionEachFindTheirOwn) {
    SampleTunable written;
    written.speed = 10.0f;   // "Speed" of SampleBase
    written.speed2 = 20.0f;  // "Speed" of SampleTunable
    SampleTunable read;
    // Both sections hold a "Speed" key, and each lookup stays within the section entered, so 10
    // and 20 do not cross.
    Read(read, "S", WriteObject(written, "S"));
    EXPECT_EQ(read.speed, 10.0f);
    EXPECT_EQ(read.speed2, 20.0f);
}

TEST(AsciiSerializerTest, AMissingSectionKeepsItsFieldsAndLaterSectionsLoad) {
    SampleTunable read;
    Read(read, "S",
         "[SampleTunable] \"S\"\n{\n"
         "    \"Count\" 42\n"
         "    \"Title\" \"present\"\n"
         "}\n");
    EXPECT_EQ(read.speed, 1.0f);  // the base's section is not in the file
    EXPECT_STREQ(read.label.c_str(), "base");
    EXPECT_EQ(read.count, 42);
    EXPECT_STREQ(read.title.c_str(), "present");
    EXPECT_EQ(read.speed2, 2.0f);  // absent key: the default stays

    // Section A is asked for first but the text holds only B and C; the reader skips A without
    // losing its place, so B and C still load.
    Reader reader(
        "[Top] \"t\"\n{\n"
        "    [B] \"b\"\n    {\n        \"K\" 2\n    }\n\n"
        "    [C] \"c\"\n    {\n        \"K\" 3\n    }\n\n"
        "}\n");
    int values[3] = {};
    reader->Section("Top", "t");
    const char* names[] = {"a", "b", "c"};
    const char* types[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        reader->Section(types[i], names[i]);
        reader->Update("K", &values[i]);
        reader->SectionEnd();
    }
    reader->SectionEnd();
    // A's value is never found, so it keeps its initial 0.
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(values[2], 3);
}

TEST(AsciiSerializerTest, AKeyMissingFromItsSectionIsTakenFromANestedOneOfTheSameRun) {
    Reader reader(
        "[Top] \"t\"\n{\n"
        "    [Nested] \"n\"\n    {\n        \"Deep\" 7\n    }\n\n"
        "}\n");
    int deep = 0;
    reader->Section("Top", "t");
    // "Deep" is not among Top's own lines; the search reaches into the nested section and takes 7.
    reader->Update("Deep", &deep);
    reader->SectionEnd();
    EXPECT_EQ(deep, 7);
}

TEST(AsciiSerializerTest, NestedSectionsAfterAMissingOneAreSkippedUntilItCloses) {
    Reader reader(
        "[Top] \"t\"\n{\n"
        "    [Inner] \"i\"\n    {\n        \"A\" 1\n    }\n\n"
        "    \"B\" 2\n"
        "}\n");
    int a = 0;
    int b = 0;
    reader->Section("Top", "t");
    reader->Section("Missing", "m");
    reader->Section("Inner", "i");  // present, but inside a missing one: not looked for
    reader->Update("A", &a);
    reader->SectionEnd();
    reader->SectionEnd();
    // Once the missing section and the skipped Inner are closed, the cursor is back in Top and
    // finds B.
    reader->Update("B", &b);
    reader->SectionEnd();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
}

TEST(AsciiSerializerTest, AWholeMissingObjectSectionChangesNothing) {
    SampleTunable read;
    // The section's class name differs, so Count keeps its default of 3.
    Read(read, "S", "[OtherClass] \"S\"\n{\n    \"Count\" 5\n}\n");
    EXPECT_EQ(read.count, 3);
}

TEST(AsciiSerializerTest, IndentationAndSeparators) {
    const struct {
        const char* line;
        int expected;
    } cases[] = {
        {"    \"Count\" 5\n", 5},
        {"  \t\t\"Count\" 5\n", 5},  // tabs after spaces
        {"\t  \"Count\" 5\n", 3},    // spaces after tabs: ignored
        {"\"Count\"5\n", 5},
        {"\"Count\" 5\r\n", 5},
        {"\"Count\" 99999999999999999999\n", 2147483647},  // clamped, not overflowed
        {"\"Count\" -99999999999999999999\n", -2147483647 - 1},
        {"\"Count\" many\n", 3},  // no number: refused, the field keeps its value
        {"\"Count 5\n", 3},  // no closing quote: no value line
    };
    for (const auto& c : cases) {
        AsciiTiny tiny;
        tiny.count = 3;
        // Each line is wrapped in an AsciiTiny block named T. The count starts at 3, so a refused
        // value shows as 3, and 20-digit values clamp to the int limits.
        Read(tiny, "T", std::string("[AsciiTiny] \"T\"\n{\n") + c.line + "}\n");
        EXPECT_EQ(tiny.count, c.expected) << c.line;
    }
}

TEST(AsciiSerializerTest, ValuesReadFromText) {
    SampleTunable t;
    Read(t, "S",
         "[SampleTunable] \"S\"\n{\n"
         "    \"Enabled\" 2\n"
         "    \"Title\" no quotes\n"
         "    \"Position\" 4 5\n"
         "    \"Basis\" 1\t2\t3 4\t5 6 7 8 9\n"
         "    \"World\" 1 2\n"
         "    \"Tint\" 0.1 0.2 0.3 0.4\n"
         "}\n");
    EXPECT_TRUE(t.enabled);                            // any non-zero number is true
    EXPECT_STREQ(t.title.c_str(), "none");             // a text without its quotes keeps the field
    EXPECT_EQ(t.position, Vector3(4.0f, 5.0f, 3.0f));  // numbers that are not there stay
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(t.basis.entry[i], static_cast<float>(i + 1));
    }
    // World holds only two numbers: the first two entries take them, entry 2 keeps its 0 and entry
    // 15 keeps its 1 from the identity default.
    EXPECT_EQ(t.world.entry[0], 1.0f);
    EXPECT_EQ(t.world.entry[1], 2.0f);
    EXPECT_EQ(t.world.entry[2], 0.0f);
    EXPECT_EQ(t.world.entry[15], 1.0f);
    EXPECT_FLOAT_EQ(t.tint.green, 0.2f);
    EXPECT_FLOAT_EQ(t.tint.alpha, 0.4f);
}

// A value that is not a finite number is refused and its field keeps its default; the finite
// values around it still load.
TEST(AsciiSerializerTest, NonFiniteValuesAreRefusedWithAReport) {
    // 1e39 lies beyond the float range and is refused like nan and inf. In every multi-number case
    // the whole value is refused, so for example "4 nan 6" leaves Position at 1, 2, 3.
    const struct {
        const char* line;
        std::function<bool(const SampleTunable&)> keptDefault;
    } cases[] = {
        {"\"Speed\" nan\n", [](const SampleTunable& t) { return t.speed2 == 2.0f; }},
        {"\"Speed\" -inf\n", [](const SampleTunable& t) { return t.speed2 == 2.0f; }},
        {"\"Speed\" 1e39\n", [](const SampleTunable& t) { return t.speed2 == 2.0f; }},
        {"\"Position\" 4 nan 6\n", [](const SampleTunable& t) { return t.position == Vector3(1.0f, 2.0f, 3.0f); }},
        {"\"Tint\" 0.5 0.5 inf 1\n", [](const SampleTunable& t) { return t.tint.blue == 1.0f && t.tint.red == 1.0f; }},
        {"\"Area\" 0 0 nan 1\n", [](const SampleTunable& t) { return t.area.width == 1.0f; }},
        {"\"Basis\" 1 2 3 4 nan 6 7 8 9\n", [](const SampleTunable& t) { return t.basis.entry[0] == 1.0f; }},
        {"\"World\" 2 0 0 0 0 1 0 0 0 0 1 0 0 0 0 infinity\n",
         [](const SampleTunable& t) { return t.world.entry[0] == 1.0f && t.world.entry[15] == 1.0f; }},
    };
    // A "Count" line comes before each damaged line; its 9 shows that the finite values around a
    // refused one still load.
    for (const auto& c : cases) {
        SampleTunable t;
        const int warnings = Debug::Instance()->GetWarningCount();
        Read(t, "S", std::string("[SampleTunable] \"S\"\n{\n    \"Count\" 9\n    ") + c.line + "}\n");
        EXPECT_TRUE(c.keptDefault(t)) << c.line;
        EXPECT_EQ(t.count, 9) << c.line;
        // The warning counter is shared, so the test compares the difference: one warning per
        // refused line.
        EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 1) << c.line;
    }
}

// A list whose count is not believed is read as far as the file holds it: a value is held when
// its key is there with a number, and a value not held leaves the field alone.
TEST(AsciiSerializerTest, UpdateHeldTellsAValueTheFileHoldsFromOneItDoesNot) {
    // P0 holds three numbers, P1 holds a nan, and P2 is absent.
    Reader reader("[Top] \"t\"\n{\n    \"P0\" 1 2 3\n    \"P1\" 4 nan 6\n}\n");
    reader->Section("Top", "t");
    Vector3 value(7.0f, 8.0f, 9.0f);
    EXPECT_TRUE(reader->UpdateHeld("P0", &value));
    EXPECT_EQ(value, Vector3(1.0f, 2.0f, 3.0f));
    for (const char* key : {"P1", "P2"}) {
        value = Vector3(7.0f, 8.0f, 9.0f);
        // Both the refused P1 and the absent P2 give false and leave the value as it was.
        EXPECT_FALSE(reader->UpdateHeld(key, &value)) << key;
        EXPECT_EQ(value, Vector3(7.0f, 8.0f, 9.0f)) << key;
    }
    reader->SectionEnd();
}

TEST(AsciiSerializerTest, GetSectionTypeNamesTheSectionAtTheCursor) {
    Reader reader("[Top] \"t\"\n{\n    [Prop] \"child\"\n    {\n    }\n\n}\n");
    // Before any Section call the cursor is at the top level, where only "t" is found; "child"
    // lies inside Top.
    EXPECT_STREQ(reader->GetSectionType("t").c_str(), "Top");
    EXPECT_STREQ(reader->GetSectionType("child").c_str(), "");
    reader->Section("Top", "t");
    EXPECT_STREQ(reader->GetSectionType("child").c_str(), "Prop");
    EXPECT_STREQ(reader->GetSectionType("other").c_str(), "");
}

TEST(AsciiSerializerTest, GenerateHashRotatesBySevenAndXorsSignedCharacters) {
    // The running hash is rotated left by 7 and the next character is XORed in: for "AB", 0x41
    // rotated becomes 0x2080, and XOR with 0x42 gives 0x20C2.
    const struct {
        const char* key;
        unsigned int hash;
    } cases[] = {
        {"", 0u},
        {"A", 0x41u},
        {"AB", (0x41u << 7) ^ 0x42u},
        {"\xff", 0xFFFFFFFFu},  // sign-extended
        {"\xff"
         "A",
         0xFFFFFFFFu ^ 0x41u},   // the rotation keeps every bit
        {"ABCDE", 0x1850E241u},  // the fifth rotation wraps bits of 'A' round
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsciiSerializer::GenerateHash(c.key), c.hash) << c.key;
    }
    // Letter case changes the hash.
    EXPECT_NE(AsciiSerializer::GenerateHash("speed"), AsciiSerializer::GenerateHash("Speed"));
}

// Damaged blocks read what they can and never leave the line or the buffer.
TEST(AsciiSerializerTest, MalformedBlocksAreReadSafely) {
    // A 5000-character key or value makes lines far longer than ordinary ones.
    const std::string longLine(5000, 'x');
    const struct {
        std::string text;
        int count;
    } cases[] = {
        {"[AsciiTiny \"T\"\n{\n\"Count\" 1\n}\n", 3},         // no "]": type runs to the line end
        {"[AsciiTiny] T\n{\n\"Count\" 1\n}\n", 3},            // no quoted name
        {"[AsciiTiny] \"T\"\n{\n\"Count\" 1\n", 1},           // never closed
        {"}\n}\n[AsciiTiny] \"T\"\n{\n\"Count\" 1\n}\n", 1},  // stray braces first
        {"[AsciiTiny] \"T\"\n{\n\"Count\" 1", 1},             // no final line end
        {"[AsciiTiny] \"T\"\n{\n\"Count\" 1\n}", 1},
        {"[AsciiTiny] \"T\"\n{\n\"" + longLine + "\" 5\n\"Count\" 1\n}\n", 1},
        {"[AsciiTiny] \"T\"\n{\n\"Count\" " + longLine + "\n\"Count\" 1\n}\n", 3},  // no number: refused
        {"[AsciiTiny] \"T\"\n{\n\"Count\" 1\n\0\n}\n"s, 1},
        {"", 3},
        {"[", 3},
        {"\"", 3},
    };
    // The count starts at 3, so 1 means the value was read and 3 means the block or value was
    // refused.
    for (const auto& c : cases) {
        AsciiTiny tiny;
        tiny.count = 3;
        Read(tiny, "T", c.text);
        EXPECT_EQ(tiny.count, c.count) << c.text.substr(0, 60);
    }
}

TEST(AsciiSerializerTest, AnEmptyReaderAnswersNothingAndKeepsItsCursor) {
    // Text without any section header yields no lines.
    Reader reader("no block here\n");
    EXPECT_TRUE(reader->GetLines().empty());
    AsciiTiny tiny;
    reader->Update("T", &tiny);  // no lines: Serialize is not even called
    reader->Section("A", "b");
    reader->SectionEnd();
    int value = 4;
    reader->Update("k", &value);
    EXPECT_EQ(value, 4);
    // With no lines, the cursor stays at 0 through every call.
    EXPECT_EQ(reader->GetLineNum(), 0);
}

TEST(AsciiSerializerTest, AGameElementPointerSerializesItself) {
    class Pointer : public GameElementPointer {
    public:
        void Serialize(Serializer* s, const char* key) override {
            serializer = s;
            seenKey = key;
        }
        Serializer* serializer = nullptr;
        std::string seenKey;
    };
    // No file is needed, because the pointer handles its own serialization.
    AsciiSerializer reader(nullptr, false);
    Pointer pointer;
    // Update with a GameElementPointer passes the serializer and the key to the pointer's own
    // Serialize.
    reader.Update("Target", pointer);
    EXPECT_EQ(pointer.serializer, &reader);
    EXPECT_EQ(pointer.seenKey, "Target");
}

TEST(AsciiSerializerTest, BaseBehaviourOfTheInterface) {
    AsciiSerializer writer(nullptr, true);
    AsciiSerializer reader(nullptr, false);
    EXPECT_TRUE(writer.IsWriting());
    EXPECT_FALSE(writer.IsReading());
    EXPECT_TRUE(reader.IsReading());
    EXPECT_FALSE(reader.IsUpdating());
    EXPECT_TRUE(reader.IsSerializingToDisk());
    EXPECT_FALSE(reader.IsBinary());
    EXPECT_STREQ(writer.GetSectionType("x").c_str(), "");
    int calls = 0;
    // A lambda that converts to a function pointer cannot capture, so the count is reached through
    // a static pointer.
    static int* counter = &calls;
    // On this reading serializer the action overload does not call the callback, and Hint calls
    // nothing either, so the count stays 0.
    reader.Update(
        "action",
        [](Object*, int) {
            ++*counter;
            return true;
        },
        nullptr, 1);
    reader.Hint("key", "");
    EXPECT_EQ(calls, 0);
}

// A settings file whose text holds no block at all is a damaged one: its objects keep their
// defaults and the file is reported. An empty file is a valid one without settings.
TEST(AsciiSerializerTest, ASettingsFileWithoutABlockIsReportedAndAnEmptyOneIsNot) {
    const struct {
        const char* text;
        int reports;
        int count;
    } cases[] = {
        {"", 0, 7},
        {"\x8f\x3e\xc1 not a settings file\n\x01\x02\n", 1, 7},
        {"OBJECT START\nclass type: \"AsciiTiny\"\n[AsciiTiny] \"Tiny\"\n{\n    \"Count\" 9\n}\n", 0, 9},
    };
    // An empty text gives no report and keeps 7, junk text gives one report and keeps 7, and a
    // valid block gives no report and loads 9.
    for (const auto& c : cases) {
        AsciiTiny tiny;
        // The cast holds the object under "Tiny", the name the block uses, which is how ParseFile
        // finds where the block's values go.
        Cast cast(String("Settings"), String("settings.txt"), Cast::GROUP_GAMESTATE);
        cast.AddMember(&tiny, "Tiny", false, false);
        std::string text = c.text;
        MemFile file;
        file.OpenMemory(reinterpret_cast<unsigned char*>(text.data()), static_cast<int>(text.size()), nullptr);
        const int warnings = Debug::Instance()->GetWarningCount();
        // The report count is the difference from the shared warning counter.
        AsciiSerializer::ParseFile(&file, &cast, nullptr, "settings.txt");
        EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, c.reports) << c.text;
        EXPECT_EQ(tiny.count, c.count) << c.text;
        // Removed from the cast before the cast and the object go out of scope.
        cast.RemoveMember(&tiny);
    }
}

namespace {

// What one reading of a settings file through the game's file reader reported on standard error,
// and how many reports that was.
struct FileReports {
    // Everything captured from standard error during the one parse.
    std::string text;
    int count = 0;
};

// Reports reach standard error only while ReportEcho is on, so switching it on and off around
// ParseFile limits the captured text to this parse. Warnings and errors are both counted, as
// differences from Debug's shared totals.
FileReports ReadSettingsFile(std::string text, const char* source, Object& object, const char* name) {
    Cast cast(String("Settings"), String(source), Cast::GROUP_GAMESTATE);
    cast.AddMember(&object, name, false, false);
    MemFile file;
    file.OpenMemory(reinterpret_cast<unsigned char*>(text.data()), static_cast<int>(text.size()), nullptr);
    const int before = Debug::Instance()->GetWarningCount() + Debug::Instance()->GetErrorCount();
    testing::internal::CaptureStderr();
    ReportEcho::SetStandardError(true);
    AsciiSerializer::ParseFile(&file, &cast, nullptr, source);
    ReportEcho::SetStandardError(false);
    FileReports reports;
    reports.text = testing::internal::GetCapturedStderr();
    reports.count = Debug::Instance()->GetWarningCount() + Debug::Instance()->GetErrorCount() - before;
    cast.RemoveMember(&object);
    return reports;
}

}  // namespace

// A damaged byte inside a number cuts it short ("0.\x1000000" reads as 0), one in a key's opening
// quote or a class line's keyword turns the line into none the reader knows: each is one report
// naming the file and the key, and the field keeps its default while the others load.
TEST(AsciiSerializerTest, ADamagedValueKeyOrClassLineIsReportedOnceWithTheFileAndTheKey) {
    const char* const source = "Levels/Damaged/Settings/level.txt";
    const struct {
        const char* key;
        std::string line;
        std::function<bool(const SampleTunable&)> keptDefault;
        // The default class line; only the last case replaces it.
        const char* classLine = "class type: \"SampleTunable\"";
    } cases[] = {
        {"Speed", "\"Speed\" 0.\x10" "00000", [](const SampleTunable& t) { return t.speed2 == 2.0f; }},
        {"Speed", "\"Speed\" 1.5x", [](const SampleTunable& t) { return t.speed2 == 2.0f; }},
        {"Enabled", "\"Enabled\" 1\xfc", [](const SampleTunable& t) { return !t.enabled; }},
        {"Enabled", "\"Enabled\"", [](const SampleTunable& t) { return !t.enabled; }},
        {"Position", "\"Position\" 4 5.\xfc 6", [](const SampleTunable& t) { return t.position == Vector3(1.0f, 2.0f, 3.0f); }},
        {"Position", "\"Position\" 4 5 6 7", [](const SampleTunable& t) { return t.position == Vector3(1.0f, 2.0f, 3.0f); }},
        {"Tint", "\"Tint\" 0.5 0.5 O.5 1", [](const SampleTunable& t) { return t.tint.blue == 1.0f && t.tint.red == 1.0f; }},
        {"Basis", "\"Basis\" 2 0 0 0 1 0 0 0 1\x01", [](const SampleTunable& t) { return t.basis.entry[0] == 1.0f; }},
        {"Speed", "\xa2Speed\" 1.5", [](const SampleTunable& t) { return t.speed2 == 2.0f; }},
        {"class typ", "\"Speed\" 1.5", [](const SampleTunable& t) { return t.speed2 == 1.5f; },
         "class typ\xfc: \"SampleTunable\""},
    };
    // The cases cover a cut-off number, a trailing letter, a stray byte after a number, a key with
    // no value, four numbers for a three-number Position, a letter O in place of a zero, a damaged
    // opening quote and a damaged class keyword.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SampleTunable t;
        const FileReports reports = ReadSettingsFile(
            std::string("OBJECT START\n") + c.classLine + "\n[SampleTunable] \"S\"\n{\n    \"Count\" 9\n    " + c.line +
                "\n}\n",
            source, t, "S");
        EXPECT_TRUE(c.keptDefault(t));
        EXPECT_EQ(t.count, 9);
        EXPECT_EQ(reports.count, 1) << reports.text;
        bool named = false;
        std::istringstream lines(reports.text);
        // A single report line must name both the file path and the key.
        for (std::string line; std::getline(lines, line);) {
            named = named || (line.find(source) != std::string::npos && line.find(c.key) != std::string::npos);
        }
        EXPECT_TRUE(named) << "no report names the file and " << c.key << ":\n" << reports.text;
    }
}

// The numbers as the writer leaves them, with blanks, tabs and line ends around them, read
// without a word.
TEST(AsciiSerializerTest, WholeNumbersAreReadWithoutAReport) {
    SampleTunable t;
    // The text has a CRLF after Count, a tab before Speed's value with a trailing blank, tabs
    // between Basis numbers and only two numbers for Position.
    const FileReports reports = ReadSettingsFile(
        "OBJECT START\nclass type: \"SampleTunable\"\n[SampleTunable] \"S\"\n{\n    \"Count\" -12\r\n"
        "    \"Speed\"\t1.5 \n    \"Enabled\" 1\n    \"Position\" 4 5\n    \"Basis\" 1\t2\t3 4 5 6 7 8 9\n}\n",
        "settings.txt", t, "S");
    // None of these produces a report.
    EXPECT_EQ(reports.count, 0) << reports.text;
    EXPECT_EQ(t.count, -12);
    EXPECT_EQ(t.speed2, 1.5f);
    EXPECT_TRUE(t.enabled);
    // Two numbers for Position leave z at its default of 3 without a report, while four numbers
    // were refused above.
    EXPECT_EQ(t.position, Vector3(4.0f, 5.0f, 3.0f));
    EXPECT_EQ(t.basis.entry[8], 9.0f);
}
