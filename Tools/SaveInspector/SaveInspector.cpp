/*
 * Reads a profile save field by field and reports what it finds, counting each fault and going on
 * past bad markers and checksums. Inspect resets the walk state, unscrambles a copy with the key,
 * then runs the header, the four sections in file order and the trailer. Every byte is taken in
 * order through Frame (layout bytes) or Field (field bytes, which also feed the running
 * checksums), so the calls must follow the file's exact layout. Once the bytes run out, the walk
 * is marked ended and every later read returns null and prints nothing.
 */
#include "Tools/SaveInspector/SaveInspector.h"

#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/Career.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/SaveGame/SaveGame.h"

#include <cstring>
#include <iomanip>
#include <sstream>

namespace {

// Each event has two tables, one for the remote and one for the balance board, which Highscores
// tells apart by the table index being even or odd.
constexpr int HIGHSCORE_TABLES = static_cast<int>(EventLogic::EVENT_COUNT) * 2;
constexpr int HIGHSCORE_LINES = 10;
const char* const LOOK_CHOICES[] = {"gender", "hairStyle", "eyeShape", "mouthShape",
                                    "hairColor", "skinColor", "outfitColor"};
const char* const VOLUMES[] = {"effects volume", "music volume", "voice-over volume"};

// Big-endian: the bytes 0x12 0x34 with bytes = 2 give 0x1234.
std::uint32_t Big(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = (value << 8) | p[i];
    }
    return value;
}

// Upper-case and zero-padded to the given width: Hex(0xAB, 4) gives "0x00AB".
std::string Hex(std::uint32_t value, int digits) {
    std::ostringstream text;
    text << "0x" << std::uppercase << std::hex << std::setw(digits) << std::setfill('0') << value;
    return text.str();
}

}  // namespace

// All walk state is reset here, so one inspector can inspect several files in turn.
bool SaveInspector::Inspect(const std::vector<std::uint8_t>& file, const std::string& key) {
    image = file;
    at = 0;
    problems = 0;
    ended = false;
    indent.clear();
    out << "file: " << file.size() << " bytes\n";
    // A wrong size is counted as a problem, but the walk still goes on so the rest of the report
    // shows where the bytes stop fitting.
    if (file.size() != static_cast<std::size_t>(SaveGame::BUFFER_LENGTH)) {
        Problem("the game reads only files of exactly " + std::to_string(SaveGame::BUFFER_LENGTH) +
                " bytes");
    }
    // Only the copy is unscrambled and the caller's bytes stay as they are; with a wrong key the
    // header's magic comes out wrong.
    SaveGame::Obfuscate(key.c_str(), image.data(), static_cast<int>(image.size()));
    Header();
    Section("General", &SaveInspector::General);
    Section("Highscores", &SaveInspector::Highscores);
    Section("Characters", &SaveInspector::Characters);
    Section("Audio", &SaveInspector::Audio);
    Trailer();
    out << (problems == 0 ? "verdict: sound\n" : "verdict: damaged, " + std::to_string(problems) + " problem(s)\n");
    return problems == 0;
}

void SaveInspector::Header() {
    // The total checksum restarts before the header; header bytes go through Frame and are not
    // added, so only field bytes count towards it.
    checkSum = SaveGame::CHECKSUM_START;
    const std::uint8_t* const header = Frame(SaveGame::HEADER_SIZE, "the header");
    if (header == nullptr) {
        return;
    }
    const std::uint32_t magic = Big(header, 4);
    out << "header: magic " << Hex(magic, 8) << ", checksum " << Hex(Big(header + 4, 4), 8) << "\n";
    if (magic != SaveGame::HEADER_MAGIC) {
        Problem("the header's magic is not " + Hex(SaveGame::HEADER_MAGIC, 8) +
                " (a wrong key, or not a profile file)");
    }
}

