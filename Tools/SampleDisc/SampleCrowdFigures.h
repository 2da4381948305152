#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/SampleDisc/SampleCharacter.h"
#include "Tools/SampleDisc/SampleCrowd.h"

#include <array>
#include <cstdint>
#include <vector>

// The spectators' figures, built of rounded parts like the athletes' (a head, a trunk, sleeves
// and gloves, trousers and boots, a hat or a hood), each part weighted wholly to one bone of the
// spectator skeleton and dressed in one piece of clothing, for the crowd the game skins and
// animates along the slopes. They are coloured by a colour per piece of clothing, lit by the way
// a surface faces (from above and in front), so that a flat-drawn figure still shows its tops,
// fronts and sides.
class SampleCrowdFigures {
public:
    enum Bone { PELVIS, SPINE, HEAD, ARM_L, ARM_R, LEG_L, LEG_R };
    // The pieces of clothing. The skin lies between the hair and the hat, so that where a head's
    // corners change from the face to the back of the head or the hood, the colour passes
    // straight from one to the other in the crowd's texture.
    enum Column { COAT, TROUSERS, HAIR, SKIN, HAT, TRIM, BOOTS, GLOVES, COLUMNS };
    // The ways a surface faces: between two corners that face different ways the colour passes
    // through the ways between, which shades a rounded part smoothly round.
    enum Row { TOP, FRONT, SIDE, BACK, ROWS };
    static constexpr int CLOTHES_COUNT = SampleCrowd::FIGURE_COUNT * SampleCrowd::TEXTURES_PER_FIGURE;

    // A rounded part (SampleCharacter::AddTapered) of a figure standing 1.8 m tall facing +z,
    // feet at the origin: its clothing column, and the column of its corners facing forward
    // where that differs (a face under a hood or hair).
    struct Part {
        float x;
        std::vector<SampleCharacter::Ring> rings;
        Bone bone;
        Column column;
        Column front;
        float dome;
    };
    // The figure's parts, detailed or plain (fewer, for the second detail level and the stands).
    static std::vector<Part> Parts(SampleCrowd::Figure figure, bool detailed);
    // Corners round a detailed figure's part and round a plain one's: few enough that the
    // nearest spectators drawn as meshes cost the race little.
    static constexpr int DETAILED_SIDES = 6;
    static constexpr int PLAIN_SIDES = 5;

    // The part's corners and its triangles that face out (a part is closed, so its inside never
    // shows and the triangles wound the other way are left out: half the triangles), each
    // corner's texture coordinates on the crowd texture's cell of its column and facing.
    static void AddPart(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, const Part& part, int sides);
    // The way a surface of that normal faces, in the figure's own frame.
    static Row RowOf(const std::vector<double>& normal);
    // A piece of clothing of a set of clothes (0 .. CLOTHES_COUNT − 1; the first sets are the
    // coat's, the rest the parka's) as seen facing the row's way: red, green, blue.
    static std::array<std::uint8_t, 3> Colour(int clothes, Column column, Row row);
};
