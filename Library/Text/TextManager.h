#pragma once
#include "Library/CommonSettings.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

#include <map>

// The localised texts by id and variant, read from one text file per language at start-up.
// Lines hold an id, a semicolon and the text; several lines of one id are its variants in file
// order. A missing text reads "(#id)" so that it shows on screen.
//
// The texts are data, never formats: callers that put a text into a report or a formatted
// string hand it over as an argument of "%s".
class TextManager : public Singleton<TextManager> {
public:
    // The longest line and text kept; longer ones are cut, with a warning.
    static constexpr int MAX_LINE_LENGTH = 9999;

    ~TextManager() override;

    // Adds the language's text file (Dutch and any unknown language read the English one).
    bool Init(CommonSettings::Language language);
    // Reads a file; its ids replace every variant of the same ids held before.
    bool AddTextFile(const char* fileName);
    // What one file gave: its texts (variants each counted) and its damaged lines, those with
    // no id or whose quote is never closed (a cut file ends so); a damaged line with an id
    // still gives its text, as far as it goes.
    struct Count {
        int texts = 0;
        int damaged = 0;
    };
    // Reads text already in memory, as AddTextFile reads a file's bytes.
    Count AddText(const char* data, size_t length);
    // The answer for a missing text is overwritten by the next such answer.
    const char* GetText(int num, int line);
    bool HasText(int num, int line) const;
    bool Exit();

    // The text field of one line: after the first semicolon, up to the next one outside
    // quotes; "" gives ", a byte 1 gives a semicolon.
    static String ParseString(const char* line);
    // The file name of a language's texts.
    static String FileNameOf(CommonSettings::Language language);

private:
    friend class Singleton<TextManager>;
    TextManager() = default;

    std::multimap<int, String> text;
    char notFound[32] = {};
};
