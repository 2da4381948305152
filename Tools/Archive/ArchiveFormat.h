#pragma once
#include <cstdint>

// The byte layout of a data archive, shared by the writer and the reader. Every integer of
// the header and of the records is an unsigned 32-bit big-endian number.
//
//   header (64 bytes) | folder names | record table | data section
//
// The game mounts an archive by reading the header, then the folder names and the records
// in one go, then (for archives held in memory) the whole data section with one direct
// disc request. Choices of this writer that the game's reader tolerates but does not
// demand (the reader of this folder accepts archives without them):
// - The folder names are padded with zero bytes so that the record table starts on a
//   4-byte boundary and the data section on a 32-byte boundary of the file.
// - The record stride is the fixed part plus the longest name and its terminator, rounded
//   up to 4, so every record's numbers stay 4-byte aligned in memory.
// - Every entry starts on a 32-byte boundary of the data section and the section's length
//   is a multiple of 32, padded with zero bytes. Direct disc reads want 32-byte multiples,
//   and the inflater reads its input in lengths rounded up to 32: padding keeps those reads
//   inside the file, even for the last entry.
// - Each folder name is stored once, the names in byte order (the root's empty string,
//   when an entry lives there, first); records with equal hashes are ordered by path so
//   that the same input always gives the same bytes.
// - Folder names use "/" and keep the case they were given; the game compares both
//   without regard to delimiter kind or ASCII case.
// - The title field carries the archive's name (at most 31 bytes, zero padded); the
//   header's flags and padding are written as zero.
namespace ArchiveFormat {

constexpr std::uint32_t MAGIC = 0xD2F17E00u;

constexpr std::uint32_t HEADER_SIZE = 64;
constexpr std::uint32_t OFFSET_MAGIC = 0;
constexpr std::uint32_t OFFSET_TITLE = 4;
constexpr std::uint32_t TITLE_SIZE = 32;
constexpr std::uint32_t OFFSET_NUM_FILES = 36;
constexpr std::uint32_t OFFSET_FLAGS = 40;
constexpr std::uint32_t OFFSET_FILE_HEADERS_SIZE = 44;
constexpr std::uint32_t OFFSET_FILE_HEADER_SIZE = 48;
constexpr std::uint32_t OFFSET_PATH_DB_SIZE = 52;

// One record: six numbers, then the file name and its zero terminator.
constexpr std::uint32_t RECORD_OFFSET_HASH = 0;
constexpr std::uint32_t RECORD_OFFSET_PATH_DB_OFFSET = 4;
constexpr std::uint32_t RECORD_OFFSET_DATA_OFFSET = 8;
constexpr std::uint32_t RECORD_OFFSET_DATA_LENGTH = 12;
constexpr std::uint32_t RECORD_OFFSET_UNCOMPRESSED_LENGTH = 16;
constexpr std::uint32_t RECORD_OFFSET_FLAGS = 20;
constexpr std::uint32_t RECORD_OFFSET_NAME = 24;
// The smallest stride that still holds an empty name's terminator.
constexpr std::uint32_t RECORD_MIN_SIZE = RECORD_OFFSET_NAME + 1;

// Record flag bit 0: the stored bytes are a zlib stream (RFC 1950). The game reads no
// other bit; the writer sets none.
constexpr std::uint32_t FLAG_COMPRESSED = 1u;

constexpr std::uint32_t RECORD_ALIGNMENT = 4;
constexpr std::uint32_t DATA_ALIGNMENT = 32;

// The game expands paths into buffers of 256 characters; a longer path could never be
// looked up.
constexpr std::uint32_t MAX_PATH_LENGTH = 255;

}  // namespace ArchiveFormat
