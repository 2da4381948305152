#include "Library/Serialization/AsciiSerializer.h"

#include "Library/Base/Object.h"
#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/Vector4.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/CastAccess.h"
#include "Library/Serialization/CastMember.h"
#include "Library/Serialization/PointerSerialization.h"
#include "Library/Serialization/RunTimeClassName.h"
#include "Library/Serialization/UnknownSettingsNames.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* OrEmpty(const char* text) { return text ? text : ""; }

// The text between the first two double quotes of text, or false when it has fewer.
bool QuotedText(const char* text, const char*& begin, const char*& end) {
    const char* open = std::strchr(text, '"');
    const char* close = open ? std::strchr(open + 1, '"') : nullptr;
    if (!close) {
        return false;
    }
    begin = open + 1;
    end = close;
    return true;
}

// What may stand between and after the numbers of a value: the writer's blanks and line ends.
constexpr const char* BLANKS = " \t\r\n";

bool EndsNumber(char c) { return c == '\0' || std::strchr(BLANKS, c) != nullptr; }

// Settings values come from outside: a number beyond int clamps rather than overflowing. A byte
// damaged inside a number ("1\x10" for "12") cuts it short, and what follows it tells: false when
// the text is not one whole number.
bool ReadInt(const char* text, int& value) {
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    if (end == text || end[std::strspn(end, BLANKS)] != '\0') {
        return false;
    }
    value = static_cast<int>(std::clamp<long>(read, INT_MIN, INT_MAX));
    return true;
}

}  // namespace

AsciiSerializer::AsciiSerializer(File* file_, bool isWriting_)
    : file(file_), isWriting(isWriting_) {
    if (!isWriting && file) {
        ReadBlock();
    }
}

// The lines belong to the loading files' accounting while they live.
void AsciiSerializer::ReadBlock() {
    BeginAllocGroup(ALLOCGROUP_MEMORY_MAPPED_FILES);
    char buffer[LINE_BUFFER_SIZE];
    int depth = 0;
    while (!file->Eof()) {
        const unsigned int position = file->Tell();
        const unsigned int length = file->Length();
        const unsigned int left = length > position ? length - position : 0;
        // One more than the bytes left, so the last character of a file without a final line
        // end still fits beside the terminator: a piece of one byte would never move on.
        const int bufLen = static_cast<int>(std::min<unsigned int>(LINE_BUFFER_SIZE - 1, left + 1));
        file->GetString(buffer, bufLen);
        const bool ended = !AddLine(buffer, depth);
        if (file->Tell() == position || (ended && !NextLineOpensSection())) {
            break;
        }
    }
    cutShort = depth > 0;
    EndAllocGroup();
    lineNum = 0;
}

// An object may write several sections side by side (one for each input device, say): they
// all belong to its block. Blank lines are passed over; anything else (the next block's start,
// the end of the file) is left where it is for the file's scan.
bool AsciiSerializer::NextLineOpensSection() {
    char buffer[SCAN_BUFFER_SIZE];
    while (!file->Eof()) {
        const unsigned int position = file->Tell();
        file->GetString(buffer, sizeof(buffer));
        const char* p = buffer;
        while (*p == ' ' || *p == '\t') {
            ++p;
        }
        if (*p == '[') {
            file->Seek(position, File::SEEK_ORIGIN_START);
            return true;
        }
        if (*p != '\0' && *p != '\n' && *p != '\r') {
            file->Seek(position, File::SEEK_ORIGIN_START);
            return false;
        }
        if (file->Tell() == position) {
            return false;
        }
    }
    return false;
}

