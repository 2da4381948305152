/*
 * Checks a binary settings reader against bytes laid out by hand and against the output of a
 * separate writer. As the tests build them, a file is a pool block followed by records. The pool
 * block holds a U32 string count, a U32 text size, one U16 offset per string and then the
 * NUL-ended texts. Each record holds a dynamic flag byte, a U16 pool id for the object's name, a
 * NUL-ended class name and then the field values in Serialize order, all big-endian. Each test
 * gets a fresh cast named "Test" and adds objects to it by name so the parse can find them. Most
 * tests remove their stack objects before returning, and TearDown destroys the cast.
 */
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/File/MemFile.h"
#include "Library/Main/Cast.h"
#include "Library/Main/CastManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Serialization/BinarySerializer.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tests/Support/TunableTestObject.h"
#include "Tools/Settings/BnsWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// A class whose record is short enough to lay out by hand; outside any namespace, so that
// its run-time class name is its plain name.
class BnsTiny : public Object {
public:
    // Reads or writes the fields in this order: Count, Tint, On, Text. Every hand-built record
    // below must keep the same order.
    void Serialize(Serializer* s, const char* name) override {
        s->Section("BnsTiny", name);
        s->Update("Count", &count);
        s->Update("Tint", &tint);
        s->Update("On", &on);
        s->Update("Text", text);
        s->SectionEnd();
    }

    int count = 0;
    Color tint;
    bool on = false;
    // The non-empty default shows whether a parse wrote the field: a record with an empty text
    // must leave "" here, not "initial".
    String text = "initial";
};

namespace {

using Bytes = std::vector<unsigned char>;

// Registers each class under its name so that dynamic records can create it. "NoSuchClass" has no
// registration, which gives the unknown-class failure case.
const FactoryRegister<Object, TunableTestObject> tunableRegister("TunableTestObject");
const FactoryRegister<Object, BnsTiny> tinyRegister("BnsTiny");

// Big-endian bytes, written the long way round so that the tests do not share the writer's
// code.
class ByteBuilder {
public:
    ByteBuilder& U8(unsigned value) {
        bytes.push_back(static_cast<unsigned char>(value));
        return *this;
    }
    // Writes the high byte first: U16(0x0102) pushes 0x01 then 0x02, and U32 applies the same
    // split again.
    ByteBuilder& U16(unsigned value) { return U8(value >> 8).U8(value & 0xFF); }
    ByteBuilder& U32(unsigned value) { return U16(value >> 16).U16(value & 0xFFFF); }
    // Writes the raw IEEE bits, so 1.0f becomes 3F 80 00 00 and 0.5f becomes 3F 00 00 00.
    ByteBuilder& F32(float value) {
        unsigned bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        return U32(bits);
    }
    ByteBuilder& Text(const char* text) {
        // Copies the terminating NUL as well, so Text("") adds exactly one zero byte.
        bytes.insert(bytes.end(), text, text + std::strlen(text) + 1);
        return *this;
    }
    // A pool block of the strings, in order.
    ByteBuilder& Pool(const std::vector<std::string>& strings) {
        std::string text;
        std::vector<unsigned> offsets;
        for (const std::string& s : strings) {
            // Offsets count from the start of the text area. For {"Alpha", "Beta"} the offsets are
            // 0 and 6 and the text size is 11.
            offsets.push_back(static_cast<unsigned>(text.size()));
            text += s;
            text += '\0';
        }
        U32(static_cast<unsigned>(strings.size())).U32(static_cast<unsigned>(text.size()));
        for (unsigned offset : offsets) {
            U16(offset);
        }
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // The head of a BnsTiny record: count 5, an opaque orange, on; the text follows.
    ByteBuilder& TinyHead(unsigned dynamic, unsigned nameId) {
        // Covers the dynamic flag, name id, class name, count and the four colour floats in red,
        // green, blue, alpha order, then the on byte. Callers append the text field and the
        // closing four bytes.
        return U8(dynamic).U16(nameId).Text("BnsTiny").U32(5).F32(1.0f).F32(0.5f).F32(0.25f).F32(0.0f).U8(1);
    }

    Bytes bytes;
};

// The error count is global and never reset here, so tests compare it with a value taken before
// the parse.
int Errors() { return Debug::Instance()->GetErrorCount(); }

class BinarySerializerTest : public testing::Test {
protected:
    // Resets the global GameElementId so each test starts from the same value whatever ran before
    // it.
    void SetUp() override { GameElementId = 0; }
    // Members still in the cast at the end, such as objects created from dynamic records, are left
    // for this call.
    void TearDown() override { CastManager::Instance()->DestroyCast("Test", true, true); }

