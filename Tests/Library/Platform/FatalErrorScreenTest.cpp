/*
 * Tests the fatal error screen in three groups: the message table per language, the text layout of
 * its font, and the order of hook calls Render makes. The layout tests share one Init and Exit for
 * the whole suite and read glyph positions through a callback that reports them in sixteenths of a
 * pixel, so pixel values are multiplied by 16 before comparing. The render tests install hooks
 * that record each call by name and restore empty hooks and the screen's flags after each test.
 */
#include "Library/Platform/FatalErrorScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Type = FatalErrorScreen::ErrorType;

// How each language's sentences start, in the error types' order.
struct LanguageCase {
    // The language number passed to GetMessage.
    int language;
    // One expected prefix per error type, indexed by the type's value.
    const char* starts[FatalErrorScreen::ERROR_COUNT];
};

// Languages 0 to 5, one row each; the expected prefixes hold the font's single-byte codes for
// accented letters.
const LanguageCase LANGUAGES[] = {
    {0, {"Please insert", "Please insert", "The Disc could", "An error has", "The Wii System Memory", "An error occurred"}},
    {1, {"Bitte schiebe", "Bitte schiebe", "Diese Disc", "Ein Fehler ist aufgetreten.\n\nDr\xFC" "cke",
         "Der Speicher", "Beim Zugriff"}},
    {2, {"Veuillez ins\xE9rer", "Veuillez ins\xE9rer", "Impossible de lire", "Une erreur est survenue.",
         "La m\xE9moire", "Une erreur est survenue avec"}},
    {3, {"Inserta el", "Inserta el", "No se puede", "Se ha producido un error.", "La memoria de la consola Wii est\xE1",
         "Se ha producido un error durante"}},
    {4, {"Inserisci", "Inserisci", "Impossibile leggere", "Si \xE8 verificato un errore.", "La memoria della",
         "Si \xE8 verificato un errore durante"}},
    {5, {"Voer de disk", "Voer de disk", "De disk kan", "Er is een fout opgetreden.", "Het interne geheugen",
         "Er is een fout opgetreden tijdens"}},
};

// Checks that each row's messages start with their own prefixes, so no two languages share a row
// by mistake.
TEST(FatalErrorMessages, EachLanguageHasItsOwnRowAndUnknownLanguagesReadEnglish) {
    for (const LanguageCase& row : LANGUAGES) {
        for (int type = 0; type < FatalErrorScreen::ERROR_COUNT; ++type) {
            const std::string message = FatalErrorScreen::GetMessage(Type(type), row.language);
            // rfind from position 0 only matches at the start, so a result of 0 means the message
            // begins with the prefix.
            EXPECT_EQ(message.rfind(row.starts[type], 0), 0u) << row.language << "/" << type << ": " << message;
        }
    }
    // Any language outside the table, negative ones included, must give the same string as
    // language 0.
    for (const int unknown : {6, 7, 100, -1}) {
        EXPECT_STREQ(FatalErrorScreen::GetMessage(FatalErrorScreen::ERROR_DVD_RETRY, unknown),
                     FatalErrorScreen::GetMessage(FatalErrorScreen::ERROR_DVD_RETRY, 0));
    }
}

// Both error types must give the very same sentence in every language, compared as strings.
TEST(FatalErrorMessages, NoDiscAndWrongDiscShowTheSameSentence) {
    for (int language = 0; language < FatalErrorScreen::MESSAGE_LANGUAGES; ++language) {
        EXPECT_STREQ(FatalErrorScreen::GetMessage(FatalErrorScreen::ERROR_DVD_NO_DISC, language),
                     FatalErrorScreen::GetMessage(FatalErrorScreen::ERROR_DVD_WRONG_DISC, language));
    }
}

// The font is loaded once for all layout tests.
class FatalErrorLayout : public testing::Test {
protected:
    // Init loads the font that GetFont, the widths and ForEachGlyph depend on; it runs once before
    // the first layout test.
    static void SetUpTestSuite() { FatalErrorScreen::Instance()->Init(); }
    static void TearDownTestSuite() { FatalErrorScreen::Instance()->Exit(); }