bool AsciiSerializer::AddLine(const char* text, int& depth) {
    const char* p = text;
    while (*p == ' ') {
        ++p;
    }
    while (*p == '\t') {
        ++p;
    }
    Line line;
    line.depth = depth;
    switch (*p) {
        case '[': {
            // A section line keeps the nesting even when it lacks its "]" or its quoted name:
            // its "}" will close it.
            const char* typeEnd = std::strchr(p + 1, ']');
            line.data.Assign(p + 1, typeEnd ? typeEnd : p + std::strlen(p));
            const char* nameBegin = nullptr;
            const char* nameEnd = nullptr;
            if (QuotedText(text, nameBegin, nameEnd)) {
                line.name.Assign(nameBegin, nameEnd);
            }
            line.type = Line::SECTION;
            ++depth;
            break;
        }
        case '}':
            if (depth <= 0) {
                return true;  // nothing is open: a stray "}" closes nothing
            }
            line.type = Line::SECTION_END;
            --depth;
            break;
        case '"': {
            const char* close = std::strchr(p + 1, '"');
            if (!close) {
                return true;  // a key without its closing quote is no value line
            }
            line.name.Assign(p + 1, close);
            line.data = close + 1;
            line.type = Line::VALUE;
            break;
        }
        default:
            NoteDamagedLine(p, depth);
            return true;
    }
    line.hash = GenerateHash(line.name.c_str());
    lineBuffer.push_back(std::move(line));
    return !(lineBuffer.back().type == Line::SECTION_END && depth == 0);
}

// Inside a block a writer puts nothing but sections, values, the "{" that opens a section, the
// class line of a nested object and comments: any other line is one whose first character a damaged byte
// broke (a key's opening quote, say), and the setting it held keeps its default.
void AsciiSerializer::NoteDamagedLine(const char* text, int depth) {
    const std::size_t length = std::strcspn(text, "\r\n");
    if (depth <= 0 || text[std::strspn(text, BLANKS)] == '\0' || text[0] == '{' || text[0] == '#' ||
        std::strncmp(text, CLASS_LINE, std::strlen(CLASS_LINE)) == 0) {
        return;
    }
    damagedLines.emplace_back();
    damagedLines.back().Assign(text, text + length);
}

unsigned int AsciiSerializer::GenerateHash(const char* key) {
    unsigned int hash = 0;
    for (const char* c = OrEmpty(key); *c; ++c) {
        const unsigned int extended =
            static_cast<unsigned int>(static_cast<int>(static_cast<signed char>(*c)));
        hash = ((hash << 7) | (hash >> 25)) ^ extended;
    }
    return hash;
}

bool AsciiSerializer::Matches(const Line& line, int type, const char* name,
                              const char* sectionType) {
    return line.type == type && std::strcmp(line.name.c_str(), name) == 0 &&
           (!sectionType || std::strcmp(line.data.c_str(), sectionType) == 0);
}

bool AsciiSerializer::Find(int type, const char* name, const char* sectionType) {
    const int count = static_cast<int>(lineBuffer.size());
    if (!sectionValid || count == 0) {
        return false;
    }
    if (lineNum >= 0 && lineNum < count && Matches(lineBuffer[lineNum], type, name, sectionType)) {
        return true;
    }
    const int start = std::clamp(lineNum, 0, count - 1);
    const int depth = lineBuffer[start].depth;
    int first = start;
    while (first > 0 && lineBuffer[first - 1].depth >= depth) {
        --first;
    }
    const unsigned int hash = GenerateHash(name);
    for (int i = first; i < count && lineBuffer[i].depth >= depth; ++i) {
        if (lineBuffer[i].hash == hash && Matches(lineBuffer[i], type, name, sectionType)) {
            lineNum = i;
            return true;
        }
    }
    return false;
}

bool AsciiSerializer::FindEntry(const char* key) {
    return Find(Line::VALUE, OrEmpty(key), nullptr);
}

bool AsciiSerializer::FindSection(const char* type, const char* name) {
    return Find(Line::SECTION, OrEmpty(name), OrEmpty(type));
}

const char* AsciiSerializer::FindValue(const char* key) {
    if (!FindEntry(key)) {
        return nullptr;
    }
    lineBuffer[lineNum].read = true;
    return lineBuffer[lineNum].data.c_str();
}