    // Parses bytes held in a memory file into the cast; the answer of ParseObjects.
    bool Parse(const Bytes& bytes) {
        // Gives the memory file a local buffer that lives until the parse has finished.
        Bytes copy = bytes;
        MemFile file;
        file.OpenMemory(copy.data(), static_cast<int>(copy.size()), nullptr);
        BinarySerializer serializer(&file, false);
        return serializer.ParseObjects(cast);
    }

    // Runs at fixture construction, so each test starts with its own cast.
    Cast* cast = CastManager::Instance()->CreateCast("Test", "", Cast::GROUP_GAMESTATE);
};

// Uses memcmp for the aggregates, so the bit patterns must match: +0 and -0 count as different,
// and a NaN counts as equal to an identical NaN.
void ExpectSameFields(const TunableTestObject& a, const TunableTestObject& b) {
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_STREQ(a.label.c_str(), b.label.c_str());
    EXPECT_EQ(std::memcmp(a.size.tuple, b.size.tuple, sizeof(a.size.tuple)), 0);
    EXPECT_EQ(std::memcmp(a.position.tuple, b.position.tuple, sizeof(a.position.tuple)), 0);
    EXPECT_EQ(std::memcmp(a.weights.tuple, b.weights.tuple, sizeof(a.weights.tuple)), 0);
    EXPECT_EQ(std::memcmp(&a.area, &b.area, sizeof(a.area)), 0);
    EXPECT_EQ(std::memcmp(&a.tint, &b.tint, sizeof(a.tint)), 0);
    EXPECT_EQ(std::memcmp(a.rotation.tuple, b.rotation.tuple, sizeof(a.rotation.tuple)), 0);
    EXPECT_EQ(std::memcmp(a.basis.entry, b.basis.entry, sizeof(a.basis.entry)), 0);
    EXPECT_EQ(std::memcmp(a.transform.entry, b.transform.entry, sizeof(a.transform.entry)), 0);
}

}  // namespace

TEST_F(BinarySerializerTest, WriterLaysOutRecordsBigEndianInSerializeOrder) {
    BnsTiny tiny;
    tiny.SetName("Tiny");
    tiny.count = 0x01020304;
    tiny.tint.Set(1.0f, 0.5f, 0.25f, 0.0f);
    tiny.on = true;
    tiny.text = "";
    BnsWriter writer;
    ASSERT_TRUE(writer.AddObject(&tiny, false));

    ByteBuilder expected;
    // Pool with one string "Tiny" at offset 0, then a static record (flag 0) naming pool id 0.
    // Writing count 0x01020304 as bytes 01 02 03 04 checks the big-endian order.
    expected.Pool({"Tiny"}).U8(0).U16(0).Text("BnsTiny").U32(0x01020304);
    // The lone zero byte after the on flag is the empty text.
    expected.F32(1.0f).F32(0.5f).F32(0.25f).F32(0.0f).U8(1).U8(0).U32(0);
    EXPECT_EQ(writer.GetBytes(), expected.bytes);
}

TEST_F(BinarySerializerTest, ReadsAHandMadeRecord) {
    BnsTiny tiny;
    cast->AddMember(&tiny, "Tiny", false, false);
    ByteBuilder file;
    // Name id 0 resolves through the pool to "Tiny", the member just added. The closing four bytes
    // hold an arbitrary value, and the parse is still expected to succeed.
    file.Pool({"Tiny"}).TinyHead(0, 0).U8(0).U32(0xDEADBEEF);

    EXPECT_TRUE(Parse(file.bytes));
    EXPECT_EQ(tiny.count, 5);
    // Red, green, blue, alpha, in that order.
    EXPECT_EQ(tiny.tint.red, 1.0f);
    EXPECT_EQ(tiny.tint.green, 0.5f);
    EXPECT_EQ(tiny.tint.blue, 0.25f);
    EXPECT_EQ(tiny.tint.alpha, 0.0f);
    EXPECT_TRUE(tiny.on);
    EXPECT_STREQ(tiny.text.c_str(), "");
    cast->RemoveMember(&tiny);
}

// The first byte of a text field gives how many U16 pool ids follow, and the texts they name are
// joined. 255 instead marks NUL-ended inline text. Ids that do not resolve are skipped and yield
// nothing.
TEST_F(BinarySerializerTest, StringPrefixForms) {
    const struct {
        const char* what;
        std::vector<unsigned> value;  // the bytes after the prefix's place, prefix first
        const char* expected;
    } cases[] = {
        {"empty", {0}, ""},
        {"one pool id", {1, 0, 2}, "Gamma"},
        {"three ids joined", {3, 0, 0, 0, 1, 0, 2}, "AlphaBetaGamma"},
        {"the same id twice", {2, 0, 1, 0, 1}, "BetaBeta"},
        {"an id out of range", {1, 0, 9}, ""},
        {"a negative id", {1, 0xFF, 0xFF}, ""},
        {"a bad id among good ones", {3, 0, 0, 0x7F, 0xFF, 0, 2}, "AlphaGamma"},
        {"inline", {255, 'H', 'i', '|', '"', 0}, "Hi|\""},
    };
    for (const auto& c : cases) {
        BnsTiny tiny;
        cast->AddMember(&tiny, "Tiny", false, false);
        ByteBuilder file;
        // Pool ids are Alpha 0, Beta 1, Gamma 2 and Tiny 3, so the record names id 3. For example,
        // {1, 0, 2} is one id with value 2, which gives "Gamma".
        file.Pool({"Alpha", "Beta", "Gamma", "Tiny"}).TinyHead(0, 3);
        for (unsigned byte : c.value) {
            file.U8(byte);
        }
        file.U32(0);
        // Every case, bad ids included, must still parse as a whole.
        EXPECT_TRUE(Parse(file.bytes)) << c.what;
        EXPECT_STREQ(tiny.text.c_str(), c.expected) << c.what;
        cast->RemoveMember(&tiny);
    }
}

TEST_F(BinarySerializerTest, EveryTypeRoundTripsThroughTheWriterInEachStringForm) {
    for (BnsWriter::StringForm form :
         {BnsWriter::StringForm::POOLED, BnsWriter::StringForm::INLINE, BnsWriter::StringForm::SPLIT_PATHS}) {
        TunableTestObject source;
        source.SetDistinctValues();
        // The separator and quotes check that each string form carries these characters unchanged.
        source.label = "Menu|Main|\"Start\"";
        source.SetName("Player");
        BnsWriter writer;
        writer.SetStringForm(form);
        ASSERT_TRUE(writer.AddObject(&source, false));

        TunableTestObject target;
        // The target is added as "PLAYER" while the writer names it "Player", so this test also
        // expects the name lookup to ignore case.
        cast->AddMember(&target, "PLAYER", false, false);
        EXPECT_TRUE(Parse(writer.GetBytes()));
        ExpectSameFields(target, source);
        cast->RemoveMember(&target);
    }
}

// A value that is not a finite number is refused and its field keeps its default; the stream
// moves past it, so the values after it still load.
TEST_F(BinarySerializerTest, NonFiniteValuesAreRefusedWithAReport) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        std::function<void(TunableTestObject&)> spoil;
        std::function<bool(const TunableTestObject&)> keptDefault;
    } cases[] = {
        {"float", [&](TunableTestObject& o) { o.speed = nan; },
         [](const TunableTestObject& o) { return o.speed == 1.5f; }},
        {"vector", [&](TunableTestObject& o) { o.position.y = -inf; },
         [](const TunableTestObject& o) { return o.position == Vector3(3.0f, 4.0f, 5.0f); }},
        {"colour", [&](TunableTestObject& o) { o.tint.alpha = inf; },
         [](const TunableTestObject& o) { return o.tint.red == 0.5f && o.tint.alpha == 1.0f; }},
        {"matrix", [&](TunableTestObject& o) { o.transform.entry[7] = nan; },
         [](const TunableTestObject& o) { return o.transform.entry[0] == 1.0f && o.transform.entry[7] == 0.0f; }},
    };
    for (const auto& c : cases) {
        TunableTestObject source;
        source.SetDistinctValues();
        // Only one component is spoiled. A whole vector, colour or matrix falls back to its
        // default, as keptDefault checks.
        c.spoil(source);
        source.SetName("Player");
        BnsWriter writer;
        ASSERT_TRUE(writer.AddObject(&source, false));

        TunableTestObject target;
        cast->AddMember(&target, "Player", false, false);
        const int warnings = Debug::Instance()->GetWarningCount();
        EXPECT_TRUE(Parse(writer.GetBytes())) << c.what;
        EXPECT_TRUE(c.keptDefault(target)) << c.what;
        EXPECT_EQ(target.count, source.count) << c.what;
        EXPECT_STREQ(target.label.c_str(), source.label.c_str()) << c.what;
        EXPECT_EQ(target.basis.entry[0], source.basis.entry[0]) << c.what;
        // Exactly one warning for the refused value, whichever type it sits in.
        EXPECT_EQ(Debug::Instance()->GetWarningCount() - warnings, 1) << c.what;
        cast->RemoveMember(&target);
    }
}

