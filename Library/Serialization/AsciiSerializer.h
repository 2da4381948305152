#pragma once
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Delegate.h"
#include "Library/Util/String.h"

#include <vector>

class Cast;
class File;
class UnknownSettingsNames;

// Text settings: a file of object blocks, each an "OBJECT START" (or "DYNAMIC OBJECT START")
// line, a "class type:" line and the object's top section:
//
//   OBJECT START
//   class type: "Skier"
//   [Skier] "Player"
//   {
//       "Speed" 1.500000
//       [GameElement] "Player"
//       {
//           "Enabled" 1
//       }
//
//   }
//
// A reading serializer holds the lines of one block, read once at construction, and finds
// each key by a 32-bit hash; when the file follows the order of the object's Serialize the
// key is always the line at the cursor. A writing serializer prints one object's lines.
class AsciiSerializer : public Serializer {
public:
    // Creates the object of a dynamic block: called with the cast, the class name and the
    // object name; answers the new object or null.
    using CreateCallback = Delegate<Object*, Cast*, const char*, const char*>;

    struct Line {
        enum Type { VALUE = 0, SECTION = 1, SECTION_END = 2 };

        int type = VALUE;
        String name;  // value: the key; section: the section's name; end: empty
        String data;  // value: the text after the key's closing quote; section: its type
        int depth = 0;
        unsigned int hash = 0;  // GenerateHash(name)
        // Reading: a Serialize asked for this key or opened this section.
        bool read = false;
    };

    // The longest line of a block read whole; longer lines arrive in pieces.
    static constexpr int LINE_BUFFER_SIZE = 1000;
    // The longest line while looking for blocks in ParseFile.
    static constexpr int SCAN_BUFFER_SIZE = 256;
    static constexpr int INDENT_STEP = 4;
    // The entries of the largest matrix a settings line holds.
    static constexpr int MAX_MATRIX_ENTRIES = 16;
    // How a class line begins; the class's name follows in double quotes.
    static constexpr const char* CLASS_LINE = "class type:";

    // A writing serializer only keeps the file; a reading one reads one object block's lines
    // from the file's current position, up to the "}" that closes its last top section.
    AsciiSerializer(File* file, bool isWriting);
    ~AsciiSerializer() override = default;

    // Fills the cast's objects from every block of a settings file; dynamic blocks create
    // their objects (through callback when one is given). A missing file does nothing. A
    // damaged file is reported naming it: text without a single block, lines outside the
    // blocks (a block whose start was overwritten), a block without its class and name, and a
    // block the file's end cuts short; the settings lost keep their defaults.
    static void ParseFile(const char* path, Cast* cast, CreateCallback* callback);
    // The same from the current position of a file already open (one in memory, say); the
    // file stays open. sourceName names the file in the reports of values refused.
    static void ParseFile(File* file, Cast* cast, CreateCallback* callback, const char* sourceName = nullptr);

    bool IsWriting() override { return isWriting; }

    void Update(const char* key, Object* object) override;
    void Update(const char* key, GameElementPointer& pointer) override;
    void Update(const char* key, int* value) override;
    void Update(const char* key, float* value) override;
    void Update(const char* key, bool* value) override;
    void Update(const char* key, String& value) override;
    void Update(const char* key, Vector3* value) override;
    void Update(const char* key, FRect* value) override;
    void Update(const char* key, Vector2* value) override;
    void Update(const char* key, Vector4* value) override;
    void Update(const char* key, Color* value) override;
    void Update(const char* key, Quaternion* value) override;
    void Update(const char* key, Matrix3* value) override;
    void Update(const char* key, Matrix4* value) override;
    using Serializer::Update;

    String GetSectionType(const char* name) override;
    void Section(const char* type, const char* name) override;
    void SectionEnd() override;

    // h = rotate-left(h, 7) XOR c for each signed character c; case-sensitive.
    static unsigned int GenerateHash(const char* key);

    // What the reading serializer holds, for tests and tools.
    const std::vector<Line>& GetLines() const { return lineBuffer; }
    int GetLineNum() const { return lineNum; }
    // Whether the file ended before the block's sections were all closed: a file cut short.
    bool IsCutShort() const { return cutShort; }
    // After the object's Serialize: reports each key and section of the block that it did not
    // read (a section once, not the lines inside it), and each line of the block that is none
    // of its kinds (its first character damaged). A key the object looked for and did not
    // find leaves the cursor where the search began, and the keys after it may be missed too:
    // each of them is reported, for each keeps its default.
    void ReportUnread(UnknownSettingsNames& names) const;

private:
    void ReadBlock();
    // Classifies one line and appends it; false once the block's closing "}" was read.
    bool AddLine(const char* text, int& depth);
    // Keeps a line inside the block that is none of the block's kinds of line, for the report.
    void NoteDamagedLine(const char* text, int depth);
    // After a closed top section: whether another one follows (the cursor is left before it).
    bool NextLineOpensSection();

    // Reading: positions the cursor on the key's value line and answers the value text, or
    // null when the key is not there (the cursor stays).
    const char* FindValue(const char* key);
    bool FindEntry(const char* key);
    bool FindSection(const char* type, const char* name);
    // The shared search of FindEntry and FindSection (sectionType null for a value line): the
    // fast path at the cursor, then the run of lines at the cursor's depth or deeper around it.
    bool Find(int type, const char* name, const char* sectionType);
    static bool Matches(const Line& line, int type, const char* name, const char* sectionType);
    // After a value was taken the cursor moves on, so the next key is found at once.
    void Advance() { ++lineNum; }

    void ReadSection(const char* type, const char* name);
    void ReadSectionEnd();

    // Writing: indent spaces, then "key" and one space; the value follows.
    void WriteKey(const char* key);
    void WriteFloats(const char* key, const float* values, int count);
    void Indent();
    void WriteText(const char* text);

    // Reading: up to count numbers of the value's text into values, each ended by a blank, a tab
    // or the line's end; the rest keep theirs. Answers how many were read, or -1 when the text
    // holds anything else (a number a damaged byte cut short, more numbers than the value has).
    static int ScanFloats(const char* text, float* values, int count);
    // The same for key, reporting a damaged text or a number that is not finite: false then, and
    // the caller's field keeps its value.
    bool ScanValue(const char* key, const char* text, float* values, int count);
    // Reports the value text of key, which a damaged byte has made something else than the
    // value's numbers (the field keeps its value).
    void RefuseDamagedValue(const char* key, const char* text) const;

    // Both directions of a run of floats: the vectors, the quaternion, rectangles and colours
    // in "%f %f ..." (true when a value was read), the matrices through the tokenizer.
    bool UpdateFloats(const char* key, float* values, int count);
    void UpdateMatrix(const char* key, float* entries, int count);

    std::vector<Line> lineBuffer;
    File* file;
    bool isWriting;
    int indent = 0;
    int lineNum = 0;
    bool sectionValid = true;
    int currentDepth = 0;
    int lastValidDepth = 0;
    bool cutShort = false;
    // The lines inside the block that a damaged byte made unreadable, as they stand.
    std::vector<String> damagedLines;
};