// A section not opened is one name, whatever it holds: its lines are passed over.
void AsciiSerializer::ReportUnread(UnknownSettingsNames& names) const {
    for (const String& damaged : damagedLines) {
        names.Report(UnknownSettingsNames::LINE, String::Create("\"%s\"", damaged.c_str()).c_str());
    }
    const int count = static_cast<int>(lineBuffer.size());
    for (int i = 0; i < count; ++i) {
        const Line& line = lineBuffer[i];
        if (line.read || line.type == Line::SECTION_END) {
            continue;
        }
        if (line.type == Line::VALUE) {
            names.Report(UnknownSettingsNames::KEY, String::Create("\"%s\"", line.name.c_str()).c_str());
            continue;
        }
        names.Report(UnknownSettingsNames::SECTION, String::Create("[%s]", line.data.c_str()).c_str(),
                     String::Create("[%s] \"%s\"", line.data.c_str(), line.name.c_str()).c_str());
        while (i + 1 < count && !(lineBuffer[i + 1].type == Line::SECTION_END && lineBuffer[i + 1].depth == line.depth + 1)) {
            ++i;
        }
        ++i;
    }
}

int AsciiSerializer::ScanFloats(const char* text, float* values, int count) {
    int scanned = 0;
    for (const char* p = text + std::strspn(text, BLANKS); *p != '\0'; p += std::strspn(p, BLANKS)) {
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        if (scanned == count || end == p || !EndsNumber(*end)) {
            return -1;
        }
        values[scanned++] = value;
        p = end;
    }
    return scanned;
}

void AsciiSerializer::RefuseDamagedValue(const char* key, const char* text) const {
    const char* value = text + std::strspn(text, " \t");
    Warning("Settings file '%s': the value of \"%s\" is damaged (\"%.*s\" is not its numbers); the field keeps its "
            "value\n",
            GetSourceName().IsEmpty() ? "(unnamed)" : GetSourceName().c_str(), OrEmpty(key),
            static_cast<int>(std::strcspn(value, "\r\n")), value);
}

bool AsciiSerializer::ScanValue(const char* key, const char* text, float* values, int count) {
    const int scanned = ScanFloats(text, values, count);
    if (scanned < 0) {
        RefuseDamagedValue(key, text);
        return false;
    }
    return AcceptFloats(key, values, scanned);
}

// ---- writing ----

void AsciiSerializer::WriteText(const char* text) {
    if (file) {
        file->Write(text, static_cast<unsigned int>(std::strlen(text)));
    }
}

void AsciiSerializer::Indent() {
    static const char spaces[] = "                                ";
    for (int left = indent; left > 0;) {
        const int n = std::min<int>(left, sizeof(spaces) - 1);
        if (file) {
            file->Write(spaces, static_cast<unsigned int>(n));
        }
        left -= n;
    }
}

// Keys and texts go out whole through Write; only numbers go through the formatter.
void AsciiSerializer::WriteKey(const char* key) {
    Indent();
    WriteText("\"");
    WriteText(OrEmpty(key));
    WriteText("\" ");
}

void AsciiSerializer::WriteFloats(const char* key, const float* values, int count) {
    WriteKey(key);
    for (int i = 0; i < count && file; ++i) {
        file->Print(i == 0 ? "%f" : " %f", static_cast<double>(values[i]));
    }
    WriteText("\n");
}

bool AsciiSerializer::UpdateFloats(const char* key, float* values, int count) {
    if (isWriting) {
        WriteFloats(key, values, count);
        return false;
    }
    const char* text = FindValue(key);
    if (!text) {
        return false;
    }
    float read[4] = {};
    std::copy(values, values + count, read);
    Advance();
    if (!ScanValue(key, text, read, count)) {
        return false;
    }
    std::copy(read, read + count, values);
    return true;
}

