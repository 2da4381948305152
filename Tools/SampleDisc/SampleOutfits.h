#pragma once
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <string>

// The outfit pictures of the sample characters, one per outfit kind ("Skier", "Snowboarder",
// "Bobsledder", "Curler", "Biathlete") and colour: each kind has a cut of its own (a race suit's
// chevron, a jacket's yoke, zip and pockets, a bob suit's centre stripe, a sweater's bands, a biathlete's bib
// and side panels) and six colours of its own, so that a step of the Outfit arrows, or of the
// outfit colour, changes the figure. The cut lies on the body; the sleeves and the legs have
// parts of the picture of their own, of plain cloth with a cuff or a hem: a cut laid on every
// box of the figure put a jacket's yoke round the knees and elbows.
class SampleOutfits {
public:
    static constexpr int COLOURS = 6;
    // The picture's parts: the cut on the left half, the torso taking its upper three quarters
    // and the hips the rest; the sleeves' cloth in the third quarter across, the legs' in the
    // last. Each part lies half a texel inside its edges, so that the filter takes nothing of
    // its neighbour.
    static constexpr int WIDTH = 64;
    static constexpr int HEIGHT = 32;
    static constexpr SampleCharacter::UvArea TORSO{0.5f / WIDTH, 0.5f / HEIGHT, 31.5f / WIDTH, 23.5f / HEIGHT};
    static constexpr SampleCharacter::UvArea HIPS{0.5f / WIDTH, 24.5f / HEIGHT, 31.5f / WIDTH, 31.5f / HEIGHT};
    static constexpr SampleCharacter::UvArea SLEEVES{32.5f / WIDTH, 0.5f / HEIGHT, 47.5f / WIDTH, 31.5f / HEIGHT};
    static constexpr SampleCharacter::UvArea LEGS{48.5f / WIDTH, 0.5f / HEIGHT, 63.5f / WIDTH, 31.5f / HEIGHT};
    // The darker rows at the end of the sleeves' and the legs' cloth (the cuff and the hem),
    // which the gloves and the boots show whole.
    static constexpr SampleCharacter::UvArea GLOVES{32.5f / WIDTH, 28.5f / HEIGHT, 47.5f / WIDTH, 31.5f / HEIGHT};
    static constexpr SampleCharacter::UvArea BOOTS{48.5f / WIDTH, 28.5f / HEIGHT, 63.5f / WIDTH, 31.5f / HEIGHT};

    // colour counts from 1, as the files do; an unknown kind is drawn plain.
    static SampleTextures::Picture Outfit(const std::string& kind, int colour);
};
