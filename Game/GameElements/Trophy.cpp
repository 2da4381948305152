/*
 * Builds and draws the award cup from two Granny models, the cup and a separate emblem model, kept
 * at the prop's matrix. InitVisibility drops both models and their textures, then loads the career
 * or the tournament set. The career path textures the cup base by the current stage's medal and
 * shows or hides each stage's rim and emblem. The tournament path textures the single emblem by
 * the current event's discipline. SetMatrix, Update and Render pass the prop's work on to the
 * emblem model whenever it is loaded.
 */
#include "Game/GameElements/Trophy.h"

#include "Game/Assets/AssetManager.h"
#include "Game/Disciplines/Events/DisciplineEvent.h"
#include "Game/Disciplines/Events/EventLogic.h"
#include "Game/Disciplines/Player/Career.h"
#include "Game/Disciplines/Player/CharacterManager.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/BaseMaterial.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/String.h"

namespace {

constexpr const char* CAREER_CUP = "<CP>\\Props\\Meshes\\Trophy_Career_normals.gr2";
constexpr const char* CAREER_EMBLEMS = "<CP>\\Props\\Meshes\\Trophy_Career_Emblems.gr2";
constexpr const char* TOURNAMENT_CUP = "<CP>\\Props\\Meshes\\Trophy_Tournament_normals.gr2";
constexpr const char* TOURNAMENT_EMBLEM = "<CP>\\Props\\Meshes\\Trophy_Tournament_Emblem.gr2";
constexpr const char* GOLD = "<CP>\\Props\\Textures\\Trophy_Career_Gold.tga";
constexpr const char* SILVER = "<CP>\\Props\\Textures\\Trophy_Career_Silver.tga";
constexpr const char* BRONZE = "<CP>\\Props\\Textures\\Trophy_Career_Bronze.tga";
constexpr const char* SKIING_EMBLEM = "<CP>\\Props\\Textures\\skiing.tga";
constexpr const char* CUP_MESH = "Trophy_CareerShape";
constexpr const char* TOURNAMENT_EMBLEM_MESH = "Trophy_Tournament_EmblemShape";

// Joins a piece's prefix and a part name, so piece 0 with "RimShape" gives
// "Career_Skiing_RimShape". The piece must lie in 0..PIECE_COUNT-1, as EMBLEM_NAMES is indexed
// without a check.
String PieceMesh(int piece, const char* part) {
    String name;
    name.Format("%s%s", Trophy::EMBLEM_NAMES[piece], part);
    return name;
}

// Returns null when the asset manager yields no model. Otherwise culling is switched off and the
// model is placed at the given matrix.
GrannyModel* LoadModel(const char* fileName, const Matrix4& matrix) {
    GrannyModel* const loaded = AssetManager::CreateGrannyModel(fileName, nullptr, false, nullptr);
    if (loaded != nullptr) {
        loaded->SetFrustumCullingEnabled(false);
        loaded->SetMatrix(matrix);
    }
    return loaded;
}

} // namespace

const char* const Trophy::EMBLEM_NAMES[PIECE_COUNT] = {
    "Career_Skiing_",   "Career_Snowboarding_", "Career_Tubesledding_",    "Career_Sledding_",
    "Career_Bobsledding_", "Career_BiathlonCurling_", "Career_Center_",
};

// A trophy made without a mode is a career trophy.
Trophy::Trophy() : Trophy(MODE_CAREER) {}

Trophy::Trophy(Mode mode_) : mode(mode_) {
    modelName = mode == MODE_TOURNAMENT ? TOURNAMENT_CUP : CAREER_CUP;
}

Trophy::~Trophy() {
    delete emblems;
}

// A negative stage counts as gold. Any rank other than gold or silver, including an unknown one,
// falls to bronze.
const char* Trophy::MedalTextureFile(int stage, const Career& career) {
    if (stage < 0) {
        return GOLD;
    }
    switch (career.GetStageRank(static_cast<unsigned int>(stage))) {
        case EventLogic::MEDAL_GOLD: return GOLD;
        case EventLogic::MEDAL_SILVER: return SILVER;
        default: return BRONZE;
    }
}

// The centre piece needs every career stage finished. The other pieces map one to one onto stages
// 0..CENTRE_PIECE-1, and any index outside 0..CENTRE_PIECE is hidden.
bool Trophy::IsPieceVisible(const Career& career, int piece) {
    if (piece == CENTRE_PIECE) {
        return career.GetFinishedStages() == Career::STAGE_COUNT;
    }
    return piece >= 0 && piece < CENTRE_PIECE && career.GetStageProgress(static_cast<unsigned int>(piece)).IsStageFinished();
}

// Sledding splits by competition type: the obstacle race takes one texture and every other
// sledding competition takes the other. Disciplines not listed fall back to the skiing emblem.
const char* Trophy::TournamentEmblemFile(const DisciplineEvent* event) {
    if (event == nullptr) {
        return SKIING_EMBLEM;
    }
    switch (event->disciplineType) {
        case DISCIPLINE_SNOWBOARDING: return "<CP>\\Props\\Textures\\snowboarding.tga";
        case DISCIPLINE_SLEDDING:
            return event->competitionType == SLEDDING_OBSTACLE_RACE ? "<CP>\\Props\\Textures\\sleeding.tga"
                                                                     : "<CP>\\Props\\Textures\\tubesleeding.tga";
        case DISCIPLINE_BOBSLEDDING: return "<CP>\\Props\\Textures\\bobsleeding.tga";
        case DISCIPLINE_CURLING: return "<CP>\\Props\\Textures\\curling.tga";
        case DISCIPLINE_BIATHLON: return "<CP>\\Props\\Textures\\biathlon.tga";
        default: return SKIING_EMBLEM;
    }
}

