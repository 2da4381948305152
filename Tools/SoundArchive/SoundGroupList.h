#pragma once
#include "Tools/SoundArchive/SoundArchiveSource.h"

#include <string>

// The list the packer reads beside the WAV files: one line each, "#" starting a comment.
//   sample <label> [loop [<loop start frame>]]
//   stream <label> [loop [<loop start frame>]] [external <file relative to the archive>]
//   group <label> <sample label>...
// Every sound's data comes from "<label>.wav" in the folder packed. The sounds and groups
// are made in the order listed, without their data.
class SoundGroupList {
public:
    // False, with the line and the reason in error, for a line that is none of the above.
    static bool Parse(const std::string& text, SoundArchiveSource& source, std::string& error);
};