void AsciiSerializer::UpdateMatrix(const char* key, float* entries, int count) {
    if (isWriting) {
        WriteFloats(key, entries, count);
    } else if (const char* text = FindValue(key)) {
        // Number by number, between blanks and tabs, as they lie in the line; the entries not
        // there keep theirs.
        float read[MAX_MATRIX_ENTRIES] = {};
        std::copy(entries, entries + count, read);
        Advance();
        if (ScanValue(key, text, read, count)) {
            std::copy(read, read + count, entries);
        }
    }
}

// ---- the Serializer operations ----

void AsciiSerializer::Update(const char* key, Object* object) {
    if (!object) {
        return;
    }
    if (isWriting) {
        Indent();
        WriteText(CLASS_LINE);
        WriteText(" \"");
        WriteText(RunTimeClassName::Of(*object).c_str());
        WriteText("\"\n");
        object->Serialize(this, key);
    } else if (!lineBuffer.empty()) {
        object->Serialize(this, key);
    }
}

void AsciiSerializer::Update(const char* key, GameElementPointer& pointer) {
    PointerSerialization::Serialize(pointer, this, key);
}

void AsciiSerializer::Update(const char* key, int* value) {
    if (isWriting) {
        WriteKey(key);
        if (file) {
            file->Print("%d\n", *value);
        }
    } else if (const char* text = FindValue(key)) {
        int read = 0;
        Advance();
        if (ReadInt(text, read)) {
            *value = read;
        } else {
            RefuseDamagedValue(key, text);
        }
    }
}

void AsciiSerializer::Update(const char* key, float* value) {
    if (isWriting) {
        WriteFloats(key, value, 1);
    } else if (const char* text = FindValue(key)) {
        float read = *value;
        Advance();
        if (ScanValue(key, text, &read, 1)) {
            *value = read;
        }
    }
}

void AsciiSerializer::Update(const char* key, bool* value) {
    if (isWriting) {
        WriteKey(key);
        WriteText(*value ? "1\n" : "0\n");
    } else if (const char* text = FindValue(key)) {
        int read = 0;
        Advance();
        if (ReadInt(text, read)) {
            *value = read != 0;
        } else {
            RefuseDamagedValue(key, text);
        }
    }
}

// The value runs from the first to the last double quote, so it may hold quotes itself. A
// value without two quotes leaves the field as it is.
void AsciiSerializer::Update(const char* key, String& value) {
    if (isWriting) {
        WriteKey(key);
        WriteText("\"");
        WriteText(value.c_str());
        WriteText("\"\n");
    } else if (const char* text = FindValue(key)) {
        const char* first = std::strchr(text, '"');
        const char* last = std::strrchr(text, '"');
        if (first && last != first) {
            value.Assign(first + 1, last);
        }
        Advance();
    }
}

void AsciiSerializer::Update(const char* key, Vector3* value) {
    UpdateFloats(key, value->tuple, 3);
}

void AsciiSerializer::Update(const char* key, FRect* value) {
    float fields[4] = {value->x, value->y, value->width, value->height};
    if (UpdateFloats(key, fields, 4)) {
        value->Set(fields[0], fields[1], fields[2], fields[3]);
    }
}

void AsciiSerializer::Update(const char* key, Vector2* value) {
    UpdateFloats(key, value->tuple, 2);
}

void AsciiSerializer::Update(const char* key, Vector4* value) {
    UpdateFloats(key, value->tuple, 4);
}

void AsciiSerializer::Update(const char* key, Color* value) {
    float channels[4] = {value->red, value->green, value->blue, value->alpha};
    if (UpdateFloats(key, channels, 4)) {
        value->Set(channels[0], channels[1], channels[2], channels[3]);
    }
}

void AsciiSerializer::Update(const char* key, Quaternion* value) {
    UpdateFloats(key, value->tuple, 4);
}

void AsciiSerializer::Update(const char* key, Matrix3* value) {
    UpdateMatrix(key, value->entry, 9);
}

