/*
 * Turns a script's text into three lists once (per-channel value lines, waits and shots) and then
 * replays them as reads arrive, so a frame does no text parsing. Load or Parse must run before
 * NextFrame. Each channel keeps its own frame clock, its own cursors into the lines and waits, and
 * a persistent PadChannelInput that each due line patches with only the fields it set. Waits are
 * shared by all channels but passed per channel, and only channel 0's clock fires the shots. A
 * line that fails any check is dropped whole, and the other lines still load.
 */
#include "Console/pad/PadScript.h"

#include "Console/os/OSReport.h"
#include "Console/pad/KPAD.h"
#include "Console/pad/PadBoardScale.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Each length must match its key's characters, since ParseLine compares and cuts the word by the
// length alone.
constexpr const char* WAIT_KEY = "wait=";
constexpr size_t WAIT_KEY_LENGTH = 5;
constexpr const char* SHOT_KEY = "shot=";
constexpr size_t SHOT_KEY_LENGTH = 5;

// The fields of a channel a script line sets, so that playing it copies only those.
enum Field : u32 {
    // One bit per field group; FIELD_EARLIER_ACC covers both the count and the array of earlier
    // readings, so they are always copied together.
    FIELD_PROBE = 1u << 0,
    FIELD_DEV_TYPE = 1u << 1,
    FIELD_HOLD = 1u << 2,
    FIELD_POS = 1u << 3,
    FIELD_ACC = 1u << 4,
    FIELD_EARLIER_ACC = 1u << 5,
    FIELD_STICK = 1u << 6,
    FIELD_NUNCHUK_ACC = 1u << 7,
    FIELD_ERR = 1u << 8,
    FIELD_PRESS = 1u << 9,
    FIELD_TEMP = 1u << 10,
    FIELD_BATTERY = 1u << 11,
};

// One field (a value or an array of them) from a line's values, when the line sets it.
template <class T>
void CopyField(u32 fields, Field field, const T& from, T& to) {
    // For array members T is deduced as the full array type, so sizeof(T) copies the whole array,
    // e.g. both floats of pos.
    if ((fields & field) != 0) {
        std::memcpy(&to, &from, sizeof(T));
    }
}

struct ButtonName {
    const char* name;
    u32 bit;
};

constexpr ButtonName BUTTONS[] = {
    {"LEFT", KPAD_BUTTON_LEFT}, {"RIGHT", KPAD_BUTTON_RIGHT}, {"DOWN", KPAD_BUTTON_DOWN},
    {"UP", KPAD_BUTTON_UP},     {"PLUS", KPAD_BUTTON_PLUS},   {"2", KPAD_BUTTON_2},
    {"1", KPAD_BUTTON_1},       {"B", KPAD_BUTTON_B},         {"A", KPAD_BUTTON_A},
    {"MINUS", KPAD_BUTTON_MINUS}, {"Z", KPAD_BUTTON_Z},       {"C", KPAD_BUTTON_C},
    {"HOME", KPAD_BUTTON_HOME},
};

struct TypeName {
    const char* name;
    u32 type;
};

constexpr TypeName TYPES[] = {
    {"core", WPAD_DEV_CORE},
    {"nunchuk", WPAD_DEV_FREESTYLE},
    {"classic", WPAD_DEV_CLASSIC},
    {"board", WPAD_DEV_BALANCE_CHECKER},
};

