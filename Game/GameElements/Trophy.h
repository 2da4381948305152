#pragma once
#include "Game/GameElements/HeldTexture.h"
#include "Game/GameElements/Prop.h"

class Career;
class DisciplineEvent;
class Mesh;

// The cup of the award ceremony. In a career it is the current character's career cup: its
// base in the gold, silver or bronze of the current stage's rank, with one emblem and rim per
// career stage shown once that stage is finished, and a centre piece once all are. After a
// tournament it is the tournament cup with the emblem of the event's discipline. It shows the
// state of the last InitVisibility and does not follow later changes.
class Trophy : public Prop {
public:
    static constexpr const char* CLASS_NAME = "Trophy";

    enum Mode { MODE_CAREER = 0, MODE_TOURNAMENT = 1, MODE_COUNT = 2 };

    // The career pieces: one per career stage, then the centre piece.
    static constexpr int PIECE_COUNT = 7;
    static constexpr int CENTRE_PIECE = 6;
    static const char* const EMBLEM_NAMES[PIECE_COUNT];

    Trophy();
    explicit Trophy(Mode mode_);
    ~Trophy() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void SetMatrix(const Matrix4& newMatrix) override;
    void Update(float deltaTime) override;
    void Render() override;

    // Loads the cup of the mode anew and shows the career or event as it is now.
    void InitVisibility();

    // The texture goes into the slot of the first batch's material, added when the material
    // has fewer textures. Nothing for a mesh that is not there.
    void ChangeMeshTexture(const char* meshName, Texture* texture, bool onCup);
    void ChangeMeshTexture(int meshIndex, Texture* texture, bool onCup);
    static void ChangeMeshTexture(Mesh* mesh, Texture* texture, unsigned int slot);

    // The medal texture of the career cup for the current stage (negative: none).
    static const char* MedalTextureFile(int stage, const Career& career);
    // Whether a career piece shows: a stage's emblem once it is finished, the centre once all are.
    static bool IsPieceVisible(const Career& career, int piece);
    // The discipline emblem of the tournament cup for the event (skiing for none).
    static const char* TournamentEmblemFile(const DisciplineEvent* event);

    Mode mode = MODE_CAREER;
    GrannyModel* emblems = nullptr;
    HeldTexture baseTexture;
    HeldTexture emblemTexture;
    TechniqueManager::TechniqueType emblemTechniqueType = TechniqueManager::TT_TEXTURE;
    Parameters emblemTechniqueParameters{TECHNIQUE_PARAMETER_CAPACITY};

private:
    void DeleteModels();
    void InitCareer();
    void InitTournament();
    // Loads the cup from the prop's model name and the emblem model from the file.
    void LoadModels(const char* emblemFile);
    Mesh* FindMesh(const char* meshName, bool onCup) const;
    void ShowPiece(int piece, bool visible);
};