void AsciiSerializer::Update(const char* key, Matrix4* value) {
    UpdateMatrix(key, value->entry, 16);
}

String AsciiSerializer::GetSectionType(const char* name) {
    if (!isWriting && lineNum >= 0 && lineNum < static_cast<int>(lineBuffer.size())) {
        const Line& line = lineBuffer[lineNum];
        if (line.type == Line::SECTION && std::strcmp(line.name.c_str(), OrEmpty(name)) == 0) {
            return line.data;
        }
    }
    return String();
}

void AsciiSerializer::Section(const char* type, const char* name) {
    if (!isWriting) {
        ReadSection(type, name);
        return;
    }
    Indent();
    WriteText("[");
    WriteText(OrEmpty(type));
    WriteText("] \"");
    WriteText(OrEmpty(name));
    WriteText("\"\n");
    Indent();
    WriteText("{\n");
    indent += INDENT_STEP;
}

void AsciiSerializer::SectionEnd() {
    if (!isWriting) {
        ReadSectionEnd();
        return;
    }
    indent -= INDENT_STEP;
    Indent();
    WriteText("}\n\n");
}

// A section that is not there switches every lookup off until it is closed again, so the
// fields inside it (nested sections too) keep their values.
void AsciiSerializer::ReadSection(const char* type, const char* name) {
    ++currentDepth;
    if (!sectionValid) {
        return;
    }
    if (FindSection(type, name)) {
        lineBuffer[lineNum].read = true;
        ++lineNum;
        indent += INDENT_STEP;
        lastValidDepth = currentDepth;
    } else {
        sectionValid = false;
    }
}

void AsciiSerializer::ReadSectionEnd() {
    indent -= INDENT_STEP;
    --currentDepth;
    const int before = lineNum;
    const int last = static_cast<int>(lineBuffer.size()) - 1;
    if (sectionValid) {
        lastValidDepth = currentDepth;
        while (lineNum < last && !(lineBuffer[lineNum].type == Line::SECTION_END &&
                                   lineBuffer[lineNum].depth == currentDepth + 1)) {
            ++lineNum;
        }
        ++lineNum;
    } else if (currentDepth <= lastValidDepth) {
        sectionValid = true;
    }
    if (lineNum > last) {
        lineNum = before;
    }
}

// ---- whole files ----

namespace {

constexpr const char* OBJECT_START = "OBJECT START";
constexpr const char* DYNAMIC_OBJECT_START = "DYNAMIC OBJECT START";

// Whether the line holds nothing but blanks and line ends, or a comment.
bool IsBlankOrComment(const char* line) {
    const char* p = line + std::strspn(line, " \t\r\n");
    return *p == '\0' || *p == '#';
}

// Reads lines up to the next block start; false at the end of the file. Where the scan starts
// between blocks (not inside one the cast had no object for), stray counts the lines on the way
// that are neither blank nor comments: a writer puts nothing else there.
bool FindBlockStart(File* file, bool& dynamic, int* stray = nullptr) {
    char line[AsciiSerializer::SCAN_BUFFER_SIZE];
    while (!file->Eof()) {
        const unsigned int before = file->Tell();
        line[0] = '\0';
        file->GetString(line, sizeof(line));
        if (std::strncmp(line, OBJECT_START, std::strlen(OBJECT_START)) == 0) {
            dynamic = false;
            return true;
        }
        if (std::strncmp(line, DYNAMIC_OBJECT_START, std::strlen(DYNAMIC_OBJECT_START)) == 0) {
            dynamic = true;
            return true;
        }
        if (stray != nullptr && !IsBlankOrComment(line)) {
            ++*stray;
        }
        if (file->Tell() == before) {
            break;
        }
    }
    return false;
}

// The text between the first two double quotes of the next line; false when it has none. The
// line as read stays in line.
bool ReadQuotedLine(File* file, String& text, char (&line)[AsciiSerializer::SCAN_BUFFER_SIZE]) {
    line[0] = '\0';
    file->GetString(line, sizeof(line));
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!QuotedText(line, begin, end)) {
        return false;
    }
    text.Assign(begin, end);
    return true;
}

