/*
 * Draws many copies of one shared model as a single element: near copies as the model itself and
 * far ones as camera-facing quads textured with photographs of the model. The model and its
 * photographs live in two static, reference-counted registries, one keyed by lower-cased file name
 * and one by model pointer, so collections of the same file share them. Create takes a count in
 * each and Destroy gives both back, billboards before the model. Each frame Update picks each
 * copy's level of detail by camera distance, UpdateCulling marks copies outside the frustum or
 * behind the fog horizon, and Render draws billboards first and near copies after. Copies come
 * from a layout mesh, one per triangle, or from the serialized transforms and colours.
 */
#include "Game/GameElements/PropCollection.h"

#include "Game/Assets/AssetManager.h"
#include "Game/GameElements/BillboardCapture.h"
#include "Game/GameElements/BillboardBatch.h"
#include "Game/GameElements/PlacedList.h"
#include "Game/VisualFx/ShaderStates.h"
#include "Game/World/World.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/FogHorizon.h"
#include "Library/Gr2Reader/DataType.h"
#include "Library/Gr2Reader/TreeConverter.h"
#include "Library/GrannyKit/GrannyKit.h"
#include "Library/Graphics/Granny/GrannyMesh.h"
#include "Library/Graphics/Granny/GrannyMeshTemplate.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderTarget.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Graphics/Technique.h"
#include "Library/Math/Frustum.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Random.h"
#include "Library/Math/Sphere.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using RS = RenderStates;

constexpr float TWO_PI = 2.0f * Math::PI;
// With 32 directions each step is 2π/32, about 0.196 radians (11.25 degrees), and image k shows
// the model turned by k steps.
constexpr float DIRECTION_STEP = TWO_PI / static_cast<float>(PropCollection::DIRECTION_COUNT);

// The same file under any spelling of its name is one model.
std::string RegistryKey(const String& name) {
    std::string key(name.c_str());
    // For example "Tree.GR2" and "tree.gr2" both become the key "tree.gr2", so they share one
    // registry entry.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return key;
}

// The camera the copies are seen from; null before any camera exists.
const Camera* ActiveCamera() {
    return CameraManager::Instance()->GetActiveCamera(0);
}

}  // namespace

std::map<std::string, PropCollection::ModelItem>& PropCollection::ModelRegistry() {
    // A function-local static is built on first use, so the registry exists even when called from
    // another static's constructor.
    static std::map<std::string, ModelItem> registry;
    return registry;
}

std::map<GrannyModel*, PropCollection::BillboardList>& PropCollection::BillboardRegistry() {
    static std::map<GrannyModel*, BillboardList> registry;
    return registry;
}

PropCollection::PropCollection() {
    SetStatus(STATUS_SELF_CULLING, true);
}

PropCollection::~PropCollection() {
    // Gives back this collection's counts in both shared registries.
    Destroy();
}

void PropCollection::Create() {
    BeginAllocGroup(ALLOCGROUP_PROPS_GEOMETRY_TEXTURES);
    if (!modelName.IsEmpty()) {
        model = CreateModel(modelName);
        // With a failed load the model is null and this returns at once, so no images are made.
        CreateBillboards();
    }
    EndAllocGroup();
}

void PropCollection::Destroy() {
    // The billboard registry is keyed by the model pointer, so the images are released before the
    // model's count drops and the model may be deleted.
    DestroyBillboards();
    StopAllParticleFx(nullptr);
    DestroyModel(model);
    // Nulled so that a second Destroy, as in the destructor after a reload, gives back nothing
    // twice.
    model = nullptr;
}

void PropCollection::Reset() {
    GameElement::Reset();
    StopAllParticleFx(nullptr);
}

GrannyModel* PropCollection::CreateModel(const String& name) {
    std::map<std::string, ModelItem>& registry = ModelRegistry();
    const std::string key = RegistryKey(name);
    const auto found = registry.find(key);
    if (found != registry.end()) {
        // Each CreateModel that returns a model must be matched by one DestroyModel with it.
        ++found->second.refCount;
        return found->second.model;
    }
    GrannyModel* const loaded = AssetManager::CreateGrannyModel(name.c_str(), nullptr, false, nullptr);
    // A failed load leaves no entry behind; passing the null on to DestroyModel does nothing.
    if (loaded == nullptr) {
        return nullptr;
    }
    // The collection culls its copies itself; the shared instance stands for all of them.
    loaded->SetFrustumCullingEnabled(false);
    registry.emplace(key, ModelItem{loaded, 1});
    return loaded;
}

