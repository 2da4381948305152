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
// Lines must come in frame order for each channel; a line that cannot be read is reported
// with its number and left out.
class PadScript : public PadSource {
public:
    // False when the file cannot be opened; bad lines only leave themselves out.
    bool Load(const char* path);
    // The same from text in memory.
    void Parse(const std::string& text);

    void NextFrame(s32 chan, PadChannelInput& input) override;

    int GetLineCount() const { return static_cast<int>(lines.size()); }

private:
    struct Line {
        u32 frame;
        s32 chan;
        std::string assignments;
    };

    bool ParseLine(const std::string& text, int number);
    static bool Apply(const std::string& assignments, PadChannelInput& input, u32& attachments);
    static bool ApplyKey(const std::string& key, const std::string& value, PadChannelInput& input,
                         u32& attachments);

    std::vector<Line> lines;
    PadChannelInput state[4];
    u32 frame[4] = {0, 0, 0, 0};
    size_t next[4] = {0, 0, 0, 0};
    u32 attachments[4] = {0, 0, 0, 0};
};