// The class and the object's name of a block; false when either line lacks its quoted name. A
// class line whose keyword a damaged byte broke still names its class, and is reported.
bool ReadBlockNames(File* file, String& className, String& objectName, UnknownSettingsNames& unknown) {
    char line[AsciiSerializer::SCAN_BUFFER_SIZE];
    if (!ReadQuotedLine(file, className, line)) {
        return false;
    }
    const char* const start = line + std::strspn(line, " \t");
    if (std::strncmp(start, AsciiSerializer::CLASS_LINE, std::strlen(AsciiSerializer::CLASS_LINE)) != 0) {
        unknown.Report(UnknownSettingsNames::LINE,
                       String::Create("\"%.*s\"", static_cast<int>(std::strcspn(start, "\r\n")), start).c_str());
    }
    return ReadQuotedLine(file, objectName, line);
}

Object* BlockObject(Cast* cast, bool dynamic, const String& className, const String& objectName,
                    AsciiSerializer::CreateCallback* callback) {
    if (dynamic && callback && callback->IsSet()) {
        return callback->Call(cast, className.c_str(), objectName.c_str());
    }
    // Without the casts' code in the program there is nothing to find or create.
    const CastAccess* casts = CastAccess::Installed();
    if (dynamic) {
        return casts ? casts->CreateDynamicObject(cast, className.c_str(), objectName.c_str())
                     : nullptr;
    }
    const CastMember* member =
        cast && casts ? casts->FindMember(cast, objectName.c_str(), 0) : nullptr;
    return member ? member->object : nullptr;
}

// False when the file ends inside the block. What the object did not read is reported.
bool LoadBlock(File* file, unsigned int start, Object* object, const String& objectName, const char* sourceName,
               UnknownSettingsNames& unknown) {
    file->Seek(start, File::SEEK_ORIGIN_START);
    PushHint(HEAPHINT_MEM1_TEMP, false);
    AsciiSerializer* serializer = new AsciiSerializer(file, false);
    PopHint();
    serializer->SetSourceName(sourceName);
    serializer->Update(object->GetName() ? object->GetName() : objectName.c_str(), object);
    const bool whole = !serializer->IsCutShort();
    serializer->ReportUnread(unknown);
    delete serializer;
    return whole;
}

// The class a block names, without the "class " some writers put before it.
const char* PlainClassName(const String& className) {
    constexpr const char* PREFIX = "class ";
    const std::size_t length = std::strlen(PREFIX);
    return std::strncmp(className.c_str(), PREFIX, length) == 0 ? className.c_str() + length : className.c_str();
}

// Whether the object is of the class a block names: a class nested in another (or in a
// namespace) is named without its enclosing names.
bool IsOfClass(const Object& object, const char* className) {
    const String runTime = RunTimeClassName::Of(object);
    const std::size_t length = std::strlen(runTime.c_str());
    const std::size_t nameLength = std::strlen(className);
    if (length < nameLength || std::strcmp(runTime.c_str() + length - nameLength, className) != 0) {
        return false;
    }
    return length == nameLength || (length > nameLength + 1 && runTime.c_str()[length - nameLength - 1] == ':' &&
                                    runTime.c_str()[length - nameLength - 2] == ':');
}

// A block fills an object of the class it names: one of another class has a broken class line.
// A dynamic block of a class the game does not know has no object at all.
void CheckBlockClass(bool dynamic, const Object* object, const String& className, UnknownSettingsNames& unknown) {
    const char* const plain = PlainClassName(className);
    if (object == nullptr ? dynamic : !IsOfClass(*object, plain)) {
        unknown.Report(UnknownSettingsNames::CLASS, String::Create("\"%s\"", plain).c_str());
    }
}