TEST_F(BinarySerializerTest, NestedObjectsAndTheRecordsAfterThem) {
    NestedTestObject source;
    source.SetName("Outer");
    source.level = 9;
    source.inner.SetDistinctValues();
    source.tag = "after the nested one";
    TunableTestObject second;
    second.SetName("Second");
    second.count = 1234;
    BnsWriter writer;
    // The nested object is written inside the outer record. Finding the second record afterwards
    // shows that the reader consumes exactly the nested bytes.
    ASSERT_TRUE(writer.AddObject(&source, false));
    ASSERT_TRUE(writer.AddObject(&second, false));

    NestedTestObject outer;
    TunableTestObject secondTarget;
    cast->AddMember(&outer, "Outer", false, false);
    cast->AddMember(&secondTarget, "Second", false, false);
    EXPECT_TRUE(Parse(writer.GetBytes()));
    EXPECT_EQ(outer.level, 9);
    ExpectSameFields(outer.inner, source.inner);
    EXPECT_STREQ(outer.tag.c_str(), "after the nested one");
    EXPECT_EQ(secondTarget.count, 1234);
    cast->RemoveMember(&outer);
    cast->RemoveMember(&secondTarget);
}

TEST_F(BinarySerializerTest, DynamicRecordsCreateTheirObjects) {
    TunableTestObject named;
    named.SetName("Made");
    named.count = 3;
    TunableTestObject nameless;  // its name id will point outside the pool
    nameless.SetName("Unused");
    nameless.count = 4;
    BnsWriter writer;
    ASSERT_TRUE(writer.AddObject(&named, true));
    Bytes bytes = writer.GetBytes();
    ByteBuilder second;
    // A hand-made dynamic record head whose name id, 77, does not resolve in the writer's pool.
    second.U8(1).U16(77).Text("class TunableTestObject");
    BnsWriter values;  // the values of the nameless one: a record of its own, head cut off
    values.SetStringForm(BnsWriter::StringForm::INLINE);
    ASSERT_TRUE(values.AddObject(&nameless, true, ""));
    const Bytes valueBytes = values.GetBytes();
    // Counts 8 bytes for the pool's count and size, 2 for its one offset, and 7 for "Unused" with
    // its NUL, then 1, 2 and 1 bytes of the record head, leaving only the field values.
    const std::size_t valuesStart = 8 + 2 + std::strlen("Unused") + 1 + 1 + 2 + 1;
    bytes.insert(bytes.end(), second.bytes.begin(), second.bytes.end());
    bytes.insert(bytes.end(), valueBytes.begin() + static_cast<long>(valuesStart), valueBytes.end());

    EXPECT_TRUE(Parse(bytes));
    // Both members come from dynamic records; neither is added by the test.
    ASSERT_EQ(cast->GetMemberCount(), 2u);
    EXPECT_TRUE(cast->GetMember(0)->dynamic);
    EXPECT_STREQ(cast->GetMember(0)->object->GetName(), "Made");
    EXPECT_EQ(static_cast<TunableTestObject*>(cast->GetMember(0)->object)->count, 3);
    // With no usable name, the created object gets a generated name built from its class name.
    EXPECT_STREQ(cast->GetMember(1)->object->GetName(), "TunableTestObject_2");
    EXPECT_EQ(static_cast<TunableTestObject*>(cast->GetMember(1)->object)->count, 4);
}