void PropCollection::DestroyModel(GrannyModel* target) {
    if (target == nullptr) {
        return;
    }
    std::map<std::string, ModelItem>& registry = ModelRegistry();
    // The registry is keyed by name, so the entry is found by a linear search on the pointer; a
    // pointer not in it is ignored.
    for (auto item = registry.begin(); item != registry.end(); ++item) {
        if (item->second.model != target) {
            continue;
        }
        // The last user deletes the instance and removes its name, so a later CreateModel loads
        // the file again.
        if (--item->second.refCount <= 0) {
            delete item->second.model;
            registry.erase(item);
        }
        return;
    }
}

unsigned PropCollection::BillboardResolution(float radius) {
    // Radius 5 gives 4 × 10 = 40, rounded up to 64; radius 1 gives 8, raised to 32; radius 20
    // gives 160, rounded to 256 and cut to 128.
    const int wanted = Math::NextPowerOf2Value(static_cast<int>(4.0f * 2.0f * radius));
    // A negative result is raised to 0 before the unsigned conversion, so it ends at
    // MIN_RESOLUTION instead of wrapping.
    return std::clamp(static_cast<unsigned>(std::max(wanted, 0)), MIN_RESOLUTION, MAX_RESOLUTION);
}

void PropCollection::CreateBillboards(GrannyModel* target, float& width, float& height, unsigned& resolution) {
    if (target == nullptr) {
        return;
    }
    std::map<GrannyModel*, BillboardList>& registry = BillboardRegistry();
    auto found = registry.find(target);
    if (found == registry.end()) {
        // The first user creates the entry and photographs the model; later users only raise the
        // count and read the same sizes.
        found = registry.emplace(target, BillboardList{}).first;
        PhotographDirections(target, found->second);
    } else {
        ++found->second.refCount;
    }
    const BillboardList& list = found->second;
    width = list.width;
    height = list.height;
    resolution = list.resolution;
}

void PropCollection::PhotographDirections(GrannyModel* target, BillboardList& list) {
    const Sphere& bounds = target->GetBoundingSphere();
    list.refCount = 1;
    // The image is square and as wide as the bounding sphere, so any turn of the model fits in it.
    list.width = 2.0f * bounds.radius;
    list.height = list.width;
    list.resolution = BillboardResolution(bounds.radius);
    Matrix4 projection;
    projection.BuildOrthogonal(list.width, list.height, 0.0f, 100.0f);
    // Lowers the model by its sphere's centre height so the sphere sits in the middle of the
    // image, and moves it 1.5 radii along z.
    const Matrix4 view = Matrix4::CreateTranslation(0.0f, -bounds.position.y, 1.5f * bounds.radius);
    BillboardCapture capture(projection, view, Matrix4::IDENTITY, list.resolution);
    // The model instance is shared, so its matrix is saved before each photograph turns it and put
    // back after the loop.
    const Matrix4 placed = target->GetMatrix();
    for (unsigned k = 0; k < DIRECTION_COUNT; ++k) {
        const float angle = static_cast<float>(k) * DIRECTION_STEP;
        RenderTarget* const image = capture.NewTarget();
        // Images are pushed in direction order, so billboards[k] shows angle k × DIRECTION_STEP,
        // which CalcBillboardIndices relies on.
        list.billboards.push_back(DirectionalBillboard{angle, image});
        RenderStatesBuffer states;
        // Only the model's solid texels: the rest stays transparent for the blending far away.
        states.Set(RS::ALPHA_TEST, 1);
        states.Set(RS::ALPHA_REFERENCE, 254);
        capture.BeginImage(states);
        // Only the rotation is set, so the model stands at the origin the view expects.
        target->SetMatrix(Matrix4::CreateRotationY(angle));
        target->Update(0.0f);
        target->Render();
        // The alpha test states are restored before the image is copied out.
        states.Reset();
        capture.CopyInto(image);
    }
    target->SetMatrix(placed);
}

