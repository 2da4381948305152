/*
 * Exercises the line-based settings reader against text files placed on a test disc. Each test
 * writes its text through the fixture's Load, which stores it under fonts/info.txt and loads it
 * into the fixture's Settings. The tests then check lookups by key and section, values, tokens and
 * raw lines. The same Settings object keeps its lines across loads, so a test that loads twice
 * sees both files.
 */
#include "Library/Debug/Debug.h"
#include "Library/File/MemFile.h"
#include "Library/File/Settings.h"
#include "Tests/Library/File/FileTestDisc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SettingsTest : public testing::Test {
protected:
    // The text is written first because Load reads from the disc, so the file must exist before
    // settings.Load runs.
    bool Load(const std::string& text) {
        disc.Write("fonts/info.txt", text);
        return settings.Load("fonts/info.txt");
    }

    FileTestDisc disc;
    Settings settings;
};

}  // namespace

TEST_F(SettingsTest, KeysAreLookedUpInTheirSectionOrAnywhere) {
    // "size" appears twice. The lookups below show that key and section names match regardless of
    // case, and that a null section takes the first match: 32 inside Info rather than 16 after it.
    ASSERT_TRUE(Load("SECTION Info\nsize 32\nENDSECTION\nsize 16\n"));
    EXPECT_EQ(settings.GetFloat("size", "Info"), 32.0f);
    EXPECT_EQ(settings.GetFloat("SIZE", nullptr), 32.0f);  // the first match anywhere
    EXPECT_EQ(settings.GetFloat("size", "info"), 32.0f);
    EXPECT_EQ(settings.GetFloat("size", "Other"), 0.0f);
    EXPECT_FALSE(settings.HasLine("size", "Other"));
    EXPECT_TRUE(settings.HasLine("Size", nullptr));
    EXPECT_STREQ(settings.GetFileName().c_str(), "fonts/info.txt");
}

TEST_F(SettingsTest, CommentsOnlyInTheFirstColumn) {
    // Only the first line is a comment. The second line, with its leading space, is an entry whose
    // key is "#size" and whose value is 9.
    ASSERT_TRUE(Load("#size 8\n #size 9\nsize 16\n"));
    EXPECT_EQ(settings.GetFloat("size", nullptr), 16.0f);
    EXPECT_EQ(settings.GetFloat("#size", nullptr), 9.0f);
}

TEST_F(SettingsTest, EntriesOfASectionByIndex) {
    ASSERT_TRUE(
        Load("size 1\nSECTION Info\n\n# note\nsize 32\n  glyphs\t a b\nENDSECTION\nafter 2\n"));
    String line;
    // Indices count only the entries of the section. The blank line and "# note" are skipped, so
    // index 0 is "size 32" and index 1 is the glyphs line; lines outside Info never count.
    ASSERT_TRUE(settings.GetLine(line, "Info", 0));
    EXPECT_STREQ(line.c_str(), "size 32");
    ASSERT_TRUE(settings.GetLine(line, "Info", 1));
    EXPECT_STREQ(line.c_str(), "  glyphs\t a b");  // the whole line as read
    EXPECT_FALSE(settings.GetLine(line, "Info", 2));
    EXPECT_FALSE(settings.GetLine(line, "Missing", 0));
}

TEST_F(SettingsTest, ValuesAndTokens) {
    // CRLF endings and runs of spaces and tabs between key and value are accepted. GetString
    // returns only the first word of the value.
    ASSERT_TRUE(Load("name  \tArial Bold\r\nbold 1\r\nitalic 0\r\nempty\r\n"));
    EXPECT_STREQ(settings.GetString("name", nullptr).c_str(), "Arial");
    EXPECT_TRUE(settings.GetBool("bold", nullptr));
    EXPECT_FALSE(settings.GetBool("italic", nullptr));
    StringTokenizer tokens = settings.GetTokens("name", nullptr);
    // "name  \tArial Bold" gives three tokens, so the key is counted among them.
    EXPECT_EQ(tokens.TokenCount(), 3);
    EXPECT_EQ(settings.GetTokens("absent", nullptr).TokenCount(), 0);
    // A key without a value, and a missing key: the empty text, 0 and false.
    EXPECT_TRUE(settings.HasLine("empty", nullptr));
    EXPECT_STREQ(settings.GetString("empty", nullptr).c_str(), "");
    EXPECT_EQ(settings.GetFloat("absent", nullptr), 0.0f);
    EXPECT_FALSE(settings.GetBool("absent", nullptr));
}

TEST_F(SettingsTest, AnOpenFileIsReadFromItsPositionAndLeftOpen) {
    std::string text = "size 8\nSECTION Info\nsize 32\nENDSECTION\n";
    MemFile file;
    ASSERT_TRUE(file.OpenMemory(reinterpret_cast<unsigned char*>(text.data()),
                                static_cast<int>(text.size()), nullptr));
    // Seven bytes is exactly "size 8\n", so reading starts at "SECTION Info" and the top-level
    // size 8 is never seen.
    file.Seek(7, File::SEEK_ORIGIN_START);  // past the first line
    settings.Read(file);
    // The section markers are kept as lines too: "SECTION Info", "size 32" and "ENDSECTION" make
    // three.
    EXPECT_EQ(settings.GetLines().size(), 3u);
    EXPECT_EQ(settings.GetFloat("size", nullptr), 32.0f);
    EXPECT_TRUE(file.IsValid());
}

TEST_F(SettingsTest, LoadsAppendAndFailuresAreReported) {
    ASSERT_TRUE(Load("a 1\n"));
    disc.Write("fonts/more.txt", "b 2");
    ASSERT_TRUE(settings.Load("fonts/more.txt"));
    EXPECT_EQ(settings.GetFloat("a", nullptr), 1.0f);
    EXPECT_EQ(settings.GetFloat("b", nullptr), 2.0f);

    const int errors = Debug::Instance()->GetErrorCount();
    EXPECT_FALSE(settings.Load("fonts/missing.txt"));
    // A missing file counts one error and returns false without dropping the lines of earlier
    // loads.
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
    EXPECT_EQ(settings.GetFloat("a", nullptr), 1.0f);  // what was held stays
}

TEST_F(SettingsTest, ASectionWithoutANameIsReportedAndIgnored) {
    ASSERT_TRUE(Load("SECTION\nsize 4\nSECTION Info\nsize 5\n"));
    // The error count is taken after Load, so the nameless SECTION is reported during the lookup
    // below, not while loading.
    const int errors = Debug::Instance()->GetErrorCount();
    EXPECT_EQ(settings.GetFloat("size", "Info"), 5.0f);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errors + 1);
}

TEST_F(SettingsTest, LongLinesArriveInPieces) {
    // The key line is 304 characters long. The first 255 form one line, the remaining 49 a second,
    // and "next 3" the third.
    ASSERT_TRUE(Load("key " + std::string(300, 'x') + "\nnext 3\n"));
    EXPECT_EQ(settings.GetLines().size(), 3u);  // 255 characters, the rest, "next 3"
    EXPECT_EQ(settings.GetLines()[0].GetLength(), 255u);
    EXPECT_EQ(settings.GetFloat("next", nullptr), 3.0f);
}