void SaveInspector::Section(const char* name, void (SaveInspector::*fields)()) {
    // Kept before the header is read, so the printout gives the offset of the section header
    // itself.
    const std::size_t start = at;
    const std::uint8_t* const header = Frame(SaveGame::SECTION_HEADER_SIZE, name);
    if (header == nullptr) {
        return;
    }
    const std::uint16_t tag = SaveGame::CalcSectionTag(name);
    out << "[" << name << "] at " << start << ", tag " << Hex(Big(header + 2, 2), 4) << "\n";
    // The header holds the magic in bytes 0–1, the tag in bytes 2–3 and the stored section
    // checksum in bytes 4–7.
    if (Big(header, 2) != SaveGame::SECTION_MAGIC) {
        Problem(std::string("section ") + name + " does not start with " + Hex(SaveGame::SECTION_MAGIC, 4));
    }
    if (Big(header + 2, 2) != tag) {
        Problem(std::string("section ") + name + " should have tag " + Hex(tag, 4));
    }
    // Restarted after the header, so the section checksum covers only this section's own fields.
    sectionCheckSum = SaveGame::CHECKSUM_START;
    indent = "  ";
    (this->*fields)();
    indent.clear();
    const std::uint8_t* const end = Frame(SaveGame::SECTION_END_SIZE, name);
    // When the file ends inside the end marker, the checksum is never compared, because the walk
    // has already ended.
    if (end == nullptr) {
        return;
    }
    // The end marker is the tag's bitwise complement: a tag of 0x1234 must end with 0xEDCB.
    const std::uint16_t marker = static_cast<std::uint16_t>(~tag);
    if (Big(end, 2) != marker) {
        Problem(std::string("section ") + name + " ends with " + Hex(Big(end, 2), 4) + ", not " +
                Hex(marker, 4));
    }
    const std::uint32_t stored = Big(header + 4, 4);
    out << "[" << name << "] end: checksum stored " << Hex(stored, 8) << ", computed "
        << Hex(sectionCheckSum, 8) << "\n";
    if (stored != sectionCheckSum) {
        Problem(std::string("section ") + name + "'s checksum does not match its fields");
    }
}

void SaveInspector::General() {
    Bool("isInUse");
    Int("version");
    Text("profileName");
}

void SaveInspector::Highscores() {
    // Ended is checked only between tables; any field read after the end returns null from Field
    // and prints nothing.
    for (int table = 0; table < HIGHSCORE_TABLES && !Ended(); ++table) {
        // Table 5, for example, is printed as "event 2 balance board".
        const std::string name = "event " + std::to_string(table / 2) +
                                 (table % 2 == 0 ? " remote" : " balance board");
        for (int line = 0; line < HIGHSCORE_LINES; ++line) {
            const std::string label = name + " line " + std::to_string(line + 1);
            Text(label + " name");
            Float(label + " score");
            Int(label + " character");
        }
    }
}

void SaveInspector::Characters() {
    for (int slot = 0; slot < CharacterManager::SLOT_COUNT && !Ended(); ++slot) {
        const std::string label = "slot " + std::to_string(slot);
        Bool(label + " isUsed");
        Text(label + " name");
        for (const char* choice : LOOK_CHOICES) {
            Int(label + " " + choice);
        }
        // Each stage and event pair holds three fields: finished, result and balanceBoard.
        for (unsigned int stage = 0; stage < Career::STAGE_COUNT; ++stage) {
            for (unsigned int event = 0; event < Career::EVENTS_PER_STAGE; ++event) {
                const std::string place =
                    label + " stage " + std::to_string(stage) + " event " + std::to_string(event);
                Bool(place + " finished");
                Float(place + " result");
                Bool(place + " balanceBoard");
            }
        }
    }
}

void SaveInspector::Audio() {
    for (const char* volume : VOLUMES) {
        Float(volume);
    }
}

