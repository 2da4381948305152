/*
 * Fills a PadLiveMapping from its defaults and from a settings text. The constructor turns each
 * default key name in KEYS into an SDL key code. Load reads a whole file and hands it to Parse,
 * which splits it into lines, strips "#" comments and passes each line's first two words to
 * ParseLine. ParseLine stores a value only when it parses and lies in its range, so a bad line
 * leaves that setting as it was.
 */
#include "Console/pad/PadLiveMapping.h"

#include "Console/os/OSReport.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The name a settings line uses, and the SDL key name of its default.
struct KeyDefault {
    const char* name;
    const char* key;
};

// In the order of PadLiveMapping::Key.
constexpr KeyDefault KEYS[PadLiveMapping::KEY_COUNT] = {
    {"A", "Return"},        {"B", "Backspace"},     {"1", "1"},          {"2", "2"},
    {"PLUS", "="},          {"MINUS", "-"},         {"HOME", "H"},       {"UP", "Up"},
    {"DOWN", "Down"},       {"LEFT", "Left"},       {"RIGHT", "Right"},  {"C", "C"},
    {"Z", "Z"},             {"STICK_UP", "W"},      {"STICK_DOWN", "S"}, {"STICK_LEFT", "A"},
    {"STICK_RIGHT", "D"},   {"TILT_LEFT", "Q"},     {"TILT_RIGHT", "E"}, {"TILT_FORWARD", "R"},
    {"TILT_BACK", "F"},     {"SWING", "Space"},     {"BOARD_LEFT", "J"}, {"BOARD_RIGHT", "L"},
    {"BOARD_FORWARD", "I"}, {"BOARD_BACK", "K"},    {"BOARD_STEP", "Tab"},
};

// Accepts only text strtof reads to its end, within low..high inclusive; the negated comparison
// also turns NaN away. For tilt_angle, "45" passes, while "45deg" and "95" fail and leave value
// unchanged.
bool ParseFloat(const std::string& text, f32 low, f32 high, f32& value) {
    char* end = nullptr;
    const f32 parsed = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(parsed >= low && parsed <= high)) {
        return false;
    }
    value = parsed;
    return true;
}

// Same rule for base-10 integers: "4.5" fails because strtol stops at the dot.
bool ParseInt(const std::string& text, s32 low, s32 high, s32& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    value = static_cast<s32>(parsed);
    return true;
}

// Only the exact texts "0" and "1" count; "true" or "01" fail.
bool ParseBool(const std::string& text, bool& value) {
    if (text != "0" && text != "1") {
        return false;
    }
    value = text == "1";
    return true;
}

}  // namespace

PadLiveMapping::PadLiveMapping() {
    for (int key = 0; key < KEY_COUNT; ++key) {
        keys[key] = SDL_GetKeyFromName(KEYS[key].key);
    }
}

const char* PadLiveMapping::KeyName(Key key) {
    return KEYS[key].name;
}

// True once the file opens, even when some of its lines are reported.
bool PadLiveMapping::Load(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    Parse(text.str(), path);
    return true;
}

// Lines are numbered from 1, counting blank ones, so a report points at the line as an editor
// shows it.
void PadLiveMapping::Parse(const std::string& text, const char* source) {
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const size_t comment = line.find('#');
        if (comment != std::string::npos) {
            line.erase(comment);
        }
        std::stringstream words(line);
        std::string name;
        std::string value;
        std::string extra;
        // A blank or comment-only line has no first word and is skipped without a report.
        if (!(words >> name)) {
            continue;
        }
        words >> value;
        // A third word rejects the line before ParseLine runs, so nothing is stored. A missing
        // value reaches ParseLine as empty text.
        if ((words >> extra) || !ParseLine(name, value)) {
            OSReport("Input mapping <%s> line %d cannot be read; its default stays.\n", source, number);
        }
    }
}

// Names are compared case by case: "a" is not the key "A". Key names are tried before every other
// setting.
bool PadLiveMapping::ParseLine(const std::string& name, const std::string& value) {
    for (int key = 0; key < KEY_COUNT; ++key) {
        if (name == KEYS[key].name) {
            const SDL_Keycode code = SDL_GetKeyFromName(value.c_str());
            if (code == SDLK_UNKNOWN) {
                return false;
            }
            keys[key] = code;
            return true;
        }
    }
    // Remote 1's older name.
    if (name == "keyboard_nunchuk") {
        return ParseBool(value, nunchuk[0]);
    }
    // "nunchuk_1" to "nunchuk_4" map to indices 0 to 3.
    for (int remote = 0; remote < 4; ++remote) {
        if (name == "nunchuk_" + std::to_string(remote + 1)) {
            return ParseBool(value, nunchuk[remote]);
        }
    }
    if (name == "tilt_angle") {
        return ParseFloat(value, 0.0f, 90.0f, tiltAngle);
    }
    if (name == "pointer_reach") {
        return ParseFloat(value, 0.1f, 4.0f, pointerReach);
    }
    if (name == "swing_strength") {
        return ParseFloat(value, 0.0f, 10.0f, swingStrength);
    }
    if (name == "swing_frames") {
        return ParseInt(value, 1, 60, swingFrames);
    }
    if (name == "throw_seconds") {
        return ParseFloat(value, 0.01f, 1.0f, throwSeconds);
    }
    if (name == "throw_hold_seconds") {
        return ParseFloat(value, 0.1f, 10.0f, throwHoldSeconds);
    }
    if (name == "board") {
        return ParseBool(value, board);
    }
    if (name == "body_weight") {
        return ParseFloat(value, 0.0f, 150.0f, bodyWeight);
    }
    if (name == "lean_share") {
        return ParseFloat(value, 0.0f, 1.0f, leanShare);
    }
    if (name == "step_frames") {
        return ParseInt(value, 1, 600, stepFrames);
    }
    // An unknown name fails, so Parse reports its line.
    return false;
}
