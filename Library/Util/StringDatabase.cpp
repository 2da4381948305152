#include "Library/Util/StringDatabase.h"

#include "Console/os/OSReport.h"
#include "Library/Memory/SmartHeap.h"
#include "Library/Util/String.h"

#include <cstring>

const char* const StringDatabase::EMPTY_STRING = "";

namespace {

// When the string heap is exhausted the copy comes from the program heaps, as String's own
// storage does, so no text is lost; the address tells the two apart again.
char* AllocText(u32 bytes) {
    void* block = String::GetHeap()->Alloc(bytes, 0, 0);
    return block ? static_cast<char*>(block) : new char[bytes];
}

void FreeText(char* text) {
    if (!text) {
        return;
    }
    if (String::IsInStringHeap(text)) {
        String::GetHeap()->Free(text);
    } else {
        delete[] text;
    }
}

// A wrapper that only lends its text to one lookup or add: the text is taken back before the
// wrapper's destructor would return it to the string heap.
class LentKey {
public:
    LentKey(const char* text, int refCount) {
        key.str = const_cast<char*>(text);
        key.refCount = refCount;
    }
    ~LentKey() { key.str = nullptr; }
    LentKey(const LentKey&) = delete;
    LentKey& operator=(const LentKey&) = delete;

    const StringDatabase::StringWrapper& Get() const { return key; }

private:
    StringDatabase::StringWrapper key;
};

}  // namespace

StringDatabase::StringWrapper& StringDatabase::StringWrapper::operator=(const StringWrapper& other) {
    if (str != other.str) {
        FreeText(str);
        str = other.str;
    }
    refCount = other.refCount;
    return *this;
}

StringDatabase::StringWrapper::~StringWrapper() { FreeText(str); }

u32 StringDatabase::StringWrapper::CalcHash() const {
    u32 h = 5381;
    if (!str || str[0] == '\0') {
        return h;
    }
    h = h * 33 + static_cast<u32>(static_cast<signed char>(str[0]));
    for (int i = 0; i < 3 && str[i] != '\0'; ++i) {
        h = h * 33 + static_cast<u32>(static_cast<signed char>(str[i]));
    }
    return h;
}

bool StringDatabase::StringWrapper::operator==(const StringWrapper& other) const {
    return std::strcmp(str ? str : "", other.str ? other.str : "") == 0;
}

StringDatabase::StringDatabase(u32 tableSize, bool refCountMode)
    : db(tableSize), refCountMode(refCountMode) {}

StringDatabase::~StringDatabase() { Clear(); }

const char* StringDatabase::operator[](const char* s) {
    if (!s || s[0] == '\0') {
        return EMPTY_STRING;
    }
    HashSetNode<StringWrapper>* found = db.Get(LentKey(s, 0).Get());
    if (found) {
        if (refCountMode) {
            ++found->key.refCount;
        }
        return found->key.str;
    }
    // Checked before the copy is taken, and reported by name: the slot scan itself would only
    // know that some table is full.
    if (db.GetSize() >= db.GetTabSize()) {
        OSReportFatal("String database full: all %u slots hold texts, \"%s\" cannot be added\n",
                      db.GetTabSize(), s);
    }
    const u32 bytes = static_cast<u32>(std::strlen(s)) + 1;
    char* copy = AllocText(bytes);
    std::memcpy(copy, s, bytes);
    return db.Add(LentKey(copy, 1).Get())->key.str;
}

void StringDatabase::Clear() {
    if (!refCountMode) {
        db.Clear();
    }
}

int StringDatabase::GetRefCount(const char* s) const {
    if (!s || s[0] == '\0') {
        return 0;
    }
    // The set offers its nodes only through the non-const Get, which changes nothing.
    const HashSetNode<StringWrapper>* found = const_cast<Set&>(db).Get(LentKey(s, 0).Get());
    return found ? found->key.refCount : 0;
}
