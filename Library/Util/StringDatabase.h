#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Util/HashSet.h"
#include "Library/Util/ObjectCalcHash.h"

// Interns texts: equal texts handed to operator[] come back as one stable pointer, so tables
// of names can keep and compare pointers instead of copies. The copies live in the string
// heap and belong to the database.
//
// The set never grows: it holds at most tableSize texts, and the callers size it for their
// need. Interning a new text into a full database stops the program with a report.
class StringDatabase {
public:
    // One interned text. The set stores an entry by assignment, and a slot owns the text it
    // holds: it returns it to the string heap when the slot is reused after a Clear or when the
    // set is destroyed.
    class StringWrapper {
    public:
        StringWrapper() = default;
        StringWrapper(const StringWrapper&) = delete;
        // Adopts other's text; the text this slot held until now goes back to the string heap.
        StringWrapper& operator=(const StringWrapper& other);
        ~StringWrapper();

        // h = 5381, then h = h * 33 + c for the signed characters c0, c0, c1, c2, stopping
        // before a terminator: only the first three characters count.
        u32 CalcHash() const;
        bool operator==(const StringWrapper& other) const;

        char* str = nullptr;
        int refCount = 0;
    };

    // The answer for a null or empty text.
    static const char* const EMPTY_STRING;

    // tableSize: the number of slots, a power of two, which is also the most texts it holds.
    // With refCountMode every lookup of a known text counts a reference and Clear keeps the
    // entries.
    StringDatabase(u32 tableSize, bool refCountMode);
    virtual ~StringDatabase();
    StringDatabase(const StringDatabase&) = delete;
    StringDatabase& operator=(const StringDatabase&) = delete;

    // The interned copy of s.
    const char* operator[](const char* s);

    // Forgets every entry (unless refCountMode is set). Pointers handed out stay readable until
    // a new text takes their slot.
    void Clear();

    u32 GetSize() const { return db.GetSize(); }
    // The reference count of an interned text; 0 when it is not interned.
    int GetRefCount(const char* s) const;

private:
    using Set = HashSet<StringWrapper, ObjectCalcHash<StringWrapper>>;

    Set db;
    bool refCountMode;
};
