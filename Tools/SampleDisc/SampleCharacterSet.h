#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/SampleDisc/SampleCharacter.h"

#include <filesystem>
#include <string>
#include <vector>

// One character set of the sample disc in the layout the character model reads: the skeleton
// (the sample character's seven bones and the left hand's, which holds the ceremony's trophy),
// a body per gender with the switchable head gear and goggles, a head per gender bound to the
// head bone, the hair styles with their helmet twins, the discipline's equipment, and the look's
// textures: outfits, faces, eyes, mouths, hats and gear. Women have narrower shoulders than hips
// and hair beside the face, so that a gender change shows.
class SampleCharacterSet {
public:
    // The snowboard set: it wears a hat, goggles and textured gear.
    static constexpr const char* FOLDER = "Snowboarding";
    static constexpr const char* OUTFIT_KIND = "Snowboarder";
    // As many hair styles as the customisation offers.
    static constexpr int HAIR_STYLES = 6;
    // As many skin and outfit colours, eye and mouth shapes as the customisation offers, and
    // the face's four expressions: a choice without its texture draws the glaring stand-in.
    static constexpr int COLOURS = 6;
    static constexpr int EXPRESSIONS = 4;

    // A texture the game names apart from the numbered colours (a curling team's outfit): a
    // printf pattern of the gender letter, written in one of the outfit colours.
    struct Extra {
        std::string pattern;
        int colour = 0;
    };

    struct Set {
        std::string folder;        // the discipline folder under "Characters"
        std::string outfitKind;    // the outfit textures' kind ("Skier", "Snowboarder" ...)
        std::vector<std::string> gearMeshes;
        std::string gearTexture;   // printf pattern of gender letter and colour, under "Textures"; empty for none
        // How far above the feet the gear sits in the bind pose: a seated rider's hips, which
        // carry the gear, sit this much lower in every clip.
        float gearRaise = 0.0f;
        std::vector<Extra> extraTextures{};
    };

    static Set Snowboarding();
    static Gr2ObjectPtr Skeleton();
    // One part of the riders' rounded body in the bind pose: tapered about an upright axis at x
    // (SampleCharacter::AddTapered), weighted to its bone, showing its area of the outfit.
    struct BodyPart {
        float x;
        std::vector<SampleCharacter::Ring> rings;
        int bone;
        SampleCharacter::UvArea area;
        float dome;
    };
    // The trunk, the hips, the arms and the legs of the gender ('M' or 'F').
    static std::vector<BodyPart> BodyParts(char gender);
    // 'M' or 'F'.
    static Gr2ObjectPtr Body(char gender);
    static Gr2ObjectPtr Head(char gender);
    // The hair of the gender ('M' or 'F') in a style from 1 to HAIR_STYLES.
    static Gr2ObjectPtr Hair(char gender, int style);
    // The tube racer's gear mesh, a ring round the seat rather than a board.
    static constexpr const char* TUBE_MESH = "TireShape";
    // The biathlete's gear meshes: the rifle on the back, a pole in each hand, a ski under each
    // foot.
    static constexpr const char* RIFLE_MESH = "RifleShape";
    static constexpr const char* POLES_MESH = "BiathlonPolesShape";
    static constexpr const char* SKIS_MESH = "BiathlonSkisShape";
    static Gr2ObjectPtr Gear(const std::vector<std::string>& meshes, float raise = 0.0f);
    // Every file of the set below root ("common/Characters/...").
    static bool Write(const std::filesystem::path& root, const Set& set, std::string& error);
    static bool WriteSample(const std::filesystem::path& root, std::string& error) {
        return Write(root, Snowboarding(), error);
    }
};
