/*
 * Builds the sample level's files on disc from the model that SampleLevelModel describes. Parts
 * splits that model into one part per slope tile plus one for the village. WriteGeometry encodes
 * each part to its own geometry file, WriteCollision joins the colliding parts into one collision
 * file, and Settings writes the text settings naming both. Settings adds the Level object first,
 * then the start, sky and image-space parameters, then a sector, a geometry and material
 * attributes per part, then the scenery helpers, and finally edits the finished text. Write chains
 * every writer with &&, so the first failure stops it and leaves its message in error.
 */
#include "Tools/SampleDisc/SampleLevel.h"

#include "Game/GameElements/SkyDome.h"
#include "Game/World/Level.h"
#include "Game/World/Sector.h"
#include "Game/World/SectorGeometry.h"
#include "Game/World/StartPosition.h"
#include "Game/World/World.h"
#include "Library/Graphics/MaterialAttributes.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/AABB.h"
#include "Library/Math/Matrix4.h"
#include "Tools/Archive/HostFile.h"
#include "Tools/SampleDisc/SampleBirds.h"
#include "Tools/SampleDisc/SampleCameraPath.h"
#include "Tools/SampleDisc/SampleCourse.h"
#include "Tools/SampleDisc/SampleCrowd.h"
#include "Tools/SampleDisc/SampleDecal.h"
#include "Tools/SampleDisc/SampleImageSpace.h"
#include "Tools/SampleDisc/SampleSky.h"
#include "Tools/SampleDisc/SampleSun.h"
#include "Tools/SampleDisc/SampleTrees.h"
#include "Tools/Settings/TextSettingsWriter.h"

namespace {

// The texture directory that every sector geometry in Settings names.
constexpr const char* TEXTURE_SETTING = "<CP>/Levels/Sample/Textures/";
// A pale winter haze that the far slope fades into, under a clear blue sky.
const Color FOG_COLOR(0.70f, 0.79f, 0.92f, 1.0f);
const Color SKY_COLOR(0.59f, 0.73f, 0.90f, 1.0f);
constexpr float LEVEL_NEAR_PLANE = 0.5f;
// Far enough for the sky, which the world draws at its wanted extent around the eye.
constexpr float LEVEL_FAR_PLANE = 2 * SkyDome::DEFAULT_WANTED_RADIUS;
// Added to the ground height at the start point, so the start sits this far above the surface.
constexpr float LEVEL_START_HEIGHT = 1.0f;
// How far in from the slope's edge at z = -SIZE/2 the start is placed.
constexpr float START_INSET = 8.0f;

// Grows a default box by each vertex, so a mesh with no positions returns the box untouched.
AABB BoxOf(const GimgWriter::Mesh& mesh) {
    AABB box;
    for (const Vector3& position : mesh.positions) {
        box.AddVertex(position);
    }
    return box;
}

// The union of the boxes of all the model's meshes.
AABB BoxOf(const GimgWriter::Model& model) {
    AABB box;
    for (const GimgWriter::Mesh& mesh : model.meshes) {
        box.AddAABB(BoxOf(mesh));
    }
    return box;
}

// The materials every part's model file carries.
std::vector<GimgWriter::Material> Materials() {
    std::vector<GimgWriter::Material> materials;
    // Describe fills models too, but only the material list is kept.
    std::vector<GimgWriter::Model> unused;
    SampleLevelModel::Describe(SampleLevelModel::Shape{}, materials, unused);
    return materials;
}

} // namespace

// Streamed level batches without a technique draw the vertex colour alone: each textured
// material of the part's meshes names its technique, under the id the geometry gives it once
// streamed ("<geometry>|<mesh>|<material>", the streamed mesh named "<model>|<mesh>"), with the
// mesh's box, which the render queue sorts it by.
void SampleLevel::AddMaterialAttributes(TextSettingsWriter& writer, const std::string& geometryName,
                                        const GimgWriter::Model& model,
                                        const std::vector<GimgWriter::Material>& materials,
                                        TechniqueManager::TechniqueType technique) {
    // One attributes object per textured batch, so a mesh with two batches of the same material
    // writes the same id twice.
    for (const GimgWriter::Mesh& mesh : model.meshes) {
        for (const GimgWriter::Batch& batch : mesh.batches) {
            // Skips batches whose material index is out of range and batches whose material has no
            // textures; those draw vertex colour alone.
            if (batch.materialIndex >= materials.size() || materials[batch.materialIndex].textures.empty()) {
                continue;
            }
            MaterialAttributes attributes;
            // For a part named "Slope2_3" in Settings, the id is
            // "Slope2_3|Geometry|Slope2_3|Tile2_3|<material>", since Parts names each model after
            // its part.
            const std::string id =
                geometryName + "|" + model.name + "|" + mesh.name + "|" + materials[batch.materialIndex].name;
            attributes.SetName(id.c_str());
            attributes.SetTechnique(technique);
            // The mesh's box, not the whole model's, is what the render queue sorts this batch by.
            attributes.boundingBox = BoxOf(mesh);
            writer.AddObject(&attributes, true);
        }
    }
}