    // One drawn character and its position in sixteenths of a pixel, as ForEachGlyph reports it.
    struct Glyph {
        char character;
        int x;
        int y;
    };
    // Collects every glyph ForEachGlyph visits, in drawing order, by passing the vector as the
    // callback's context.
    static std::vector<Glyph> Glyphs(const char* text) {
        std::vector<Glyph> glyphs;
        FatalErrorScreen::Instance()->ForEachGlyph(
            text,
            [](void* context, const char* c, int x, int y) {
                // The context is the vector passed as the last argument, so the cast recovers it.
                static_cast<std::vector<Glyph>*>(context)->push_back({*c, x, y});
            },
            &glyphs);
        return glyphs;
    }
    // The advance of a character in whole pixels, as drawn (one less than the font's).
    static int Advance(char c) {
        // Filled in by OSGetFontWidth with the width of the one-character string.
        s32 width = 0;
        const char text[2] = {c, '\0'};
        OSGetFontWidth(text, &width);
        // For example, a font width of 9 gives an advance of 8.
        return width - 1;
    }
    // The font's leading is the distance between lines in whole pixels.
    static int LineHeight() { return FatalErrorScreen::Instance()->GetFont()->leading; }

    FatalErrorScreen* const screen = FatalErrorScreen::Instance();
};

TEST_F(FatalErrorLayout, TheFontSetsTheSizes) {
    ASSERT_NE(screen->GetFont(), nullptr);
    // fontSize is the cell width in sixteenths of a pixel.
    EXPECT_EQ(screen->fontSize, screen->GetFont()->cellWidth * 16);
    // A spacing of -16 sixteenths takes one pixel off each advance, which is what Advance
    // subtracts.
    EXPECT_EQ(screen->fontSpace, -16);
}

TEST_F(FatalErrorLayout, CharactersFollowEachOtherOnePixelTighterThanTheFont) {
    const std::vector<Glyph> glyphs = Glyphs("Wii");
    ASSERT_EQ(glyphs.size(), 3u);
    // The second glyph starts one advance of W after the first, which starts at 0.
    EXPECT_EQ(glyphs[1].x, 16 * Advance('W'));
    EXPECT_EQ(glyphs[2].x, 16 * (Advance('W') + Advance('i')));
    // GetTextWidth answers in whole pixels: the sum of the three advances.
    EXPECT_EQ(screen->GetTextWidth("Wii", false), Advance('W') + 2 * Advance('i'));
    EXPECT_EQ(screen->GetTextHeight("Wii"), LineHeight());
}

TEST_F(FatalErrorLayout, TwoLineBreaksLeaveAnEmptyLineBetweenParagraphs) {
    // The two line breaks yield no glyphs, so only the four letters are reported.
    const std::vector<Glyph> glyphs = Glyphs("ab\n\ncd");
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[2].x, 0);
    // The 'c' starts a new line two lines down, one line for the break and one for the empty line
    // between.
    EXPECT_EQ(glyphs[2].y, 2 * 16 * LineHeight());
    // Three lines: "ab", the empty one and "cd".
    EXPECT_EQ(screen->GetTextHeight("ab\n\ncd"), 3 * LineHeight());
    // The width is that of the widest line, so a short first line and the empty line add nothing.
    EXPECT_EQ(screen->GetTextWidth("ab\n\nlonger", false), screen->GetTextWidth("longer", false));
}

