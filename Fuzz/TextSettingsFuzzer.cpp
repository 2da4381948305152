// Feeds arbitrary bytes to the text settings readers: block by block to the text serializer
// with an object that asks for every value type, nested sections and a nested object; as a
// whole settings file through ParseFile into a cast, dynamic blocks included; and to the
// section settings reader with its lookups. Every reader takes the input as a memory file,
// as the file system hands out a small settings file, so nothing touches the disc. What one
// block reads is written again and read back: an int or a text that does not survive is a
// finding, like any out-of-bounds access, undefined behaviour or hang.

#include "Console/os/HostAllocScope.h"
#include "Library/Base/Object.h"
#include "Library/File/MemFile.h"
#include "Library/File/Settings.h"
#include "Library/Main/Cast.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Quaternion.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Math/Vector4.h"
#include "Library/Serialization/AsciiSerializer.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Tools/Settings/TextBufferFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class FuzzChild : public Object {
public:
    void Serialize(Serializer* s, const char* name) override {
        s->Section("FuzzChild", name);
        s->Update("Value", &value);
        s->Update("Text", text);
        s->SectionEnd();
    }

    int value = 0;
    String text;
};

class FuzzTunable : public Object {
public:
    void Serialize(Serializer* s, const char* name) override {
        s->Section("FuzzTunable", name);
        s->Update("Count", &count);
        s->Update("Speed", &speed);
        s->Update("On", &on);
        s->Update("Title", title);
        s->Section("Inner", "inner");
        s->Update("Position", &position);
        s->Update("Area", &area);
        s->Update("Count", &innerCount);
        s->GetSectionType("child");
        s->Update("child", &child);
        s->SectionEnd();
        s->Update("Offset", &offset);
        s->Update("Plane", &plane);
        s->Update("Tint", &tint);
        s->Update("Turn", &turn);
        s->Update("Basis", &basis);
        s->Update("World", &world);
        s->SectionEnd();
    }

    int count = 0;
    float speed = 0.0f;
    bool on = false;
    String title;
    Vector3 position;
    FRect area;
    int innerCount = 0;
    FuzzChild child;
    Vector2 offset;
    Vector4 plane;
    Color tint;
    Quaternion turn;
    Matrix3 basis;
    Matrix4 world;
};

namespace {

// The whole run allocates from the host, not from the program heaps: inside the heaps'
// arenas the address sanitizer could not see a block overrun into its neighbour.
const HostAllocScope hostAllocations;

constexpr const char* SETTINGS_PATH = "settings/fuzz.txt";
constexpr int MAX_BLOCKS = 64;
constexpr std::size_t MAX_CREATED = 64;

// Texts up to this long fit their written line, indentation included, within the longest
// line a block is read with; longer ones come back cut, by design.
constexpr unsigned int ROUND_TRIP_TEXT_LIMIT = 900;

bool SameText(const String& a, const String& b) {
    return a.GetLength() > ROUND_TRIP_TEXT_LIMIT || a.Compare(b.c_str()) == 0;
}

// What an object as made writes, read back once at start: the same text reads back the same.
std::string madeText;

// Writes what was read and reads it again: ints and texts come back exactly.
void CheckRoundTrip(FuzzTunable& read) {
    TextBufferFile written;
    AsciiSerializer writer(&written, true);
    writer.Update("Fuzz", &read);
    // Read where it was written: the memory file only reads.
    const std::string& text = written.GetText();
    if (text == madeText) {
        return;
    }
    MemFile file;
    file.OpenMemory(reinterpret_cast<unsigned char*>(const_cast<char*>(text.data())),
                    static_cast<int>(text.size()), nullptr);
    AsciiSerializer reader(&file, false);
    FuzzTunable again;
    reader.Update("Fuzz", &again);
    if (again.count != read.count || again.innerCount != read.innerCount ||
        again.child.value != read.child.value || !SameText(read.title, again.title) ||
        !SameText(read.child.text, again.child.text)) {
        std::abort();
    }
}

void ReadBlocks(MemFile& file) {
    for (int block = 0; block < MAX_BLOCKS && !file.Eof(); ++block) {
        const unsigned int before = file.Tell();
        AsciiSerializer reader(&file, false);
        FuzzTunable object;
        reader.Update("Fuzz", &object);
        // A reader that held no lines leaves the object as it was made: its round trip is the
        // same for every input, checked once at start.
        if (!reader.GetLines().empty()) {
            CheckRoundTrip(object);
        }
        if (file.Tell() == before) {
            break;
        }
    }
}

class Creator {
public:
    Object* Create(Cast* cast, const char*, const char* objectName) {
        if (created.size() >= MAX_CREATED) {
            return nullptr;
        }
        created.push_back(std::make_unique<FuzzTunable>());
        cast->AddMember(created.back().get(), objectName, true, false);
        return created.back().get();
    }

    std::vector<std::unique_ptr<FuzzTunable>> created;
};

void ParseWholeFile(MemFile& file) {
    Cast cast("Fuzz", SETTINGS_PATH, Cast::GROUP_GAMESTATE);
    FuzzTunable member;
    cast.AddMember(&member, "Fuzz", false, false);
    Creator creator;
    AsciiSerializer::CreateCallback callback(
        new AsciiSerializer::CreateCallback::MemberDelegate<Creator>(&creator, &Creator::Create));
    AsciiSerializer::ParseFile(&file, &cast, &callback);
    cast.Clear(false);
}

void LookUpSections(MemFile& file) {
    Settings settings;
    settings.Read(file);
    String line;
    settings.GetLine(line, "size", "Info");
    settings.GetLine(line, "Info", 1);
    settings.GetString("name", nullptr);
    settings.GetFloat("size", "Info");
    settings.GetBool("bold", "Fuzz");
    settings.GetTokens("Count", nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzTunable made;
    CheckRoundTrip(made);
    TextBufferFile written;
    AsciiSerializer(&written, true).Update("Fuzz", &made);
    madeText = written.GetText();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fuzzer hands each input in a block of exactly its length, so a read past its end is
    // an overrun; the memory file only reads it.
    MemFile file;
    file.OpenMemory(const_cast<std::uint8_t*>(data), static_cast<int>(size), nullptr);
    ReadBlocks(file);
    file.Seek(0, File::SEEK_ORIGIN_START);
    ParseWholeFile(file);
    file.Seek(0, File::SEEK_ORIGIN_START);
    LookUpSections(file);
    return 0;
}