std::vector<SampleLevel::Part> SampleLevel::Parts(const SampleLevelModel::Shape& shape) {
    std::vector<GimgWriter::Material> materials;
    std::vector<GimgWriter::Model> models;
    SampleLevelModel::Describe(shape, materials, models);
    std::vector<Part> parts;
    // Model 0 is the slope, one mesh per tile ("Tile<x>_<z>"); model 1 the huts and flags.
    for (const GimgWriter::Mesh& tile : models[0].meshes) {
        // substr(4) drops the "Tile" prefix, so "Tile2_3" becomes "Slope2_3"; models[0] and
        // models[1] are indexed without a size check.
        const std::string name = "Slope" + tile.name.substr(4);
        // The part and its model share one name, and the model holds that single tile mesh;
        // collides stays true and ridden stays empty.
        parts.push_back({name, {name, {tile}}});
    }
    parts.push_back({"Village", {"Village", models[1].meshes}});
    return parts;
}

std::string SampleLevel::GeometrySetting(const Part& part) {
    return "<CP>/Levels/Sample/Geometry/" + part.name + ".dae";
}

std::string SampleLevel::GeometryFile(const Part& part) {
    return std::string(PLATFORM_FOLDER) + "/Geometry/" + part.name + ".gimg";
}

Vector3 SampleLevel::StartPosition() {
    // For example, with SIZE 200 the start lies at z = -100 + 8 = -92, on x = 0, and its height is
    // the slope's height there plus 1.
    const float z = -SampleLevelModel::SIZE / 2 + START_INSET;
    return Vector3(0.0f, SampleLevelModel::Height(0.0f, z) + LEVEL_START_HEIGHT, z);
}

void SampleLevel::AddSector(TextSettingsWriter& writer, const GimgWriter::Model& model, const char* geometrySetting,
                            bool collides, const char* textureSetting) {
    // Same sector and geometry pair as the loop in Settings, but the box is built from every
    // vertex directly, and the textures fall back to the level's when no folder is given.
    Sector sector;
    sector.SetName(model.name.c_str());
    if (collides) {
        sector.collisionModelNames = {String(model.name.c_str())};
    }
    writer.AddObject(&sector, true);
    SectorGeometry geometry;
    geometry.SetName((model.name + "|Geometry").c_str());
    geometry.commonFile = geometrySetting;
    if (textureSetting != nullptr) {
        geometry.textureDirectory = textureSetting;
    }
    for (const GimgWriter::Mesh& mesh : model.meshes) {
        for (const Vector3& corner : mesh.positions) {
            geometry.boundingBox.AddVertex(corner);
        }
    }
    writer.AddObject(&geometry, true);
}

bool SampleLevel::WriteModelLevel(const std::filesystem::path& root, const GimgWriter::Model& model,
                                  const char* material, const ModelLevelFiles& files, const std::string& settings,
                                  std::string& error) {
    std::vector<u8> geometry;
    // Format 2 with one material that has no textures, so every batch of the model refers to
    // material 0.
    if (!GimgWriter::Write(2, {{material, {}}}, {model}, geometry)) {
        error = "the model of " + model.name + " could not be encoded";
        return false;
    }
    // The collision mesh holds only this model.
    const std::vector<u8> collision = SampleLevelModel::EncodeCollision(std::vector<GimgWriter::Model>{model});
    // Each file is written under root, and a failing write leaves its message in error.
    const auto write = [&root, &error](const char* file, const std::vector<u8>& bytes) {
        return HostFile::Write(root / file, bytes, error);
    };
    // Short-circuits: once a write fails, no later file is written.
    return write(files.geometry, geometry) && write(files.collision, collision) &&
           write(files.settings, std::vector<u8>(settings.begin(), settings.end()));
}

void SampleLevel::AddStart(TextSettingsWriter& writer, Level& level, const Vector3& at, const char* sector) {
    ::StartPosition* const start = level.startPosition;
    start->SetName(Level::START_POSITION_MEMBER_NAME);
    // Heading 0 is a rotation of zero about Y, and the point is then set as the translation.
    Matrix4 placed = Matrix4::CreateRotationY(0.0f);
    placed.SetTranslation(at.x, at.y, at.z);
    start->SetMatrix(placed);
    start->startSector = sector;
    writer.AddObject(start, false);
}

// The trees from SampleTrees, with the crowd at the slope's foot (0 down) and none at the start.
SampleLevel::Scenery SampleLevel::SlopeScenery() { return {SampleTrees::Places(), 0.0f}; }