void PropCollection::DestroyBillboards(GrannyModel* target) {
    std::map<GrannyModel*, BillboardList>& registry = BillboardRegistry();
    const auto found = registry.find(target);
    // Returns for an unknown model and while other users still hold a count; only the last one
    // deletes the render targets.
    if (found == registry.end() || --found->second.refCount > 0) {
        return;
    }
    for (DirectionalBillboard& billboard : found->second.billboards) {
        delete billboard.texture;
    }
    registry.erase(found);
}

const PropCollection::BillboardList* PropCollection::GetBillboards(GrannyModel* target) {
    const std::map<GrannyModel*, BillboardList>& registry = BillboardRegistry();
    const auto found = registry.find(target);
    return found != registry.end() ? &found->second : nullptr;
}

void PropCollection::CreateBillboards() {
    // Copies the shared image size into this collection's fields, which DrawBillboard uses to size
    // its quads.
    CreateBillboards(model, billboardWidth, billboardHeight, billboardResolution);
}

void PropCollection::DestroyBillboards() {
    if (model != nullptr) {
        DestroyBillboards(model);
    }
}

void PropCollection::CalcBillboardIndices(const Vector3& dir, float angleY, unsigned* indices, float* weights) {
    // Seen along (0, 0, 1) with angleY 0, atan2 gives π/2 and a is 0, so direction 0 faces that
    // view.
    float a = std::atan2(dir.z, dir.x) - Math::PI / 2.0f + angleY;
    if (a < 0.0f) {
        a += TWO_PI;
    }
    const float f = a / DIRECTION_STEP;
    const float below = std::floor(f);
    // The mask wraps because DIRECTION_COUNT is a power of two: f = 31.5 gives indices 31 and 0.
    // For a = 0.3, f is about 1.53, giving indices 1 and 2 with weights 0.47 and 0.53; a whole f
    // gives one index twice with weight 1 on the first.
    indices[0] = static_cast<unsigned>(below) & (DIRECTION_COUNT - 1);
    indices[1] = static_cast<unsigned>(std::ceil(f)) & (DIRECTION_COUNT - 1);
    weights[1] = f - below;
    weights[0] = 1.0f - weights[1];
}

void PropCollection::UpdateLod(const Vector3& cameraPosition) {
    // Squared distances avoid a square root: with lodDistance 400 a copy turns into a billboard
    // beyond 160025 and back to near below 160000, and keeps its level in between.
    const float squaredSwitch = lodDistance * lodDistance;
    for (PropData& copy : objects) {
        if (!enableLod) {
            // With billboards disabled every copy stays near, so RenderBillboards draws nothing.
            copy.lod = LOD_NEAR;
            continue;
        }
        const float squaredDistance = (cameraPosition - copy.transformation.GetTranslation()).SquaredLength();
        if (copy.lod == LOD_BILLBOARD && squaredDistance < squaredSwitch) {
            copy.lod = LOD_NEAR;
        } else if (copy.lod == LOD_NEAR && squaredDistance > squaredSwitch + LOD_SQUARED_BAND) {
            copy.lod = LOD_BILLBOARD;
        }
    }
}

Vector3 PropCollection::Turn(const PropData& copy, const Vector3& v) {
    // The full transform moves v by rotation, scale and translation; taking the translation back
    // off leaves only the turn and scale.
    return copy.transformation * v - copy.transformation.GetTranslation();
}

void PropCollection::UpdateCulling(const Frustum& frustum) {
    if (model == nullptr) {
        return;
    }
    const Sphere& bounds = model->GetBoundingSphere();
    const FogHorizon horizon = World::Instance()->ActiveFogHorizon();
    for (PropData& copy : objects) {
        // Each copy's sphere is the model's sphere moved by the copy's transform, with the radius
        // multiplied by the copy's scale.
        const Sphere sphere(copy.transformation * bounds.position, bounds.radius * copy.scale);
        // Near and billboard copies are culled alike; culled copies are skipped by both drawing
        // passes.
        copy.isCulled = frustum.Intersects(sphere) == INTERSECT_OUTSIDE || horizon.Hides(sphere);
    }
}