bool ParseLong(const std::string& text, long low, long high, long& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    // errno is cleared first so that an out-of-range number (ERANGE) is caught; the end pointer
    // must reach the string's end, so "12x" fails, and the value must lie in [low, high].
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// count comma-separated floats, all required.
bool ParseFloats(const std::string& text, f32* out, int count) {
    std::stringstream items(text);
    std::string item;
    int n = 0;
    while (std::getline(items, item, ',')) {
        // A count+1th item or an empty one, as in "1,,2", rejects the list; the value != value
        // test rejects NaN, which strtof accepts as "nan".
        if (n == count || item.empty()) {
            return false;
        }
        char* end = nullptr;
        const f32 value = std::strtof(item.c_str(), &end);
        if (*end != '\0' || value != value) {
            return false;
        }
        out[n++] = value;
    }
    return n == count;
}

// The frame's readings "X,Y,Z;X,Y,Z;...", oldest first, at least one and at most one more than
// the earlier readings a channel keeps; the last is the newest.
bool ParseAccSamples(const std::string& text, PadChannelInput& input) {
    std::stringstream items(text);
    std::string item;
    f32 readings[PadChannelInput::MAX_EARLIER_ACC + 1][3];
    int n = 0;
    while (std::getline(items, item, ';')) {
        // Checking n before parsing keeps readings[n] within its MAX_EARLIER_ACC+1 rows; input is
        // touched only after every reading has parsed.
        if (n > PadChannelInput::MAX_EARLIER_ACC || !ParseFloats(item, readings[n], 3)) {
            return false;
        }
        ++n;
    }
    if (n == 0) {
        return false;
    }
    // The last reading becomes acc and the rest become earlierAcc in order: "0,-1,0;0,-2,0" gives
    // earlierAccCount 1, earlierAcc[0] = 0,-1,0 and acc = 0,-2,0.
    input.earlierAccCount = n - 1;
    for (int i = 0; i < n - 1; ++i) {
        std::copy(readings[i], readings[i] + 3, input.earlierAcc[i]);
    }
    std::copy(readings[n - 1], readings[n - 1] + 3, input.acc);
    return true;
}

bool ParseButtons(const std::string& text, u32& hold) {
    hold = 0;
    // hold is zeroed first so that a name list sets exactly the named bits; "-" is the one
    // spelling of no buttons.
    if (text == "-") {
        return true;
    }
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, '+')) {
        bool known = false;
        for (const ButtonName& button : BUTTONS) {
            if (item == button.name) {
                hold |= button.bit;
                known = true;
            }
        }
        if (!known) {
            return false;
        }
    }
    // An empty value reads no item and would otherwise pass as no buttons.
    return !text.empty();
}

bool ParseType(const std::string& text, PadChannelInput& input) {
    // "none" changes only probe and leaves devType as it was; ReadKey marks only FIELD_PROBE to
    // match.
    if (text == "none") {
        input.probe = WPAD_ERR_NO_CONTROLLER;
        return true;
    }
    for (const TypeName& type : TYPES) {
        if (text == type.name) {
            input.devType = type.type;
            input.probe = WPAD_ERR_NONE;
            return true;
        }
    }
    return false;
}

bool ParseWeights(const std::string& text, PadChannelInput& input) {
    f32 kg[4];
    if (!ParseFloats(text, kg, 4)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        input.press[i] = PadBoardRawFromKg(kg[i]);
    }
    return true;
}

}  // namespace

bool PadScript::Load(const char* path) {
    // The file is read in binary, so carriage returns stay in the lines; the blank check and the
    // word splitting pass over them.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        OSReport("Input script %s cannot be opened.\n", path);
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    Parse(text.str());
    return true;
}