std::string SampleLevel::Settings(const std::vector<Part>& parts, Course course, const char* collisionSetting,
                                  const Scenery& scenery) {
    // Always the default shape's materials, whatever shape produced the parts.
    const std::vector<GimgWriter::Material> materials = Materials();
    TextSettingsWriter writer;
    Level level;
    level.SetName("Level Settings");
    level.commonFile = collisionSetting;
    level.useFog = true;
    level.fogStart = FOG_START;
    level.fogEnd = FOG_END;
    level.fogColor = FOG_COLOR;
    level.backgroundColor = SKY_COLOR;
    level.nearPlane = LEVEL_NEAR_PLANE;
    level.farPlane = LEVEL_FAR_PLANE;
    writer.AddObject(&level, false);

    // The start sector is the first part, which with Parts is the first slope tile; parts must not
    // be empty, since front() is read unchecked.
    AddStart(writer, level, StartPosition(), parts.front().name.c_str());
    SampleSky::AddTo(writer);
    SampleImageSpace::AddLevelParametersTo(writer);

    for (const Part& part : parts) {
        Sector sector;
        sector.SetName(part.name.c_str());
        if (part.collides) {
            sector.collisionModelNames = {String(part.name.c_str())};
        }
        writer.AddObject(&sector, true);
        SectorGeometry geometry;
        const std::string geometryName = part.name + "|Geometry";
        geometry.SetName(geometryName.c_str());
        // The geometry names its source as "<CP>/Levels/Sample/Geometry/<part>.dae".
        geometry.commonFile = GeometrySetting(part).c_str();
        geometry.textureDirectory = TEXTURE_SETTING;
        geometry.boundingBox = BoxOf(part.model);
        writer.AddObject(&geometry, true);
        // Every textured batch of the level's parts is drawn with the ground technique.
        AddMaterialAttributes(writer, geometryName, part.model, materials, TechniqueManager::TT_GROUND);
    }
    // Course::NONE adds no course objects at all.
    if (course == Course::RACE) {
        SampleCourse::AddTo(writer);
    } else if (course == Course::CHECKPOINTS) {
        SampleCourse::AddCheckpointsAndWalls(writer);
    }
    SampleTrees::AddTo(writer, scenery.trees);
    SampleSun::AddTo(writer);
    SampleCrowd::AddTo(writer, scenery.crowdDown);
    if (scenery.crowdAtStart) {
        // The start crowd is placed by the same z that StartPosition returns.
        SampleCrowd::AddStartTo(writer, StartPosition().z);
    }
    SampleBirds::AddTo(writer);
    SampleDecal::AddTo(writer);
    SampleCameraPath::AddTo(writer);
    std::string text = writer.GetText();
    // The boost rings are dressed on the finished text, so this step must come after GetText.
    SampleCourse::DressBoostRings(text);
    return text;
}

bool SampleLevel::WriteGeometry(const std::filesystem::path& root, const std::vector<Part>& parts, std::string& error) {
    // Each part is encoded with the full material list, so the batches' material indices still
    // line up with it.
    const std::vector<GimgWriter::Material> materials = Materials();
    for (const Part& part : parts) {
        std::vector<u8> bytes;
        // The first part that fails stops the loop, and files already written for earlier parts
        // stay on disc.
        if (!GimgWriter::Write(2, materials, {part.model}, bytes)) {
            error = "the sample level's sector " + part.name + " could not be encoded";
            return false;
        }
        if (!HostFile::Write(root / GeometryFile(part), bytes, error)) {
            return false;
        }
    }
    return true;
}

bool SampleLevel::WriteCollision(const std::filesystem::path& root, const std::vector<Part>& parts, const char* file,
                                 std::string& error) {
    std::vector<GimgWriter::Model> collisionModels;
    for (const Part& part : parts) {
        if (part.collides) {
            // A part with a ridden model contributes that model in place of its drawn one.
            collisionModels.push_back(part.ridden ? *part.ridden : part.model);
        }
    }
    return HostFile::Write(root / file, SampleLevelModel::EncodeCollision(collisionModels), error);
}

bool SampleLevel::Write(const std::filesystem::path& root, std::string& error) {
    // Uses the default shape, the RACE course, the default collision setting and the slope's
    // scenery.
    const std::vector<Part> parts = Parts(SampleLevelModel::Shape{});
    const std::string settings = Settings(parts);
    // Geometry, collision and settings are written first, then each helper's textures and files in
    // turn; the first false return ends the chain.
    return WriteGeometry(root, parts, error) && WriteCollision(root, parts, COLLISION_FILE, error) &&
           HostFile::Write(root / SETTINGS_FILE, std::vector<u8>(settings.begin(), settings.end()), error) &&
           SampleLevelModel::WriteTextures(root, error) && SampleCourse::WriteTextures(root, error) &&
           SampleSky::Write(root, error) && SampleTrees::Write(root, error) && SampleSun::Write(root, error) &&
           SampleBirds::Write(root, error) && SampleDecal::Write(root, error);
}
