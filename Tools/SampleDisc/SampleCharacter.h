#pragma once
#include "Library/Math/Math.h"
#include "Tools/Gr2Writer/Gr2Object.h"
#include "Tools/Gr2Writer/ModelBuilder.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The sample disc's skinned character: seven bones (pelvis, spine, head, two arms, two legs),
// the riders' padded body skinned to them with its outfit's picture embedded, and two
// animations in files of their own: "Idle" (a slow sway) and "Move" (arms and legs swinging
// while the pelvis travels forward, for root motion). The track groups carry the model's name
// "skier", so both files bind to it whichever loads first.
class SampleCharacter {
public:
    static constexpr const char* MODEL = "common/Characters/SampleSkier.gr2";
    static constexpr const char* IDLE = "wii/Characters/Animations/Idle.gr2";
    static constexpr const char* MOVE = "wii/Characters/Animations/Move.gr2";
    static constexpr const char* MODEL_NAME = "skier";
    // Seconds of one loop of each animation.
    static constexpr float IDLE_DURATION = 2.0f;
    static constexpr float MOVE_DURATION = 1.0f;
    // The swing of the arms in Move, radians about x at a quarter loop.
    static constexpr float ARM_SWING = 1.0f;

    using Vec = std::array<float, 3>;

    // The skeleton's bones by index, in the order Bones() lists them.
    enum Bone { PELVIS, SPINE, HEAD, ARM_LEFT, ARM_RIGHT, LEG_LEFT, LEG_RIGHT };
    // pelvis, spine, head, armL, armR, legL, legR.
    static const std::vector<ModelBuilder::Bone>& Bones();
    // The texture coordinates of every corner of a face with that normal.
    using FaceUv = std::function<ModelBuilder::Floats(const Vec& normal)>;
    // One box in model space weighted wholly to one bone: four corners per face with the face's
    // normal and texture coordinates (each face over the whole texture, or where faceUv puts
    // it), both windings.
    static void AddBox(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, const Vec& low,
                       const Vec& high, int bone, const FaceUv& faceUv = nullptr);
    // A part of a picture in texture coordinates: from (u0, v0), its top left corner, to (u1, v1).
    struct UvArea {
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 1.0f;
        float v1 = 1.0f;
    };
    // The same box with the area of the picture standing upright on each of its four sides, its
    // top row along the box's top edge and left to right as the side is seen from outside; the
    // top face takes the area's top row, the bottom face its bottom row. So a figure's part shows
    // the part of its cloth meant for it, the way up it is drawn.
    static void AddBox(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, const Vec& low,
                       const Vec& high, int bone, const UvArea& area);
    // A ring of a tapered part: its height, its half width (x) and half depth (z), and how far
    // its middle stands forward (+z) of the part's axis.
    struct Ring {
        float y = 0.0f;
        float halfWidth = 0.0f;
        float halfDepth = 0.0f;
        float forward = 0.0f;
    };
    // Enough sides that a limb's outline reads round at the size a rider is drawn, few enough
    // that a field of riders stays within the race's frame.
    static constexpr int SIDES = 8;
    // A rounded limb or trunk about an upright axis at x: rings of `sides` corners from the top
    // ring down, joined by quads, and closed at both ends by a cap whose middle bulges `dome`
    // beyond the end ring. Weighted wholly to one bone, both windings. The area of the picture
    // stands upright on it, its top row on the top ring: across the front from the left side
    // (-x) to the right (+x), and back again mirrored over the back, so that the seam where the
    // picture meets itself lies on the sides and a symmetric cut shows whole from the front
    // and from behind. The caps take the end rows.
    static void AddTapered(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, float x,
                           const std::vector<Ring>& rings, int bone, const UvArea& area, float dome, int sides = SIDES);
    // A round part: the ellipsoid of the radii about the centre, from its top down to the
    // latitude `down` radians from the top (pi: closed underneath, less: an open cap), weighted
    // wholly to one bone, both windings. Its normals are the ellipsoid's; the texture wraps once
    // round it (u) from the back, its middle column on the front (+z), and from the top to the
    // bottom (v), so a picture's lower half shades its lower half.
    // A round part's further texture coordinates: the vertex type that holds them and what
    // they are at a corner of the position and the grid column (0 at the back, on the -x side,
    // round to AROUND at the back again).
    struct RoundCoordinates {
        const DataTypeDefinition* vertexType = nullptr;
        std::function<std::vector<std::pair<std::string, ModelBuilder::Floats>>(const Vec& position, int column)> at;
    };
    static constexpr int AROUND = 12;
    static void AddRound(std::vector<Gr2ObjectPtr>& vertices, std::vector<int>& indices, const Vec& centre,
                         const Vec& radii, int bone, float down = Math::PI, const RoundCoordinates* more = nullptr);

    // A turn that poses a part built in the bind pose: by angle radians about the axis through
    // the pivot, the right-hand way (about x a positive angle tips an upright part forward, +z,
    // and a hanging one back).
    struct Turn {
        float angle = 0.0f;
        Vec pivot{};
        Vec axis{1.0f, 0.0f, 0.0f};
    };
    // Where a bone of the skeleton sits in its bind pose: its offsets from the root added up (a
    // bind pose turns no bone).
    static Vec Joint(const std::vector<ModelBuilder::Bone>& bones, int bone);
    // The vertices from `first` on turned by the turns in order (positions about each pivot,
    // normals with them) and then moved by the offset: a part seated, crouched or reaching as
    // the figure it belongs to is placed, fixed in its mesh.
    static void Pose(std::vector<Gr2ObjectPtr>& vertices, std::size_t first, const std::vector<Turn>& turns,
                     const Vec& offset);

    // A bone's track turning through the orientations (quaternions x, y, z, w) at evenly spaced
    // knots over the duration, standing at the bone's rest position.
    static Gr2ObjectPtr Turning(const ModelBuilder::Bone& bone, float duration,
                                const std::vector<ModelBuilder::Floats>& orientations);
    // A file of one animation whose track group binds to the model of that name.
    static Gr2ObjectPtr AnimationFile(const char* modelName, const char* name, float duration,
                                      const std::vector<Gr2ObjectPtr>& tracks);

    // A rotation about z as a quaternion (x, y, z, w).
    static ModelBuilder::Floats AboutZ(float angle);

    // The picture a skinned model is textured with: the material's name (the texture file
    // being that name with ".tga") and its pixels, red, green, blue, alpha.
    struct Skin {
        std::string material;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    // A model file of one model of that name: its skeleton of the bones and one skinned mesh
    // "<model>:body" of the vertices (see AddBox) with the skin embedded.
    static Gr2ObjectPtr SkinnedFile(const std::string& fileName, const char* modelName,
                                    const std::vector<ModelBuilder::Bone>& bones, const std::vector<Gr2ObjectPtr>& vertices,
                                    const std::vector<int>& indices, const Skin& skin);

    static Gr2ObjectPtr Model();
    static Gr2ObjectPtr Idle();
    static Gr2ObjectPtr Move();
    static bool Write(const std::filesystem::path& root, std::string& error);
    // A file's bytes, for tools that load the character without a disc.
    static bool Bytes(const Gr2ObjectPtr& root, std::vector<std::uint8_t>& bytes, std::string& error);
};
