#pragma once
#include "Console/pad/PadSource.h"

#include <string>
#include <vector>

// Scripted remote input, read from a text file, in place of the live devices (tests, demos).
// One line per change:
//
//   FRAME CHANNEL key=value ...     # a comment runs to the end of the line
//
// FRAME counts the reads of that channel from 0; CHANNEL is 0..3. A channel keeps what its
// lines set until a later line changes it; a channel no line names has no device. Keys:
//   type=none|core|nunchuk|classic|board   the device on the channel; each type= attaches it
//                                          anew (a channel the program disconnected returns)
//   probe=N        the probe's answer while a device is there (0; -2 and -3: busy)
//   buttons=A+B    buttons held, joined by "+", "-" for none: LEFT RIGHT DOWN UP PLUS 2 1 B A
//                  MINUS Z C HOME
//   pos=X,Y        pointer, -1..1 across the screen
//   acc=X,Y,Z      remote acceleration in g (held still and level: 0,-1,0), one reading a frame
//   accs=X,Y,Z;X,Y,Z;...  the frame's readings of it, oldest first (at most 16): a remote
//                  sends its motion several times a frame
//   stick=X,Y      nunchuk stick, -1..1
//   nacc=X,Y,Z     nunchuk acceleration in g
//   err=N          the sample's error code (0: good)
//   weights=A,B,C,D  kilograms on the board's four sensors
//   temp=N         board temperature (127 or -128: unknown)
//   battery=N      the board's raw battery value
// A line may instead hold the script until the program is in a state:
//
//   FRAME wait=NAME    # e.g. "0 wait=MainMenuState"
//
// After frame FRAME has played, the script's clock stands still on every channel (what the
// lines set so far stays held) until the program's state hook answers that the game state of
// class name NAME is the active one (the program's own rule: on top, faded in, no switch
// pending), or that the menu NAME is in front, its state active and no menu effect running
// (an overlay of a state, such as a race's results, or a screen of the main menu); a met wait
// is not asked again. Frame FRAME+N then plays on the Nth read after the
// state is up, however long its loading took: "0 0 type=core", "0 wait=MainMenuState",
// "30 0 buttons=A" presses A once the menu has run for 30 frames. Without a hook, or for a
// state that never comes, the wait never ends and the run goes on to its frame limit. Waits
// come in frame order among themselves.
//
//   FRAME shot=FILE    # e.g. "40 shot=/tmp/menu.png"
//
// asks for a picture of the last presented frame, written to FILE (no spaces), when remote 0's
// clock plays frame FRAME (waits hold it as they hold the lines): a run writes the pictures of
// the screens it passes. Shots come in frame order among themselves.
// Lines must come in frame order for each channel; a line that cannot be read is reported
// with its number and left out.
class PadScript : public PadSource {
public:
    // Whether the game state of that class name is the program's active one.
    typedef bool (*StateHook)(const char* name);
    // Writes the last presented frame to the file.
    typedef void (*ShotHook)(const char* file);

    // False when the file cannot be opened; bad lines only leave themselves out.
    bool Load(const char* path);
    // The same from text in memory.
    void Parse(const std::string& text);

    void NextFrame(s32 chan, PadChannelInput& input) override;

    // The program's answer for the waits; null: none, every wait holds.
    void SetStateHook(StateHook hook) { stateHook = hook; }
    // Who writes the shots' pictures; null: the shots are passed over.
    void SetShotHook(ShotHook hook) { shotHook = hook; }

    int GetLineCount() const { return static_cast<int>(lines.size() + waits.size() + shots.size()); }

private:
    // A line read once, when the script is given: the values its keys set and which fields
    // they touch, so that playing it only copies them (a frame reads no text).
    struct Line {
        u32 frame;
        s32 chan;
        PadChannelInput values;
        u32 fields;
        // The type= keys in the line: each attaches the device anew.
        u32 attachments;
    };

    struct Wait {
        u32 frame;
        std::string state;
        bool reported;
    };

    struct Shot {
        u32 frame;
        std::string file;
    };

    bool ParseLine(const std::string& text, int number);
    bool ParseWait(u32 frameValue, const std::string& state, const std::string& rest);
    bool ParseShot(u32 frameValue, const std::string& file, const std::string& rest);
    // Takes the shots due by remote 0's frame.
    void TakeShots();
    // Whether the channel's clock stands at a wait whose state is not active yet; passes the
    // waits that are met.
    bool IsHeld(s32 chan);
    static bool ReadAssignments(const std::string& assignments, Line& line);
    static bool ReadKey(const std::string& key, const std::string& value, Line& line);
    static void Play(const Line& line, PadChannelInput& input, u32& attachments);

    std::vector<Line> lines;
    std::vector<Wait> waits;
    std::vector<Shot> shots;
    StateHook stateHook = nullptr;
    ShotHook shotHook = nullptr;
    size_t nextShot = 0;
    size_t nextWait[4] = {0, 0, 0, 0};
    PadChannelInput state[4];
    u32 frame[4] = {0, 0, 0, 0};
    size_t next[4] = {0, 0, 0, 0};
    u32 attachments[4] = {0, 0, 0, 0};
};
