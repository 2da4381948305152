#pragma once
#include "Console/os/OSTypes.h"

// The byte layout of a model file. Every number of the magic value, the header, the section
// table and the fix-up and marshalling tables is a 32-bit word in the byte order of the
// platform that wrote the file.
//
//   magic value (32) | header (HeaderSize bytes, the section table inside it) | section data,
//   fix-up tables and marshalling tables, each where its section record says
//
// A section is split by width into three consecutive areas: [0, Start16Bit) holds only 32-bit
// units (numbers, floats, pointers, counts), [Start16Bit, Start8Bit) only 16-bit units and
// [Start8Bit, ExpandedSize) bytes and every object whose members have mixed widths.
namespace Gr2Format {

constexpr u32 MAGIC_VALUE_SIZE = 32;
constexpr u32 SIGNATURE_SIZE = 16;
constexpr u32 MAGIC_OFFSET_HEADER_SIZE = 16;
constexpr u32 MAGIC_OFFSET_HEADER_FORMAT = 20;

// The header is read into at least this many bytes, zeroed first, so that fields beyond a
// shorter stored header read as 0.
constexpr u32 MIN_HEADER_SIZE = 72;
constexpr u32 HEADER_VERSION = 0;
constexpr u32 HEADER_TOTAL_SIZE = 1;
constexpr u32 HEADER_CRC = 2;
constexpr u32 HEADER_SECTION_ARRAY_OFFSET = 3;
constexpr u32 HEADER_SECTION_ARRAY_COUNT = 4;
constexpr u32 HEADER_ROOT_TYPE_SECTION = 5;
constexpr u32 HEADER_ROOT_TYPE_OFFSET = 6;
constexpr u32 HEADER_ROOT_OBJECT_SECTION = 7;
constexpr u32 HEADER_ROOT_OBJECT_OFFSET = 8;
constexpr u32 HEADER_TYPE_TAG = 9;
constexpr u32 HEADER_EXTRA_TAGS = 10;  // four words
constexpr u32 HEADER_STRING_DATABASE_CRC = 14;
constexpr u32 HEADER_WORD_COUNT = 18;

constexpr u32 CURRENT_VERSION = 7;
// The run-time type tag of this version's file information type.
constexpr u32 FILE_INFO_TYPE_TAG = 0x80000024u;

// One section record: 11 words.
constexpr u32 SECTION_RECORD_SIZE = 44;
constexpr u32 SECTION_COMPRESSION = 0;
constexpr u32 SECTION_DATA_OFFSET = 1;
constexpr u32 SECTION_DATA_SIZE = 2;
constexpr u32 SECTION_EXPANDED_SIZE = 3;
constexpr u32 SECTION_ALIGNMENT = 4;
constexpr u32 SECTION_START_16BIT = 5;
constexpr u32 SECTION_START_8BIT = 6;
constexpr u32 SECTION_FIXUP_OFFSET = 7;
constexpr u32 SECTION_FIXUP_COUNT = 8;
constexpr u32 SECTION_MARSHALL_OFFSET = 9;
constexpr u32 SECTION_MARSHALL_COUNT = 10;
constexpr u32 SECTION_WORD_COUNT = 11;

// A pointer fix-up: FromOffset, then the reference (section index, offset) it points at.
constexpr u32 FIXUP_RECORD_SIZE = 12;
// A marshalling record: Count, Offset, then the reference of the objects' type.
constexpr u32 MARSHALL_RECORD_SIZE = 16;

enum Compression : u32 {
    NO_COMPRESSION = 0,
    OODLE0_COMPRESSION = 1,
    OODLE1_COMPRESSION = 2,
};

// The standard sections; the reader loads every section the same way.
constexpr u32 STANDARD_SECTION_COUNT = 8;

// The console this format was made for had 88 MiB of memory in all: no section it could load
// came near this. A larger stored or expanded size is damage, refused before any allocation.
constexpr u32 MAX_SECTION_SIZE = 128u * 1024u * 1024u;

// How deep the walks of types and objects go. Real trees are a dozen levels deep; a damaged
// file could chain objects or types far enough to exhaust the stack of a walk that recursed
// without end. A deeper tree is refused by the checks, and the later walks stop there too.
constexpr int MAX_NESTING = 256;

}  // namespace Gr2Format