// Every message of every language wraps into lines no wider than the limit, breaking only at
// spaces, and each break comes before the word that would have crossed it.
TEST_F(FatalErrorLayout, LongParagraphsBreakBeforeTheWordThatWouldCrossTheLimit) {
    // Checks every message of every language, with wrapping turned on for the width.
    for (int language = 0; language < FatalErrorScreen::MESSAGE_LANGUAGES; ++language) {
        for (int type = 0; type < FatalErrorScreen::ERROR_COUNT; ++type) {
            const char* text = FatalErrorScreen::GetMessage(Type(type), language);
            SCOPED_TRACE(text);
            // With wrapping on, no line may be wider than WRAP_WIDTH.
            EXPECT_LE(screen->GetTextWidth(text, true), FatalErrorScreen::WRAP_WIDTH);
            const std::vector<Glyph> glyphs = Glyphs(text);
            for (std::size_t i = 1; i < glyphs.size(); ++i) {
                // Only pairs of glyphs where a new line begins are checked.
                if (glyphs[i].y == glyphs[i - 1].y) {
                    continue;
                }
                // The pixel where the previous line ends: the last glyph's start plus its advance.
                const int lineEnd = glyphs[i - 1].x / 16 + Advance(glyphs[i - 1].character);
                // The word that moved down would have needed the space before it as well as its
                // own letters.
                int nextWord = Advance(' ');
                // Sums the letters from the first glyph of the new line up to the next space or
                // the end of that line.
                for (std::size_t j = i; j < glyphs.size() && glyphs[j].y == glyphs[i].y && glyphs[j].character != ' ';
                     ++j) {
                    nextWord += Advance(glyphs[j].character);
                }
                // A jump of more than one line height means a paragraph break from the text, not a
                // wrap, and is not checked.
                const bool paragraph = glyphs[i].y - glyphs[i - 1].y > 16 * LineHeight();
                if (!paragraph) {
                    // The word must have crossed the limit had it stayed; otherwise the line was
                    // broken too early.
                    EXPECT_GT(lineEnd + nextWord, FatalErrorScreen::WRAP_WIDTH) << "broken too early at " << i;
                }
            }
        }
    }
    // The longest message in language 0, used to prove that wrapping really happens.
    const char* longest = FatalErrorScreen::GetMessage(FatalErrorScreen::ERROR_NAND_UNKNOWN, 0);
    // Without wrapping it is wider than the limit, so the loop above saw at least one wrap in it.
    EXPECT_GT(screen->GetTextWidth(longest, false), FatalErrorScreen::WRAP_WIDTH);
    // Two paragraphs and the empty line between them give three lines, so any wrap makes the
    // height exceed three.
    EXPECT_GT(screen->GetTextHeight(longest), 3 * LineHeight()) << "two paragraphs, an empty line, and wraps";
    // The height must end one line below the last glyph's line, so GetTextHeight and ForEachGlyph
    // agree.
    EXPECT_EQ(screen->GetTextHeight(longest), Glyphs(longest).back().y / 16 + LineHeight());
}