// Both pointers are nulled, so SetMatrix, Update, Render and FindMesh skip a model until the next
// load.
void Trophy::DeleteModels() {
    delete model;
    model = nullptr;
    delete emblems;
    emblems = nullptr;
    baseTexture.Release();
    emblemTexture.Release();
}

// Both models take the current matrix. Either may stay null if its file fails to load.
void Trophy::LoadModels(const char* emblemFile) {
    model = LoadModel(modelName.c_str(), matrix);
    emblems = LoadModel(emblemFile, matrix);
}

Mesh* Trophy::FindMesh(const char* meshName, bool onCup) const {
    const GrannyModel* const target = onCup ? model : emblems;
    return target != nullptr ? target->GetMesh(target->FindGrannyMesh(meshName)) : nullptr;
}

// The texture goes into the first batch's material. With slot 0, an empty material gets the
// texture added, and one that already has a texture gets it replaced. A null mesh or material does
// nothing.
void Trophy::ChangeMeshTexture(Mesh* mesh, Texture* texture, unsigned int slot) {
    BaseMaterial* const material = mesh != nullptr ? mesh->GetBatchMaterial(0) : nullptr;
    if (material == nullptr) {
        return;
    }
    if (material->GetTextureCount() < slot + 1) {
        material->AddTexture(texture, true);
    } else {
        material->SetTexture(slot, texture, true);
    }
}

void Trophy::ChangeMeshTexture(const char* meshName, Texture* texture, bool onCup) {
    ChangeMeshTexture(FindMesh(meshName, onCup), texture, 0);
}

void Trophy::ChangeMeshTexture(int meshIndex, Texture* texture, bool onCup) {
    const GrannyModel* const target = onCup ? model : emblems;
    ChangeMeshTexture(target != nullptr ? target->GetMesh(meshIndex) : nullptr, texture, 0);
}

// The rim is given the base texture whether or not the piece shows. The rim lies on the cup model
// and the emblem on the emblem model, so the two are looked up separately.
void Trophy::ShowPiece(int piece, bool visible) {
    const String rim = PieceMesh(piece, "RimShape");
    ChangeMeshTexture(rim.c_str(), baseTexture.Get(), true);
    const String emblem = PieceMesh(piece, "EmblemShape");
    for (Mesh* mesh : {FindMesh(rim.c_str(), true), FindMesh(emblem.c_str(), false)}) {
        if (mesh != nullptr) {
            mesh->isVisible = visible;
        }
    }
}

// The career comes from the character of player 0, and the medal comes from the event logic's
// current stage.
void Trophy::InitCareer() {
    CharacterManager* const characters = CharacterManager::Instance();
    const Career& career = characters->GetCareer(characters->GetCurrentCharacter(0));
    modelName = CAREER_CUP;
    LoadModels(CAREER_EMBLEMS);
    const int stage = static_cast<int>(EventLogic::Instance()->GetCurrentStage());
    baseTexture.Load(MedalTextureFile(stage, career));
    ChangeMeshTexture(CUP_MESH, baseTexture.Get(), true);
    for (int piece = 0; piece < PIECE_COUNT; ++piece) {
        ShowPiece(piece, IsPieceVisible(career, piece));
    }
}

// Only the emblem is textured here. The base texture stays released after DeleteModels.
void Trophy::InitTournament() {
    modelName = TOURNAMENT_CUP;
    LoadModels(TOURNAMENT_EMBLEM);
    emblemTexture.Load(TournamentEmblemFile(EventLogic::Instance()->GetCurrentEvent()));
    ChangeMeshTexture(TOURNAMENT_EMBLEM_MESH, emblemTexture.Get(), false);
}

// Everything is dropped first, so repeated calls reload rather than stack models. A mode other
// than the two loads nothing.
void Trophy::InitVisibility() {
    DeleteModels();
    if (mode == MODE_CAREER) {
        InitCareer();
    } else if (mode == MODE_TOURNAMENT) {
        InitTournament();
    }
}

// The emblem model is moved with the cup so that both stay in one place.
void Trophy::SetMatrix(const Matrix4& newMatrix) {
    Prop::SetMatrix(newMatrix);
    if (emblems != nullptr) {
        emblems->SetMatrix(newMatrix);
    }
}

void Trophy::Update(float deltaTime) {
    Prop::Update(deltaTime);
    if (emblems != nullptr) {
        // The emblems are drawn as they were updated: at the cup's scale.
        emblems->SetMatrix(Matrix4::CreateScale(scale, scale, scale) * GetMatrix());
        emblems->Update(deltaTime);
    }
}

// The emblem model is drawn with its own technique but with the prop's opacity.
void Trophy::Render() {
    Prop::Render();
    if (emblems != nullptr) {
        DisciplineHelper::TechniqueRender(emblems, emblemTechniqueType, emblemTechniqueParameters, opacity);
    }
}

// The emblem's technique settings sit in an "Emblem" section nested inside the class section.
// After reading, InitVisibility rebuilds the models and textures for the loaded mode.
void Trophy::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    Prop::Serialize(serializer, name);
    serializer->Section("Emblem", name);
    TechniqueManager::Instance()->Update(serializer, &emblemTechniqueType, &emblemTechniqueParameters);
    serializer->SectionEnd();
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        InitVisibility();
    }
}