void PropCollection::Update(float deltaTime) {
    if (model == nullptr) {
        return;
    }
    if (const Camera* const camera = ActiveCamera()) {
        // Without a camera the copies keep their previous levels of detail.
        UpdateLod(camera->position);
    }
    // The one shared model is updated once per frame for all of this collection's copies.
    model->Update(deltaTime);
}

void PropCollection::Render() {
    if (model == nullptr) {
        return;
    }
    RenderBillboards();
    TechniqueRender();
}

void PropCollection::RenderBillboards() {
    const BillboardList* const list = GetBillboards(model);
    const Camera* const camera = ActiveCamera();
    // Needs all 32 images and a camera; otherwise far copies are simply not drawn this frame.
    if (list == nullptr || list->billboards.size() != DIRECTION_COUNT || camera == nullptr) {
        return;
    }
    GraphicsManager* const graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MATRIXSTACK_WORLD);
    // The quads are built in world coordinates, so the world matrix is identity until it is popped
    // below.
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    graphics->ApplyMatrices();
    RenderStatesBuffer states;
    states.Set(RS::ALPHA_TEST, 1);
    // A lower reference than the photographs' 254 lets the faded second image still draw its
    // partly transparent texels.
    states.Set(RS::ALPHA_REFERENCE, 50);
    ShaderStates::AlphaBlending(&states, true);
    // Stage 0 multiplies the photograph by the constant colour, and stage 1 is switched off.
    ShaderStates::Both(&states, 0, RS::COMBINEROP_MODULATE, RS::COMBINERARG_TEXTURE, RS::COMBINERARG_CONSTANT);
    ShaderStates::Both(&states, 1, RS::COMBINEROP_DISABLE, RS::COMBINERARG_TEXTURE);
    BillboardBatch billboards(BillboardBatch::Order::ADDED);
    for (const PropData& copy : objects) {
        if (copy.lod == LOD_BILLBOARD && !copy.isCulled) {
            DrawBillboard(copy, camera->position, *list, billboards);
        }
    }
    // The batch is drawn while the blending and combiner states above are still set.
    billboards.Flush();
    states.Reset();
    graphics->PopMatrix(MATRIXSTACK_WORLD);
}

void PropCollection::DrawBillboard(const PropData& copy, const Vector3& cameraPosition, const BillboardList& list,
                                   BillboardBatch& billboards) {
    const Sphere& bounds = model->GetBoundingSphere();
    Vector3 up = Turn(copy, Vector3::Y_AXIS);
    up.FastNormalize();
    // The quad stands on the bottom of the copy's scaled bounding sphere, measured along the
    // copy's own up axis.
    const Vector3 base = copy.transformation * bounds.position - up * (bounds.radius * copy.scale);
    const Vector3 d = BillboardQuad::FacingDirection(cameraPosition, base);
    unsigned indices[2];
    float weights[2];
    CalcBillboardIndices(d, copy.angleY, indices, weights);
    const float f = weights[1];
    // The nearer direction is drawn solid and writes depth; the other fades in over it.
    const float alphas[2] = {f < 0.5f ? 1.0f : 2.0f * (1.0f - f), f < 0.5f ? 2.0f * f : 1.0f};
    // (d.z, 0, -d.x) is perpendicular to d in the horizontal plane, so the quad's width runs
    // across the view.
    const Vector3 halfWidth = Vector3(d.z, 0.0f, -d.x) * (billboardWidth * 0.5f * copy.scale);
    const Vector3 height = up * (billboardHeight * copy.scale);
    const Vector3 footRight = base + halfWidth;
    const Vector3 footLeft = base - halfWidth;
    for (int i = 0; i < 2; ++i) {
        Color tint = copy.color;
        tint.alpha = alphas[i];
        // Only the image with the larger weight writes depth, so the fading one does not hide the
        // solid one behind it.
        const int depthWrite = (i == 0) == (f < 0.5f) ? 1 : 0;
        const BillboardBatch::Look look{list.billboards[indices[i]].texture->GetTexture(), depthWrite};
        // Corners go foot right, foot left, top right, top left, all tinted with the copy's colour
        // and the image's alpha.
        billboards.Add(look, {footRight, footLeft, footRight + height, footLeft + height, tint});
    }
}