TEST_F(BinarySerializerTest, TheParseStopsAtAMissingObject) {
    const struct {
        const char* what;
        unsigned dynamic;
        const char* className;
    } cases[] = {
        {"static object not in the cast", 0, "BnsTiny"},
        {"dynamic object of an unknown class", 1, "NoSuchClass"},
    };
    for (const auto& c : cases) {
        BnsTiny first;
        BnsTiny third;
        cast->AddMember(&first, "First", false, false);
        cast->AddMember(&third, "Third", false, false);
        ByteBuilder file;
        // Ids are First 0, Missing 1 and Third 2. The middle record names id 1 and carries only a
        // count and four bytes before the third record.
        file.Pool({"First", "Missing", "Third"});
        file.TinyHead(0, 0).U8(0).U32(0);
        file.U8(c.dynamic).U16(1).Text(c.className).U32(5).U32(0);
        file.TinyHead(0, 2).U8(0).U32(0);

        const int before = Errors();
        // The parse fails at the middle record: the first record stays loaded, the third is never
        // reached, and no member is created.
        EXPECT_FALSE(Parse(file.bytes)) << c.what;
        EXPECT_GT(Errors(), before) << c.what;
        EXPECT_EQ(first.count, 5) << c.what;  // what came before stays loaded
        EXPECT_EQ(third.count, 0) << c.what;
        EXPECT_EQ(cast->GetMemberCount(), 2u) << c.what;
        cast->RemoveMember(&first);
        cast->RemoveMember(&third);
    }
}

