/*
 * Checks how the text manager reads its comma-free text files of "id;text" lines: quoting,
 * variants for repeated ids, comments, line ends, over-long lines, replacement by a later file,
 * the file each language reads and how damaged files are reported. The fixture shares the one
 * manager instance among all tests, so it empties it before and after each test. Texts come either
 * straight from a string through AddText or, through Init, from files the test writes under
 * "common" on a test disc. Every check reads back through GetText and HasText, and some also
 * compare the debug error and warning counts taken before and after.
 */
#include "Library/Text/TextManager.h"

#include "Library/Debug/Debug.h"
#include "Library/Debug/ReportEcho.h"
#include "Library/File/FileSystem.h"
#include "Tests/Library/File/FileTestDisc.h"
#include "Tools/Text/TextDatabaseWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class TextManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // The language files are written under "common", and the "<CP>" shortcut is what lets Init
        // reach them there.
        FileSystem::Instance()->SetShortcut("<CP>", "common", false);
        // The manager is a single instance, so texts left by an earlier test would otherwise still
        // be found.
        texts->Exit();
    }
    void TearDown() override {
        texts->Exit();
        FileSystem::Instance()->RemoveShortcut("<CP>");
    }
    // Passes the bytes with their size, so the text need not end in a zero for AddText.
    void Add(const std::string& file) { texts->AddText(file.data(), file.size()); }
    std::string Text(int id, int variant = 0) { return texts->GetText(id, variant); }

    FileTestDisc disc;
    TextManager* texts = TextManager::Instance();
};

// Each case is one line for id 42: a quoted field keeps its semicolon, doubled quotes become one,
// only the first field after the id counts, an id alone gives an empty but present text, spaces
// before the id are skipped and format marks stay as written. The string "\x01" "b" is split
// because "\x01b" would be read as a single hex escape.
TEST_F(TextManagerTest, FieldsAreReadWithTheirQuoting) {
    struct Case {
        const char* line;
        const char* text;
    } cases[] = {
        {"42;Hello", "Hello"},
        {"42;\"a;b\"", "a;b"},
        {"42;say \"\"hi\"\"", "say \"hi\""},
        {"42;one;two", "one"},
        {"42", ""},
        {"42;a\x01" "b", "a;b"},
        {"  42;x", "x"},
        {"42;%s%n%d", "%s%n%d"},
    };
    for (const Case& c : cases) {
        // Empties the manager so that only this case's line is held.
        texts->Exit();
        Add(c.line);
        EXPECT_EQ(c.text, Text(42)) << c.line;
        EXPECT_TRUE(texts->HasText(42, 0)) << c.line;
    }
}

// The two lines of id 42 become variants 0 and 1 in file order, even with id 7 between them; a
// missing variant, a missing id or a negative variant shows as "(#id)".
TEST_F(TextManagerTest, LinesOfOneIdAreItsVariants) {
    Add("42;Hello\r\n7;Other\r\n42;World\r\n");
    EXPECT_EQ("Hello", Text(42, 0));
    EXPECT_EQ("World", Text(42, 1));
    EXPECT_TRUE(texts->HasText(42, 1));
    EXPECT_FALSE(texts->HasText(42, 2));
    EXPECT_EQ("(#42)", Text(42, 2));
    EXPECT_EQ("(#99)", Text(99));
    EXPECT_EQ("(#42)", Text(42, -1));
}

TEST_F(TextManagerTest, CommentsAndLinesWithoutAnIdAddNothing) {
    // Lines starting with "#", with a non-number or empty id, and blank lines are all skipped,
    // while the line after them is still read.
    Add("#1;comment\r\nText;x\r\n;y\r\n\r\n\r\n3;kept\r\n");
    EXPECT_FALSE(texts->HasText(1, 0));
    EXPECT_EQ("kept", Text(3));
}

// Files written with line feeds alone read line by line, like those with carriage returns.
TEST_F(TextManagerTest, LineFeedsAloneEndLines) {
    Add("1;one\n2;two\n\n3;three");
    EXPECT_EQ("one", Text(1));
    EXPECT_EQ("two", Text(2));
    EXPECT_EQ("three", Text(3));
    // A carriage return alone also ends a line.
    Add("4;four\r5;five\r");
    EXPECT_EQ("five", Text(5));
}

// The long line is cut and reported once, and the line after it is still read whole.
TEST_F(TextManagerTest, OverLongLinesAreCutWithAWarning) {
    const std::string text(TextManager::MAX_LINE_LENGTH + 100, 'a');
    const int warnings = Debug::Instance()->GetWarningCount();
    Add("5;" + text + "\r\n6;next");
    EXPECT_EQ(warnings + 1, Debug::Instance()->GetWarningCount());
    // MAX_LINE_LENGTH - 2 is what is left of MAX_LINE_LENGTH characters once the two of "5;" are
    // taken off.
    EXPECT_EQ(size_t(TextManager::MAX_LINE_LENGTH - 2), Text(5).size());
    EXPECT_EQ("next", Text(6));
}

// The second file has only id 1, yet both of id 1's old variants are gone, while id 2 from the
// first file stays.
TEST_F(TextManagerTest, ALaterFileReplacesEveryVariantOfItsIds) {
    Add("1;a\r\n1;b\r\n2;c\r\n");
    Add("1;new\r\n");
    EXPECT_EQ("new", Text(1));
    EXPECT_FALSE(texts->HasText(1, 1));
    EXPECT_EQ("c", Text(2));
}