void PropCollection::TechniqueRender() {
    TechniqueManager* const techniques = TechniqueManager::Instance();
    Technique* const technique = techniques->GetTechnique(techniqueType);
    // With no technique the pass count is 0, so Begin and End still run but no copy is drawn.
    const int passCount = technique != nullptr ? technique->GetPassCount() : 0;
    if (technique != nullptr) {
        // Copies are never faded.
        technique->SetBlendWeight(1.0f);
    }
    // The shared model takes each copy's transform in turn and gets its own matrix back
    // afterwards.
    const Matrix4 placed = model->GetMatrix();
    if (techniqueType != TechniqueManager::TT_DYNAMICTREES) {
        // Looked up once; a negative id means the technique has no "color" parameter and copies
        // are drawn untinted.
        const int colorId = techniqueParameters.FindParameterByName("color");
        for (const PropData& copy : objects) {
            if (copy.isCulled || copy.lod == LOD_BILLBOARD) {
                continue;
            }
            if (colorId >= 0) {
                techniqueParameters.SetValue(colorId, copy.color);
            }
            RenderStatesBuffer outer;
            // Begin runs once per copy here so that the copy's colour parameter takes effect.
            techniques->Begin(techniqueType, &outer, &techniqueParameters);
            for (int pass = 0; pass < passCount; ++pass) {
                RenderStatesBuffer inner;
                techniques->Pass(pass, &inner);
                model->SetMatrix(copy.transformation);
                model->Render(technique);
                inner.Reset();
            }
            techniques->End();
            outer.Reset();
        }
        model->SetMatrix(placed);
        return;
    }
    // The tree technique takes each copy's tint from the constant colour: one begin for all.
    RenderStatesBuffer outer;
    techniques->Begin(techniqueType, &outer, &techniqueParameters);
    // Each pass draws every visible copy before the next pass starts.
    for (int pass = 0; pass < passCount; ++pass) {
        RenderStatesBuffer inner;
        techniques->Pass(pass, &inner);
        for (const PropData& copy : objects) {
            if (copy.isCulled || copy.lod == LOD_BILLBOARD) {
                continue;
            }
            RenderStatesBuffer tint;
            // Set per copy and reset after it, so no copy's tint carries over to the next.
            tint.Set(RS::COMBINER_CONSTANT, copy.color, 0);
            model->SetMatrix(copy.transformation);
            model->Render(technique);
            tint.Reset();
        }
        inner.Reset();
    }
    techniques->End();
    outer.Reset();
    model->SetMatrix(placed);
}

namespace {

// What a layout vertex gives a copy: where it stands and its tint.
struct LayoutVertex {
    float position[3];
    float color[4];
};

// The target form for conversion; the empty entry ends the member list.
const DataTypeDefinition LAYOUT_VERTEX_TYPE[] = {
    {Real32Member, "Position", nullptr, 3},
    {Real32Member, "DiffuseColor0", nullptr, 4},
    {},
};

// The layout mesh's vertices in the form above; colours white when the mesh has none.
std::vector<LayoutVertex> ReadLayoutVertices(const Gr2Mesh* mesh) {
    const int count = GrannyGetMeshVertexCount(mesh);
    const DataTypeDefinition* const type = GrannyGetMeshVertexType(mesh);
    const auto* const data = static_cast<const u8*>(GrannyGetMeshVertices(mesh));
    const u32 stride = DataType::GetTotalObjectSize(type);
    std::vector<LayoutVertex> vertices;
    // A mesh without vertices, data or a known vertex size yields no vertices, and so no copies.
    if (count <= 0 || data == nullptr || stride == 0) {
        return vertices;
    }
    Variant colour;
    // Checks whether the source vertex type has a colour member; without one each colour is filled
    // with white below.
    const bool hasColours = TreeConverter::FindMatchingMember(type, data, "DiffuseColor0", colour);
    vertices.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        TreeConverter::ConvertSingleObject(type, data + size_t(i) * stride, LAYOUT_VERTEX_TYPE, &vertices[size_t(i)]);
        if (!hasColours) {
            std::fill(std::begin(vertices[size_t(i)].color), std::end(vertices[size_t(i)].color), 1.0f);
        }
    }
    return vertices;
}