TEST_F(BinarySerializerTest, ACutFileLoadsWholeFieldsOrNone) {
    TunableTestObject source;
    source.SetDistinctValues();
    source.SetName("Player");
    BnsTiny tinySource;
    tinySource.SetName("Tiny");
    tinySource.text = "tail";
    BnsWriter writer;
    ASSERT_TRUE(writer.AddObject(&source, false));
    // The second object is dynamic, so a parse that gets far enough adds a member. This is why the
    // cast is rebuilt for each length.
    ASSERT_TRUE(writer.AddObject(&tinySource, true));
    const Bytes full = writer.GetBytes();

    const TunableTestObject defaults;
    // Tries every prefix from 0 bytes up to one byte short of the full file.
    for (std::size_t length = 0; length < full.size(); ++length) {
        TunableTestObject target;
        cast->AddMember(&target, "Player", false, false);
        const int before = Errors();
        const bool complete = Parse(Bytes(full.begin(), full.begin() + static_cast<long>(length)));
        // A cut parse must either finish or report at least one error.
        EXPECT_TRUE(complete || Errors() > before) << length;
        // Each field is read whole or left alone.
        EXPECT_TRUE(target.count == source.count || target.count == defaults.count) << length;
        EXPECT_TRUE(target.label == source.label || target.label == defaults.label) << length;
        EXPECT_TRUE(target.transform.entry[15] == source.transform.entry[15] ||
                    target.transform.entry[15] == defaults.transform.entry[15])
            << length;
        // Rebuilds the cast so members created from the dynamic record do not carry over to the
        // next length.
        CastManager::Instance()->DestroyCast("Test", true, true);
        cast = CastManager::Instance()->CreateCast("Test", "", Cast::GROUP_GAMESTATE);
    }
}

TEST_F(BinarySerializerTest, ParseFileAnswersWhetherTheFileOpened) {
    FileTestDisc disc;
    ByteBuilder poolOnly;
    poolOnly.Pool({});
    disc.Write("settings/empty.bns", std::string(poolOnly.bytes.begin(), poolOnly.bytes.end()));
    // Two bytes are too short to hold even the pool's counts.
    disc.Write("settings/garbage.bns", "\x01\x02");

    const int before = Errors();
    // A pool with zero strings and no records is a complete, error-free file.
    EXPECT_TRUE(BinarySerializer::ParseFile("settings/empty.bns", cast));
    EXPECT_EQ(Errors(), before);
    EXPECT_EQ(cast->GetMemberCount(), 0u);
    EXPECT_FALSE(BinarySerializer::ParseFile("settings/missing.bns", cast));
    // Garbage still opens, so the answer is true, but exactly one error is reported.
    EXPECT_TRUE(BinarySerializer::ParseFile("settings/garbage.bns", cast));
    EXPECT_EQ(Errors(), before + 1);
}