TEST_F(TextManagerTest, WrittenFilesReadBack) {
    const std::vector<TextDatabaseWriter::Entry> entries = {
        {1, "plain"}, {2, "with ; semicolon"}, {2, "a \"quote\""}, {3, ""}, {4, "\"leading"}};
    // The German file is written by the tools' writer, so quoting on write and on read must agree
    // for these texts to come back.
    disc.Write("common/Text/text_german.csv", TextDatabaseWriter::Write(entries));
    ASSERT_TRUE(texts->Init(CommonSettings::LANGUAGE_GERMAN));
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entries 1 and 2 share id 2, so the second of them is variant 1; every other entry is
        // variant 0 of its id.
        const int variant = i == 2 ? 1 : 0;
        EXPECT_EQ(entries[i].second, Text(entries[i].first, variant)) << i;
    }
}

// No Dutch file is written, yet Dutch Init succeeds by reading the English one; no French file
// exists, so that Init fails and texts show their ids.
TEST_F(TextManagerTest, EachLanguageReadsItsFileAndDutchReadsEnglish) {
    disc.Write("common/Text/text_english.csv", "1;english\r\n");
    disc.Write("common/Text/text_italian.csv", "1;italiano\r\n");
    ASSERT_TRUE(texts->Init(CommonSettings::LANGUAGE_DUTCH));
    EXPECT_EQ("english", Text(1));
    // Exit between Inits so each language starts with no texts.
    texts->Exit();
    ASSERT_TRUE(texts->Init(CommonSettings::LANGUAGE_ITALIAN));
    EXPECT_EQ("italiano", Text(1));
    texts->Exit();
    EXPECT_FALSE(texts->Init(CommonSettings::LANGUAGE_FRENCH));
    EXPECT_EQ("(#1)", Text(1));
}

// A language's file damaged on the disc: each is reported naming the file, as an error when
// no text is left (the texts then show their ids) and as a warning when only some lines are
// damaged; what the damaged file still holds whole is read.
TEST_F(TextManagerTest, DamagedFilesAreReportedAndKeepWhatIsWhole) {
    const std::string written = TextDatabaseWriter::Write({{1, "first"}, {2, "second text"}, {3, "third"}});
    // The offset where the third line, "3;...", starts; the cuts below are measured from it.
    const std::string::size_type third = written.find("3;");
    struct Case {
        const char* name;
        // Null: no file at all.
        const char* bytes;
        bool read;
        int errors;
        int warnings;
        const char* first;
    };
    // Ends the file inside "second text", so the second line has no end.
    const std::string cutInsideAText = written.substr(0, written.find("text"));
    // Ends the file right after the second line's end, so the file is whole as far as it goes and
    // nothing is reported.
    const std::string cutAtALine = written.substr(0, third);
    const std::string cutInsideAnId = written.substr(0, third + 1);
    // Puts unreadable bytes and a quote that never closes in place of the first two lines, leaving
    // only the third whole.
    const std::string overwritten = "\xff\xfe" "garbage;\"x\r\n" + written.substr(third);
    const Case cases[] = {
        {"missing", nullptr, false, 1, 0, "(#1)"},
        {"empty", "", false, 1, 0, "(#1)"},
        {"no ids", "garbage\r\nmore;\"x\"\r\n", false, 1, 0, "(#1)"},
        {"cut inside a text", cutInsideAText.c_str(), true, 0, 1, "first"},
        {"cut at a line", cutAtALine.c_str(), true, 0, 0, "first"},
        // The cut leaves a whole id: without its line end the file is still seen cut short.
        {"cut inside an id", cutInsideAnId.c_str(), true, 0, 1, "first"},
        {"overwritten start", overwritten.c_str(), true, 0, 1, "(#1)"},
    };
    for (const Case& c : cases) {
        texts->Exit();
        // Removes the file each time so the missing case finds none and the other cases hold only
        // their own bytes.
        std::filesystem::remove(disc.Root() / "common/Text/text_english.csv");
        if (c.bytes != nullptr) {
            disc.Write("common/Text/text_english.csv", c.bytes);
        }
        // Counts are taken before Init, so the checks below are on what this one Init added.
        const int errors = Debug::Instance()->GetErrorCount();
        const int warnings = Debug::Instance()->GetWarningCount();
        EXPECT_EQ(c.read, texts->Init(CommonSettings::LANGUAGE_ENGLISH)) << c.name;
        // A missing file is also said by the file system, as a warning of its own.
        const int fileSystemWarnings = c.bytes == nullptr ? 1 : 0;
        EXPECT_EQ(errors + c.errors, Debug::Instance()->GetErrorCount()) << c.name;
        EXPECT_EQ(warnings + c.warnings + fileSystemWarnings, Debug::Instance()->GetWarningCount()) << c.name;
        EXPECT_EQ(c.first, Text(1)) << c.name;
    }
}

// A file cut short is reported once, naming the file as it lies on the disc, not by the
// shortcut every language's file shares.
TEST_F(TextManagerTest, ACutFileIsReportedOnceByItsPathOnTheDisc) {
    const std::string written = TextDatabaseWriter::Write({{1, "first"}, {2, "second text"}, {3, "third"}});
    // Keeps the first four tenths of the file's bytes, a cut that falls inside a line.
    disc.Write("common/Text/text_english.csv", written.substr(0, written.size() * 4 / 10));
    const int warnings = Debug::Instance()->GetWarningCount();
    // Reports are echoed to standard error only while Init runs, and captured there so the file's
    // name can be searched for.
    testing::internal::CaptureStderr();
    ReportEcho::SetStandardError(true);
    EXPECT_TRUE(texts->Init(CommonSettings::LANGUAGE_ENGLISH));
    ReportEcho::SetStandardError(false);
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings + 1, Debug::Instance()->GetWarningCount()) << reports;
    // The report must name the file by its path with "common", in quotes, not by "<CP>".
    EXPECT_NE(reports.find("'common/Text/text_english.csv'"), std::string::npos) << reports;
}

}  // namespace
