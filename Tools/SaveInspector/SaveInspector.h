#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Reads a profile save file the way a person with a broken save needs it read: it unscrambles
// a copy, walks the profile's layout field by field and prints every section and field with
// what it found wrong, going on past a bad checksum or marker as far as the bytes allow
// (the game itself stops at the first fault). Nothing is written back.
class SaveInspector {
public:
    explicit SaveInspector(std::ostream& out) : out(out) {}

    // Prints the report of file, unscrambled with key; true when the file is a sound profile
    // that the game would load.
    bool Inspect(const std::vector<std::uint8_t>& file, const std::string& key);

private:
    void Header();
    // One section: its header against name, its fields, its end marker and checksum.
    void Section(const char* name, void (SaveInspector::*fields)());
    void General();
    void Highscores();
    void Characters();
    void Career();
    void Audio();
    void Trailer();

    // A field's bytes, added to the running checksums; null (the walk ended) past the end.
    const std::uint8_t* Field(int length, const std::string& label);
    void Int(const std::string& label);
    void Float(const std::string& label);
    void Bool(const std::string& label);
    void Text(const std::string& label);
    // Bytes of the layout outside the fields (headers, markers, trailer).
    const std::uint8_t* Frame(int length, const std::string& what);
    void Problem(const std::string& text);
    bool Ended() const { return ended; }

    std::ostream& out;
    std::vector<std::uint8_t> image;
    std::size_t at = 0;
    std::uint32_t checkSum = 0;
    std::uint32_t sectionCheckSum = 0;
    int problems = 0;
    bool ended = false;
    std::string indent;
};