TEST_F(BinarySerializerTest, ReadsFilesThatAreNotInMemory) {
    FileTestDisc disc;
    TunableTestObject source;
    source.SetName("Player");
    BnsWriter writer;
    // Past the whole-file limit the file system hands out a buffered disc file: many records
    // of one object, the last one winning.
    while (writer.GetBytes().size() <= FileSystem::WHOLE_FILE_LIMIT) {
        // Raising the count each round makes the records differ, so the final check shows that the
        // last record was applied.
        source.count += 1;
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(writer.AddObject(&source, false));
        }
    }
    source.SetDistinctValues();
    // This final record is the one the target must match.
    ASSERT_TRUE(writer.AddObject(&source, false));
    const Bytes bytes = writer.GetBytes();
    disc.Write("settings/big.bns", std::string(bytes.begin(), bytes.end()));

    TunableTestObject target;
    cast->AddMember(&target, "Player", false, false);
    // Goes through ParseFile rather than Parse, so the file system chooses how to open the large
    // file.
    EXPECT_TRUE(BinarySerializer::ParseFile("settings/big.bns", cast));
    ExpectSameFields(target, source);
    cast->RemoveMember(&target);
}

TEST_F(BinarySerializerTest, SplitPathsShareTheirFrontParts) {
    const struct {
        BnsWriter::StringForm form;
        unsigned poolCount;
    } cases[] = {
        {BnsWriter::StringForm::POOLED, 4},       // two names, two whole texts
        {BnsWriter::StringForm::SPLIT_PATHS, 6},  // two names, "Menu|", "Main|", "Start", "Back"
        {BnsWriter::StringForm::INLINE, 2},       // the names only
    };
    for (const auto& c : cases) {
        BnsTiny start;
        start.SetName("A");
        start.text = "Menu|Main|Start";
        BnsTiny back;
        back.SetName("B");
        back.text = "Menu|Main|Back";
        BnsWriter writer;
        writer.SetStringForm(c.form);
        ASSERT_TRUE(writer.AddObject(&start, false));
        ASSERT_TRUE(writer.AddObject(&back, false));
        const Bytes bytes = writer.GetBytes();
        // The pool count is a big-endian U32 at bytes 0 to 3, so byte 3 holds its value while it
        // stays below 256.
        EXPECT_EQ(bytes[3], c.poolCount);

        BnsTiny a;
        BnsTiny b;
        cast->AddMember(&a, "A", false, false);
        cast->AddMember(&b, "B", false, false);
        EXPECT_TRUE(Parse(bytes));
        EXPECT_STREQ(a.text.c_str(), "Menu|Main|Start");
        EXPECT_STREQ(b.text.c_str(), "Menu|Main|Back");
        cast->RemoveMember(&a);
        cast->RemoveMember(&b);
    }
}

TEST_F(BinarySerializerTest, AFullPoolSendsTextsInlineAndRefusesNewNames) {
    // Offsets are 16-bit: long names fill the pool's text area soon. The name that crosses
    // the last offset still gets its id, the text after it goes inline, and the next name
    // finds no room.
    BnsWriter writer;
    std::vector<std::string> names;
    for (int i = 0;; ++i) {
        BnsTiny object;
        // Each name is about 1000 characters plus its index, about 1002 to 1004 bytes with its
        // NUL, so 16-bit offsets reach only a little over sixty of them.
        names.push_back(std::string(1000, static_cast<char>('a' + i % 26)) + std::to_string(i));
        object.SetName(names.back().c_str());
        object.text = String::Create("text %d", i);
        if (!writer.AddObject(&object, false)) {
            // The refused object is not in the file, so its name is not checked.
            names.pop_back();
            break;
        }
        // Stops the test instead of looping forever if the writer never refuses a name.
        ASSERT_LT(i, 1000);
    }
    ASSERT_GT(names.size(), 60u);

    // The vector is sized once and never grows, so the addresses handed to the cast stay valid.
    std::vector<BnsTiny> targets(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        cast->AddMember(&targets[i], names[i].c_str(), false, false);
    }
    EXPECT_TRUE(Parse(writer.GetBytes()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Texts are checked by index to show that those sent inline after the pool filled still
        // reached the right objects.
        EXPECT_STREQ(targets[i].text.c_str(), String::Create("text %d", static_cast<int>(i)).c_str()) << i;
    }
}