// Whether the file's last line is a comment without its line end. The writer ends every line,
// and a comment heads each block: a file cut between two blocks mostly ends in such a line, and
// the blocks past the cut are otherwise missing without a word.
bool EndsInACutComment(File* file) {
    constexpr unsigned int TAIL = 256;
    const unsigned int length = file->Length();
    const unsigned int from = length > TAIL ? length - TAIL : 0;
    char tail[TAIL];
    file->Seek(from, File::SEEK_ORIGIN_START);
    const unsigned int read = file->Read(tail, length - from);
    if (read == 0 || read != length - from || tail[read - 1] == '\n' || tail[read - 1] == '\r') {
        return false;
    }
    unsigned int line = read;
    while (line > 0 && tail[line - 1] != '\n' && tail[line - 1] != '\r') {
        --line;
    }
    while (line < read && (tail[line] == ' ' || tail[line] == '\t')) {
        ++line;
    }
    return line < read && tail[line] == '#';
}

}  // namespace

void AsciiSerializer::ParseFile(const char* path, Cast* cast, CreateCallback* callback) {
    FileSystem* fileSystem = FileSystem::Instance();
    if (!fileSystem->FileExists(path, true)) {
        return;
    }
    // The reports name the file as it lies on the disc: many levels share the name a shortcut
    // gives ("<LP>\Settings\level.txt"), and a player cannot find a shortcut's file.
    const String discPath = fileSystem->DecodePath(path);
    File* file = fileSystem->OpenReadAscii(path, FileSystem::OPEN_STANDARD);
    if (!file) {
        Warning("Failed to load settings from '%s'!\n", discPath.c_str());
        return;
    }
    ParseFile(file, cast, callback, discPath.c_str());
    fileSystem->Close(file);
}

void AsciiSerializer::ParseFile(File* file, Cast* cast, CreateCallback* callback, const char* sourceName) {
    bool dynamic = false;
    const unsigned int start = file->Tell();
    // An empty file is a valid file without settings; text without a single block is a damaged
    // one, whose objects silently keep their defaults unless it is reported.
    if (file->Length() > 0 && !FindBlockStart(file, dynamic)) {
        Warning("The settings file '%s' holds no settings; the defaults stay\n", sourceName != nullptr ? sourceName : "");
        return;
    }
    file->Seek(start, File::SEEK_ORIGIN_START);
    const char* const name = sourceName != nullptr ? sourceName : "";
    UnknownSettingsNames unknown(sourceName);
    int stray = 0;
    // The scan from the file's start and from the end of each block read counts stray lines;
    // the body of a block the cast has no object for is passed over.
    bool betweenBlocks = true;
    while (FindBlockStart(file, dynamic, betweenBlocks ? &stray : nullptr)) {
        unsigned int next = file->Tell();
        String className;
        String objectName;
        // A block without its class and name lines is skipped like one with no object.
        const bool named = ReadBlockNames(file, className, objectName, unknown);
        if (!named) {
            Warning("The settings file '%s' has a block without its class and name; it is left out\n", name);
        }
        Object* object =
            named ? BlockObject(cast, dynamic, className, objectName, callback) : nullptr;
        betweenBlocks = object != nullptr;
        if (named) {
            CheckBlockClass(dynamic, object, className, unknown);
        }
        if (object) {
            if (!LoadBlock(file, next, object, objectName, sourceName, unknown)) {
                Warning("The settings file '%s' ends inside the block of '%s': it is cut short; what is missing "
                        "keeps its defaults\n",
                        name, objectName.c_str());
            }
            next = file->Tell();
        }
        file->Seek(next, File::SEEK_ORIGIN_START);
    }
    if (stray != 0) {
        Warning("The settings file '%s' has %d lines outside its blocks: it is damaged; the settings they held keep "
                "their defaults\n",
                name, stray);
    }
    if (EndsInACutComment(file)) {
        Warning("The settings file '%s' ends inside a comment line: it is cut short; the settings past the cut keep "
                "their defaults\n",
                name);
    }
}
