#pragma once
#include "Tools/SampleDisc/SampleTextures.h"

#include <string>

// The outfit pictures of the sample characters, one per outfit kind ("Skier", "Snowboarder",
// "Bobsledder", "Curler", "Biathlete") and colour: each kind has a cut of its own (a race suit's
// chevron, a jacket's yoke, zip and pockets, a bob suit's centre stripe, a sweater's bands, a biathlete's bib
// and side panels) and six colours of its own, so that a step of the Outfit arrows, or of the
// outfit colour, changes the figure. The whole picture lies on every face of the body's boxes.
class SampleOutfits {
public:
    static constexpr int COLOURS = 6;
    // colour counts from 1, as the files do; an unknown kind is drawn plain.
    static SampleTextures::Picture Outfit(const std::string& kind, int colour);
};
