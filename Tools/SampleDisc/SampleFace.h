#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/SampleDisc/SampleTextures.h"

#include <filesystem>
#include <string>

// The face of the sample characters' heads as the game composes it: the head's mesh carries
// three sets of texture coordinates, the first round the whole head for the skin texture, the
// second and third over the front only, where the eyes' and the mouth's pictures lie (their
// borders are clear, and the face technique clamps, so the skin shows everywhere else). The
// pictures: a skin texture per skin colour, and eyes and mouths per shape and expression,
// clear but for the feature, in both genders.
class SampleFace {
public:
    static constexpr int SHAPES = 6;
    static constexpr int SKINS = 6;
    static constexpr int EXPRESSIONS = 4;

    // The head's round: its centre and its radii across (by gender) and up.
    static constexpr float HEAD_CENTRE_Y = 2.215f;
    static constexpr float HEAD_HEIGHT = 0.165f;
    static float HeadWidth(char gender) { return gender == 'F' ? 0.13f : 0.15f; }

    // Where a feature's picture lies on the head's front, in the model's x and y.
    struct Area {
        float left, right, top, bottom;
    };
    static Area EyeArea(char gender);
    static Area MouthArea(char gender);

    static Gr2ObjectPtr Head(char gender);

    // shape and expression and colour count from 1, as the files do.
    static SampleTextures::Picture Skin(int colour);
    static SampleTextures::Picture Eyes(char gender, int shape, int expression);
    static SampleTextures::Picture Mouth(char gender, int shape, int expression);

    // The pictures below "common/Characters/Textures", in both genders.
    static bool Write(const std::filesystem::path& root, std::string& error);
};