void PadScript::Parse(const std::string& text) {
    std::stringstream stream(text);
    std::string line;
    int number = 0;
    while (std::getline(stream, line)) {
        ++number;
        // number counts every line, blank and comment lines included, so reports match the file's
        // line numbers; text after '#' is dropped before the blank check.
        const size_t comment = line.find('#');
        if (comment != std::string::npos) {
            line.erase(comment);
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        if (!ParseLine(line, number)) {
            OSReport("Input script line %d cannot be read and is left out.\n", number);
        }
    }
}

bool PadScript::ParseLine(const std::string& text, int number) {
    (void)number;
    std::stringstream words(text);
    std::string frameText;
    std::string chanText;
    words >> frameText >> chanText;
    long frameValue = 0;
    long chanValue = 0;
    std::string rest;
    std::getline(words, rest);
    if (!ParseLong(frameText, 0, 0x7FFFFFFF, frameValue)) {
        return false;
    }
    // The wait= and shot= prefixes are tried before the channel number, so those lines need no
    // channel.
    if (chanText.compare(0, WAIT_KEY_LENGTH, WAIT_KEY) == 0) {
        return ParseWait(static_cast<u32>(frameValue), chanText.substr(WAIT_KEY_LENGTH), rest);
    }
    if (chanText.compare(0, SHOT_KEY_LENGTH, SHOT_KEY) == 0) {
        return ParseShot(static_cast<u32>(frameValue), chanText.substr(SHOT_KEY_LENGTH), rest);
    }
    if (!ParseLong(chanText, 0, 3, chanValue)) {
        return false;
    }
    // fields and attachments start at zero; ReadAssignments adds a bit or an attachment for each
    // key it reads.
    Line line{static_cast<u32>(frameValue), static_cast<s32>(chanValue), PadChannelInput(), 0, 0};
    if (!ReadAssignments(rest, line)) {
        return false;
    }
    // Equal frames are allowed and play in file order on the same read; a frame earlier than one
    // already given for the channel is refused, because NextFrame stops at the first line beyond
    // the clock.
    for (const Line& earlier : lines) {
        if (earlier.chan == chanValue && earlier.frame > static_cast<u32>(frameValue)) {
            return false;
        }
    }
    lines.push_back(line);
    return true;
}

bool PadScript::ParseWait(u32 frameValue, const std::string& state, const std::string& rest) {
    if (state.empty() || rest.find_first_not_of(" \t\r") != std::string::npos) {
        return false;
    }
    // Comparing with the last wait suffices, since each accepted wait is no earlier than the one
    // before it.
    if (!waits.empty() && waits.back().frame > frameValue) {
        return false;
    }
    waits.push_back({frameValue, state, false});
    return true;
}

bool PadScript::ParseShot(u32 frameValue, const std::string& file, const std::string& rest) {
    if (file.empty() || rest.find_first_not_of(" \t\r") != std::string::npos) {
        return false;
    }
    if (!shots.empty() && shots.back().frame > frameValue) {
        return false;
    }
    shots.push_back({frameValue, file});
    return true;
}

bool PadScript::ReadAssignments(const std::string& assignments, Line& line) {
    std::stringstream words(assignments);
    std::string word;
    while (words >> word) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos || !ReadKey(word.substr(0, equals), word.substr(equals + 1), line)) {
            return false;
        }
    }
    return true;
}

bool PadScript::ReadKey(const std::string& key, const std::string& value, Line& line) {
    PadChannelInput& input = line.values;
    long number = 0;
    if (key == "type") {
        if (!ParseType(value, input)) {
            return false;
        }
        // Every type= counts an attachment, so "type=core type=core" in one line attaches twice.
        line.fields |= value == "none" ? FIELD_PROBE : FIELD_PROBE | FIELD_DEV_TYPE;
        ++line.attachments;
        return true;
    }
    if (key == "probe") {
        line.fields |= FIELD_PROBE;
        if (!ParseLong(value, -3, 0, number)) {
            return false;
        }
        input.probe = static_cast<s32>(number);
        return true;
    }
    if (key == "buttons") {
        line.fields |= FIELD_HOLD;
        return ParseButtons(value, input.hold);
    }
    if (key == "pos") {
        line.fields |= FIELD_POS;
        return ParseFloats(value, input.pos, 2);
    }
    if (key == "acc") {
        // acc also resets earlierAccCount to 0 and marks the earlier readings, so playing it
        // clears any readings an older accs line left.
        line.fields |= FIELD_ACC | FIELD_EARLIER_ACC;
        input.earlierAccCount = 0;
        return ParseFloats(value, input.acc, 3);
    }
    if (key == "accs") {
        line.fields |= FIELD_ACC | FIELD_EARLIER_ACC;
        return ParseAccSamples(value, input);
    }
    if (key == "stick") {
        line.fields |= FIELD_STICK;
        return ParseFloats(value, input.stick, 2);
    }
    if (key == "nacc") {
        line.fields |= FIELD_NUNCHUK_ACC;
        return ParseFloats(value, input.nunchukAcc, 3);
    }
    if (key == "err") {
        line.fields |= FIELD_ERR;
        if (!ParseLong(value, -128, 127, number)) {
            return false;
        }
        input.err = static_cast<s8>(number);
        return true;
    }
    if (key == "weights") {
        line.fields |= FIELD_PRESS;
        return ParseWeights(value, input);
    }
    if (key == "temp") {
        line.fields |= FIELD_TEMP;
        if (!ParseLong(value, -128, 127, number)) {
            return false;
        }
        input.temp = static_cast<s8>(number);
        return true;
    }
    if (key == "battery") {
        line.fields |= FIELD_BATTERY;
        if (!ParseLong(value, 0, 255, number)) {
            return false;
        }
        input.battery = static_cast<u8>(number);
        return true;
    }
    return false;
}

