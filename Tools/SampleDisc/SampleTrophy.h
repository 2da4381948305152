#pragma once
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/SampleDisc/SampleTextures.h"
#include "Tools/SampleDisc/SampleTrophyCup.h"

#include <filesystem>
#include <string>
#include <vector>

// The award ceremony's cups on the sample disc. The career cup file holds the cup and one rim
// per career stage and the centre, the emblem file one emblem each, with the three medal
// textures the game puts on the cup and rims; the tournament cup file holds the gold cup, its
// emblem file the plate the game puts the event's discipline emblem on, one picture per
// discipline. The mesh names are what the trophy looks for.
class SampleTrophy {
public:
    static constexpr const char* CUP_FILE = "common/Props/Meshes/Trophy_Career_normals.gr2";
    static constexpr const char* EMBLEM_FILE = "common/Props/Meshes/Trophy_Career_Emblems.gr2";
    static constexpr const char* TOURNAMENT_CUP_FILE = "common/Props/Meshes/Trophy_Tournament_normals.gr2";
    static constexpr const char* TOURNAMENT_EMBLEM_FILE = "common/Props/Meshes/Trophy_Tournament_Emblem.gr2";
    static constexpr const char* TEXTURE_FOLDER = "common/Props/Textures/";

    // One mesh of a cup's file: its name, its shape and the picture its material starts with.
    struct Piece {
        std::string meshName;
        SampleTrophyCup::Shape shape;
        SampleTextures::Picture picture;
    };

    // A model file named name of the pieces, each with a material of its own.
    static Gr2ObjectPtr MeshesFile(const std::string& name, const std::vector<Piece>& pieces);
    static Gr2ObjectPtr CareerCup();
    // Null with error set when an emblem's label cannot be drawn.
    static Gr2ObjectPtr CareerEmblems(std::string& error);
    static Gr2ObjectPtr TournamentCup();
    static Gr2ObjectPtr TournamentEmblem();
    // The coloured face's radius on an emblem's picture, in texels from its middle.
    static constexpr float FACE_RADIUS = 58.0f;
    // A round emblem with a short label: a disc of the colour in a white ring, and the label in
    // white letters outlined dark, as tall as fits inside the disc.
    static bool Emblem(const std::string& label, float red, float green, float blue, SampleTextures::Picture& picture,
                       std::string& error);
    static bool Write(const std::filesystem::path& root, std::string& error);
};