void SaveInspector::Trailer() {
    const std::uint8_t* const trailer = Frame(SaveGame::TRAILER_SIZE, "the trailer");
    if (trailer == nullptr) {
        return;
    }
    // Frame has already moved past the trailer, so its offset is at minus TRAILER_SIZE; the stored
    // total checksum is read from bytes 4–7 of the header.
    out << "trailer: " << Hex(Big(trailer, 4), 8) << " at " << at - SaveGame::TRAILER_SIZE
        << "; total checksum stored " << Hex(Big(image.data() + 4, 4), 8) << ", computed "
        << Hex(checkSum, 8) << "\n";
    if (Big(trailer, 4) != SaveGame::TRAILER) {
        Problem("the trailer is not " + Hex(SaveGame::TRAILER, 8));
    }
    if (Big(image.data() + 4, 4) != checkSum) {
        Problem("the total checksum does not match the fields");
    }
}

// Field bytes go into both the file's total checksum and the current section's checksum.
const std::uint8_t* SaveInspector::Field(int length, const std::string& label) {
    const std::uint8_t* const field = Frame(length, label);
    if (field != nullptr) {
        SaveGame::CalcCheckSum(field, length, checkSum);
        SaveGame::CalcCheckSum(field, length, sectionCheckSum);
    }
    return field;
}

const std::uint8_t* SaveInspector::Frame(int length, const std::string& what) {
    // The position never passes the end of the image, so the subtraction cannot wrap; once the
    // walk has ended, later calls return null without counting another problem.
    if (ended || image.size() - at < static_cast<std::size_t>(length)) {
        if (!ended) {
            Problem("the file ends inside " + what);
        }
        ended = true;
        return nullptr;
    }
    const std::uint8_t* const bytes = image.data() + at;
    at += static_cast<std::size_t>(length);
    return bytes;
}

void SaveInspector::Int(const std::string& label) {
    if (const std::uint8_t* field = Field(4, label)) {
        // Read as a signed value, so 0xFFFFFFFF prints as -1.
        out << indent << label << " = " << static_cast<std::int32_t>(Big(field, 4)) << "\n";
    }
}

void SaveInspector::Float(const std::string& label) {
    if (const std::uint8_t* field = Field(4, label)) {
        const std::uint32_t bits = Big(field, 4);
        float value;
        // The big-endian bit pattern is copied into a float, which keeps its exact IEEE bits
        // without an aliasing cast.
        std::memcpy(&value, &bits, sizeof value);
        out << indent << label << " = " << value << "\n";
    }
}

void SaveInspector::Bool(const std::string& label) {
    if (const std::uint8_t* field = Field(1, label)) {
        // Only 1 counts as true; a stored 2 prints as "false (stored as 2)".
        out << indent << label << " = " << (field[0] == 1 ? "true" : "false");
        if (field[0] > 1) {
            out << " (stored as " << int{field[0]} << ")";
        }
        out << "\n";
    }
}

void SaveInspector::Text(const std::string& label) {
    // With no length byte left, Field(1) reports the end and marks the walk ended.
    if (ended || at >= image.size()) {
        Field(1, label);
        return;
    }
    // The length byte (0 to 255) is part of the field, so it is added to the checksums together
    // with the characters.
    const int length = image[at];
    if (const std::uint8_t* field = Field(1 + length, label)) {
        out << indent << label << " = \"";
        for (int i = 1; i <= length; ++i) {
            const char c = static_cast<char>(field[i]);
            // Bytes that do not print, as well as quote and backslash, are escaped: 0x0A prints as
            // \x0a, and the stream is set back to decimal each time.
            if (field[i] >= 0x20 && field[i] < 0x7F && c != '"' && c != '\\') {
                out << c;
            } else {
                out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int{field[i]} << std::dec;
            }
        }
        out << "\"\n";
    }
}

void SaveInspector::Problem(const std::string& text) {
    // Every problem counts once towards the verdict and towards the value Inspect returns.
    ++problems;
    out << "PROBLEM: " << text << "\n";
}