std::vector<u32> ReadLayoutIndices(const Gr2Mesh* mesh) {
    // A negative count is read as zero.
    const int count = std::max(GrannyGetMeshIndexCount(mesh), 0);
    const int width = GrannyGetMeshBytesPerIndex(mesh);
    const void* const data = GrannyGetMeshIndices(mesh);
    std::vector<u32> indices;
    // Only 16- and 32-bit indices are read; any other width yields no indices and so no copies.
    if (data == nullptr || (width != 2 && width != 4)) {
        return indices;
    }
    indices.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // 16-bit indices are widened to 32 bits.
        indices.push_back(width == 4 ? static_cast<const u32*>(data)[i] : static_cast<const u16*>(data)[i]);
    }
    return indices;
}

Vector3 PositionOf(const LayoutVertex& vertex) {
    return Vector3(vertex.position[0], vertex.position[1], vertex.position[2]);
}

// A copy standing on the triangle's centre, aligned with it when asked, then turned at random
// (any heading, a slight tilt) and shrunk by up to a fifth, tinted with the corners' average.
PropCollection::PropData PlaceCopy(const LayoutVertex& v0, const LayoutVertex& v1, const LayoutVertex& v2,
                                   bool useRotation) {
    const Vector3 p0 = PositionOf(v0);
    const Vector3 p1 = PositionOf(v1);
    const Vector3 p2 = PositionOf(v2);
    // Corners (0, 0, 0), (3, 0, 0) and (0, 0, 3) give the centre (1, 0, 1).
    const Vector3 centre = (p0 + p1 + p2) / 3.0f;
    Matrix4 transformation = Matrix4::CreateTranslation(centre);
    // The winding decides the normal's side: those corners give (0, -9, 0).
    Vector3 up = (p1 - p0).CrossProduct(p2 - p0);
    Vector3 look = p0 - centre;
    // A triangle without area has no plane to align with.
    if (useRotation && up.SquaredLength() > 0.0f && look.SquaredLength() > 0.0f) {
        up.Normalize();
        look.Normalize();
        // look lies in the triangle's plane and up is its normal, so right comes out unit length
        // and perpendicular to both.
        transformation.SetRight(up.CrossProduct(look));
        transformation.SetUp(up);
        transformation.SetDir(look);
    }
    // The draws in this order, so that a seeded generator lays out the same forest.
    const float a = 2.0f * (Random::Unit() - 0.5f);
    const float b = 2.0f * (Random::Unit() - 0.5f);
    const float c = 2.0f * (Random::Unit() - 0.5f);
    Matrix4 turn;
    // With a, b and c each in -1..1, the first and third angles stay within 0.1 radians and the
    // middle one within π.
    turn.SetRotation(Matrix3::CreateRotation(0.1f * a, Math::PI * b, 0.1f * c));
    transformation = turn * transformation;
    // The size lies between 0.8 and 1.
    const float size = 1.0f - 0.2f * Random::Unit();
    // The scale is uniform, so DeriveFromTransformation can read it from the x axis alone.
    transformation = Matrix4::CreateScale(size, size, size) * transformation;
    PropCollection::PropData copy;
    copy.transformation = transformation;
    PropCollection::DeriveFromTransformation(copy);
    for (int channel = 0; channel < 4; ++channel) {
        (&copy.color.red)[channel] = (v0.color[channel] + v1.color[channel] + v2.color[channel]) / 3.0f;
    }
    return copy;
}

}  // namespace