// A word too wide for any line stays where it starts: a space at the start of a line never
// breaks, which would only leave an empty line above the same word.
TEST_F(FatalErrorLayout, AWordTooWideForAnyLineBreaksNoLineAtItsStart) {
    // One W more than fit, so the word is wider than the limit; with a limit of 400 and an advance
    // of 20 that is 21 Ws, 420 pixels.
    const std::string wide(FatalErrorScreen::WRAP_WIDTH / Advance('W') + 1, 'W');
    ASSERT_GT(screen->GetTextWidth(wide.c_str(), false), FatalErrorScreen::WRAP_WIDTH);
    const struct {
        std::string text;
        int lines;
    } cases[] = {{" " + wide, 1}, {"ab\n " + wide, 2}, {"ab " + wide, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(screen->GetTextHeight(c.text.c_str()), c.lines * LineHeight()) << c.text;
    }
}

// Checks that the font has a width for every byte used in every message.
TEST_F(FatalErrorLayout, EveryCharacterOfTheMessagesHasAGlyph) {
    for (int language = 0; language < FatalErrorScreen::MESSAGE_LANGUAGES; ++language) {
        for (int type = 0; type < FatalErrorScreen::ERROR_COUNT; ++type) {
            for (const char* c = FatalErrorScreen::GetMessage(Type(type), language); *c != '\0'; ++c) {
                const OSFontHeader* font = screen->GetFont();
                // The width table lies widthTable bytes after the start of the font header.
                const u8* widths = reinterpret_cast<const u8*>(font) + font->widthTable;
                // Read as unsigned so codes above 127 index the table correctly instead of going
                // negative.
                const u8 code = static_cast<u8>(*c);
                // A line break is laid out, not drawn, so it needs no glyph.
                if (*c != '\n') {
                    // The table starts at firstChar, and a zero width is taken as a missing glyph.
                    EXPECT_NE(widths[code - font->firstChar], 0) << "no glyph for code " << int(code);
                }
            }
        }
    }
}

// The calls Render makes into the program, in order.
struct RecordedCalls {
    // Shared by all hooks; cleared in SetUp and before each checked Render.
    static inline std::vector<std::string> calls;
    // Each hook appends its own name, so the vector shows which hooks ran and in what order.
    static FatalErrorScreen::Hooks Hooks() {
        FatalErrorScreen::Hooks hooks;
        hooks.doResetOrShutdown = [] { calls.push_back("reset"); };
        hooks.silence = [] { calls.push_back("silence"); };
        hooks.enterRenderLock = [] { calls.push_back("lock"); };
        hooks.leaveRenderLock = [] { calls.push_back("unlock"); };
        return hooks;
    }
    // Records the error type as its number, to be compared with the expected "draw N".
    static void Draw(Type type) { calls.push_back("draw " + std::to_string(type)); }
};

class FatalErrorRender : public testing::Test {
protected:
    void SetUp() override {
        RecordedCalls::calls.clear();
        // Hooks go in before every test, so Render reaches only the recorders.
        screen->SetHooks(RecordedCalls::Hooks());
        screen->SetDrawHook(RecordedCalls::Draw);
    }
    void TearDown() override {
        // Empty hooks and a null draw hook leave Render calling nothing from the tests after this
        // one.
        screen->SetHooks({});
        screen->SetDrawHook(nullptr);
        // Undoes the flags the last test sets, so each test starts from an enabled screen with no
        // error marked.
        screen->isEnabled = true;
        screen->wasError = false;
    }
    FatalErrorScreen* const screen = FatalErrorScreen::Instance();
};

// For the three disc errors that can be retried, Render first calls the reset hook, then silences,
// locks, draws and unlocks.
TEST_F(FatalErrorRender, RetryableDiscErrorsCarryOutAPendingResetFirst) {
    for (const Type type : {FatalErrorScreen::ERROR_DVD_NO_DISC, FatalErrorScreen::ERROR_DVD_WRONG_DISC,
                            FatalErrorScreen::ERROR_DVD_RETRY}) {
        RecordedCalls::calls.clear();
        screen->Render(type, false);
        EXPECT_EQ(RecordedCalls::calls, (std::vector<std::string>{"reset", "silence", "lock",
                                                                  "draw " + std::to_string(type), "unlock"}));
    }
}

// For a broken drive or damaged storage Render skips the reset and only silences, locks, draws and
// unlocks.
TEST_F(FatalErrorRender, ABrokenDriveOrStorageHoldsWhateverIsPressed) {
    for (const Type type : {FatalErrorScreen::ERROR_DVD_FATAL, FatalErrorScreen::ERROR_NAND_CORRUPT,
                            FatalErrorScreen::ERROR_NAND_UNKNOWN}) {
        RecordedCalls::calls.clear();
        screen->Render(type, false);
        EXPECT_EQ(RecordedCalls::calls,
                  (std::vector<std::string>{"silence", "lock", "draw " + std::to_string(type), "unlock"}));
    }
}

TEST_F(FatalErrorRender, WhileTheLoadingThreadDrawsOnlyAForcedCallShows) {
    screen->wasError = false;
    screen->isEnabled = false;
    // Not forced and not enabled: Render must return before calling any hook.
    screen->Render(FatalErrorScreen::ERROR_DVD_RETRY, false);
    EXPECT_TRUE(RecordedCalls::calls.empty());
    // wasError stays false, so the skipped call leaves no trace.
    EXPECT_FALSE(screen->wasError) << "not even marked";
    // The forced call runs on a thread of its own and is joined, so it has finished before the
    // checks below.
    std::thread([this] { screen->Render(FatalErrorScreen::ERROR_DVD_FATAL, true); }).join();
    EXPECT_TRUE(screen->wasError);
    // The four calls are silence, lock, draw and unlock, as for any error without a reset.
    EXPECT_EQ(RecordedCalls::calls.size(), 4u);
}

}  // namespace