void PadScript::Play(const Line& line, PadChannelInput& input, u32& attachmentCount) {
    const PadChannelInput& from = line.values;
    const u32 fields = line.fields;
    CopyField(fields, FIELD_PROBE, from.probe, input.probe);
    CopyField(fields, FIELD_DEV_TYPE, from.devType, input.devType);
    CopyField(fields, FIELD_HOLD, from.hold, input.hold);
    CopyField(fields, FIELD_POS, from.pos, input.pos);
    CopyField(fields, FIELD_ACC, from.acc, input.acc);
    CopyField(fields, FIELD_EARLIER_ACC, from.earlierAccCount, input.earlierAccCount);
    CopyField(fields, FIELD_EARLIER_ACC, from.earlierAcc, input.earlierAcc);
    CopyField(fields, FIELD_STICK, from.stick, input.stick);
    CopyField(fields, FIELD_NUNCHUK_ACC, from.nunchukAcc, input.nunchukAcc);
    CopyField(fields, FIELD_ERR, from.err, input.err);
    CopyField(fields, FIELD_PRESS, from.press, input.press);
    CopyField(fields, FIELD_TEMP, from.temp, input.temp);
    CopyField(fields, FIELD_BATTERY, from.battery, input.battery);
    // attachmentCount only grows, so each type= gives input.attachment a new value: a first type=
    // line makes it 1, a later one 2.
    if (line.attachments > 0) {
        attachmentCount += line.attachments;
        input.attachment = attachmentCount;
    }
}

bool PadScript::IsHeld(s32 chan) {
    while (nextWait[chan] < waits.size()) {
        Wait& wait = waits[nextWait[chan]];
        // frame[chan] counts the reads already played, so a wait at frame F holds only from the
        // read after frame F played: with a wait at 0, the first read plays and the second asks
        // the hook.
        if (wait.frame >= frame[chan]) {
            return false;
        }
        // reported is shared by all channels, so a held wait is logged once even when several
        // channels stand at it.
        if (stateHook == nullptr || !stateHook(wait.state.c_str())) {
            if (!wait.reported) {
                OSReport("Input script waits at frame %u for the state %s.\n", wait.frame, wait.state.c_str());
                wait.reported = true;
            }
            return true;
        }
        // A met wait is passed for this channel only and the loop goes on, so several waits at one
        // frame are all checked in the same read.
        ++nextWait[chan];
    }
    return false;
}

void PadScript::NextFrame(s32 chan, PadChannelInput& input) {
    if (chan < 0 || chan > 3) {
        return;
    }
    // While held, the clock and line cursor stay put and no shots fire, so the same input repeats
    // on each read.
    if (IsHeld(chan)) {
        input = state[chan];
        return;
    }
    for (size_t i = next[chan]; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.chan != chan) {
            continue;
        }
        // Lines of other channels are skipped but next[chan] is not moved past them; the channel's
        // lines are in frame order, so its first line beyond the clock ends the scan.
        if (line.frame > frame[chan]) {
            break;
        }
        Play(line, state[chan], attachments[chan]);
        next[chan] = i + 1;
    }
    // The clock moves after the lines play, so lines at frame F play on the read numbered F,
    // counting from 0.
    ++frame[chan];
    input = state[chan];
    if (chan == 0) {
        TakeShots();
    }
}

void PadScript::TakeShots() {
    // This runs after frame[0] has advanced, so a shot at frame F fires on the read that played
    // frame F; without a hook the shot is still consumed.
    while (nextShot < shots.size() && shots[nextShot].frame < frame[0]) {
        if (shotHook != nullptr) {
            shotHook(shots[nextShot].file.c_str());
        }
        ++nextShot;
    }
}