void PropCollection::LoadLayoutData() {
    // Cleared first, so an empty name or a layout without a mesh leaves no copies at all.
    objects.clear();
    if (layoutName.IsEmpty()) {
        return;
    }
    // The layout model is only read and is freed when this function returns.
    const std::unique_ptr<GrannyModel> layout(
        AssetManager::CreateGrannyModel(layoutName.c_str(), nullptr, false, nullptr));
    const GrannyMesh* const first = layout != nullptr ? layout->GetGrannyMesh(0) : nullptr;
    if (first == nullptr || first->GetMeshTemplate() == nullptr) {
        Warning("PropCollection: the layout %s has no mesh", layoutName.c_str());
        return;
    }
    const Gr2Mesh* const mesh = first->GetMeshTemplate()->GetGrannyMesh();
    const std::vector<LayoutVertex> vertices = ReadLayoutVertices(mesh);
    const std::vector<u32> indices = ReadLayoutIndices(mesh);
    // Whole triangles only: 7 indices give 2 copies and the last index is ignored.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() || indices[t + 2] >= vertices.size()) {
            Warning("PropCollection: the layout %s indexes past its vertices", layoutName.c_str());
            // A triangle with a bad index is skipped with a warning; the others are still placed.
            continue;
        }
        objects.push_back(
            PlaceCopy(vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]], useRotation));
    }
}

void PropCollection::DeriveFromTransformation(PropData& copy) {
    // The length of the x axis is taken as the copy's scale.
    copy.scale = copy.transformation.GetScale().x;
    copy.angleY = Math::GetAngleY(copy.transformation.GetDir());
    // Every copy starts near and unculled; the next Update and UpdateCulling set the real values.
    copy.lod = LOD_NEAR;
    copy.isCulled = false;
}

bool PropCollection::OnBtnClick(Object* object, int) {
    // Acts only on a PropCollection; the click counts as handled either way.
    if (auto* const collection = dynamic_cast<PropCollection*>(object)) {
        collection->LoadLayoutData();
    }
    return true;
}

void PropCollection::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    GameElement::Serialize(serializer, name);
    serializer->Section("Unique Properties", "Unique Properties");
    // An editor button that rebuilds the copies from the layout model through OnBtnClick.
    serializer->Update("Load data from layout", &PropCollection::OnBtnClick, this, 0);
    serializer->Hint("filename", "");
    serializer->Update("layoutName", layoutName);
    serializer->Hint("filename", "");
    serializer->Update("modelName", modelName);
    serializer->Update("enable billboards", &enableLod);
    serializer->Update("billboard distance", &lodDistance);
    serializer->Update("use rotation", &useRotation);
    // The technique manager reads or writes the technique type and its parameters.
    TechniqueManager::Instance()->Update(serializer, &techniqueType, &techniqueParameters);
    serializer->SectionEnd();
    SerializeLayout(serializer);
    serializer->SectionEnd();
    // After reading, the element's translation is zeroed and the model and images are taken again
    // under the name just read.
    if (serializer->IsReading()) {
        // The copies carry world transforms; the element itself stays at the origin.
        matrix.SetTranslation(0.0f, 0.0f, 0.0f);
        UpdateModelMatrices();
        Destroy();
        Create();
    }
}

void PropCollection::SerializeLayout(Serializer* serializer) {
    serializer->Section("LayoutData", "LayoutData");
    // The loop indexes objects directly, so it relies on objects holding at least wanted entries.
    const size_t wanted = PlacedList::SerializeCount(serializer, "LayoutCount", objects, MAX_COPY_COUNT, CLASS_NAME);
    char key[32];
    for (size_t i = 0; i < wanted; ++i) {
        PropData& copy = objects[i];
        // Keys run "transform00", "transform01" and so on, reaching three digits from
        // "transform100".
        std::snprintf(key, sizeof key, "transform%02zu", i);
        serializer->Hint("hide", "");
        serializer->Update(key, &copy.transformation);
        // Re-derived after each transform so scale and heading follow the stored matrix, and the
        // copy starts near again.
        DeriveFromTransformation(copy);
        std::snprintf(key, sizeof key, "color%02zu", i);
        serializer->Hint("hide", "");
        serializer->Update(key, &copy.color);
    }
    serializer->SectionEnd();
}
