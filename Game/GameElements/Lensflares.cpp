/*
 * Draws lens flare sprites on the line from a light's view-space position through the screen
 * centre. Each sprite owns one quad of a shared mesh, vertices 4*i to 4*i+3, plus one batch whose
 * material carries its texture and blend factors. Serialize resizes the sprite list and, when the
 * count changes, clears batches and materials. ApplyFlare then rebuilds them in sprite order on
 * reading. Render rewrites every quad each frame, and DrawMesh draws them in a window-sized
 * orthographic projection.
 */
#include "Game/GameElements/Lensflares.h"

#include "Library/Graphics/3d/GrowingMesh.h"
#include "Library/Graphics/3d/VertexDescriptor.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Material.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Graphics/RenderStatesCollectionTemplate.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Base/GenericFactory.h"
#include "Library/Debug/Debug.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/FRect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using RS = RenderStates;

constexpr int QUAD_VERTICES = 4;
// Two triangles, 0-1-2 and 0-2-3, over the corners in the order AddRotatedQuad writes them; each
// batch reuses them from its own base vertex.
constexpr int QUAD_INDICES[] = {0, 1, 2, 0, 2, 3};
constexpr int QUAD_TRIANGLES = 2;
constexpr float ORTHO_NEAR = 0.0f;
constexpr float ORTHO_FAR = 100.0f;

// The editor's list of blend factors, in combo-box order, and the factor each entry means.
constexpr const char* BLEND_COMBO =
    "combobox [Zero][One][Source Color][Inv Source Color][Dest Color][Inv Dest Color][Source Alpha]"
    "[Inv Source Alpha][Dest Alpha][Inv Dest Alpha]";
constexpr int BLEND_OF_COMBO_INDEX[] = {
    RS::BLEND_ZERO,           RS::BLEND_ONE,          RS::BLEND_SOURCECOLOR,          RS::BLEND_INVSOURCECOLOR,
    RS::BLEND_DESTINATIONCOLOR, RS::BLEND_INVDESTINATIONCOLOR, RS::BLEND_SOURCEALPHA,   RS::BLEND_INVSOURCEALPHA,
    RS::BLEND_DESTINATIONALPHA, RS::BLEND_INVDESTINATIONALPHA,
};
// Source and destination colour share their numbers; the source entries are written.
constexpr int COMBO_INDEX_OF_BLEND[] = {0, 1, 2, 3, 6, 7, 8, 9};

// The attribute order (position, texture, colour) matches the order of the VertexData initialisers
// in AddRotatedQuad.
VertexDescriptor QuadVertexFormat() {
    VertexDescriptor format;
    format.Add(ATTRIBUTEUSAGE_POSITION, ATTRIBUTETYPE_FLOAT, 3, 0, 0);
    format.Add(ATTRIBUTEUSAGE_TEXTURE, ATTRIBUTETYPE_FLOAT, 2, 0, 0);
    format.Add(ATTRIBUTEUSAGE_COLOR, ATTRIBUTETYPE_U32, 1, 0, 0);
    return format;
}

std::uint32_t Channel(float value) {
    // Scales 0..1 to a byte and truncates: 0.5 gives 127 and 1.0 gives 255.
    return static_cast<std::uint32_t>(static_cast<int>(255.0f * value)) & 0xffu;
}

} // namespace

void Lensflares::Register() {
    FactoryRegister<GameElement, Lensflares>::RegisterOnce(CLASS_NAME);
}

Lensflares::Lensflares() : globalStates(std::make_unique<RenderStatesCollection>()) {
    SetStatus(STATUS_TRANSPARENT, true);
    boundingSphere = Sphere(Vector3::ZERO, NEVER_CULLED_RADIUS);
    RenderStatesCollection& states = *globalStates;
    // Flares are drawn over everything in screen space, so depth test, depth writes, lighting, fog
    // and culling are off and blending is on.
    states.Set(RS::LIGHTING, 0);
    states.Set(RS::CULLING, 0);
    states.Set(RS::ALPHA_BLENDING, 1);
    states.Set(RS::ALPHA_TEST, 0);
    states.Set(RS::ZTEST, 0);
    states.Set(RS::ZWRITE, 0);
    states.Set(RS::FOG, 0);
    // Vertex colour times texture, colour and alpha alike.
    states.Set(RS::COMBINER_COLOROP, RS::COMBINEROP_MODULATE, 0);
    states.Set(RS::COMBINER_COLORARG1, RS::COMBINERARG_COLOR, 0);
    states.Set(RS::COMBINER_COLORARG2, RS::COMBINERARG_TEXTURE, 0);
    states.Set(RS::COMBINER_ALPHAOP, RS::COMBINEROP_MODULATE, 0);
    states.Set(RS::COMBINER_ALPHAARG1, RS::COMBINERARG_COLOR, 0);
    states.Set(RS::COMBINER_ALPHAARG2, RS::COMBINERARG_TEXTURE, 0);
    // Stage 1 is disabled, so combining ends with stage 0's vertex colour times texture.
    states.Set(RS::COMBINER_COLOROP, RS::COMBINEROP_DISABLE, 1);
    states.Set(RS::COMBINER_ALPHAOP, RS::COMBINEROP_DISABLE, 1);
}

Lensflares::~Lensflares() {
    // The mesh, whose batches were given the materials, is released before the materials are
    // deleted.
    growingMesh.reset();
    for (LensflareInfo& flare : flares) {
        if (flare.texture != nullptr) {
            flare.texture->RemoveReference();
        }
    }
    DestroyMaterials();
}

void Lensflares::DestroyMaterials() {
    for (Material* material : materials) {
        delete material;
    }
    materials.clear();
}

int Lensflares::BlendFromComboIndex(int index) {
    constexpr int count = static_cast<int>(std::size(BLEND_OF_COMBO_INDEX));
    // Out-of-range indices fall back to BLEND_ONE; index 6 gives BLEND_SOURCEALPHA.
    return index >= 0 && index < count ? BLEND_OF_COMBO_INDEX[index] : RS::BLEND_ONE;
}

int Lensflares::ComboIndexFromBlend(int blend) {
    constexpr int count = static_cast<int>(std::size(COMBO_INDEX_OF_BLEND));
    // A blend outside the table gives -1, which BlendFromComboIndex maps to BLEND_ONE.
    return blend >= 0 && blend < count ? COMBO_INDEX_OF_BLEND[blend] : -1;
}

std::uint32_t Lensflares::PackColor(const Color& color) {
    // Red goes in the top byte and alpha in the lowest, so opaque red (1, 0, 0, 1) packs to
    // 0xff0000ff.
    return Channel(color.red) << 24 | Channel(color.green) << 16 | Channel(color.blue) << 8 | Channel(color.alpha);
}

void Lensflares::CreateMesh(int count) {
    // At least one quad is reserved even for zero sprites, and only one quad's six indices are
    // added.
    const int quads = std::max(count, 1);
    growingMesh = std::make_unique<GrowingMesh>(QUAD_VERTICES * quads, static_cast<int>(std::size(QUAD_INDICES)),
                                                QuadVertexFormat(), ATTRIBUTETYPE_U16);
    int indices[std::size(QUAD_INDICES)];
    std::copy(std::begin(QUAD_INDICES), std::end(QUAD_INDICES), indices);
    growingMesh->AddIndices(static_cast<int>(std::size(indices)), indices);
}

bool Lensflares::TransformToScreen(Vector3& point) {
    // Applies only the view matrix and divides x and y by z, so (2, 1, 4) becomes (0.5, 0.25, 4).
    // A zero z skips the division, and a negative z makes Render draw nothing.
    point = GraphicsManager::Instance()->GetMatrix(MATRIXSTACK_VIEW) * point;
    if (point.z != 0.0f) {
        point.x /= point.z;
        point.y /= point.z;
    }
    return point.z >= 0.0f;
}

void Lensflares::AddRotatedQuad(const FRect& rect, const FRect& uv, float /*angle*/, const Color& color) {
    if (growingMesh == nullptr) {
        return;
    }
    const std::uint32_t packed = PackColor(color);
    const float right = rect.x + rect.width;
    const float bottom = rect.y + rect.height;
    const float uvRight = uv.x + uv.width;
    const float uvBottom = uv.y + uv.height;
    // Corners run (x, y), (x + w, y), (x + w, y + h), (x, y + h) with matching texture
    // coordinates, so indices 0-1-2 and 0-2-3 cover the rectangle.
    VertexData quad[QUAD_VERTICES] = {
        {{rect.x, rect.y, 0.0f}, {uv.x, uv.y}, packed},
        {{right, rect.y, 0.0f}, {uvRight, uv.y}, packed},
        {{right, bottom, 0.0f}, {uvRight, uvBottom}, packed},
        {{rect.x, bottom, 0.0f}, {uv.x, uvBottom}, packed},
    };
    growingMesh->AddVertices(QUAD_VERTICES, quad);
}

void Lensflares::Update(float /*deltaTime*/) {}

void Lensflares::Render() {
    if (growingMesh == nullptr || flares.empty()) {
        return;
    }
    Vector3 light = GetPosition();
    if (!TransformToScreen(light)) {
        return;
    }
    // From the light towards the centre of the screen, and across it.
    const Vector3 toCentre(-light.x, -light.y, -light.z);
    const float lightDistance = toCentre.Length();
    const Vector3 across(-toCentre.y, toCentre.x, 0.0f);
    GraphicsManager* const graphics = GraphicsManager::Instance();
    const float width = static_cast<float>(graphics->GetWindowWidth());
    const float height = static_cast<float>(graphics->GetWindowHeight());
    // With fadeDistance 5, a light at distance 4.5 gives fade 0.5. At 5 or more the sprites are
    // fully transparent; at 4 or less they keep their own alpha.
    const float fade = std::clamp(fadeDistance - lightDistance, 0.0f, 1.0f);
    // Vertices are rewritten every frame, while the indices and batches stay.
    growingMesh->ClearVertices();
    for (const LensflareInfo& flare : flares) {
        // Every sprite keeps its four vertices, so that each batch finds its own quad from its
        // base vertex: a sprite without texture gets an empty one.
        if (flare.texture == nullptr) {
            AddRotatedQuad(FRect(), FRect(), 0.0f, Color(0.0f, 0.0f, 0.0f, 0.0f));
            continue;
        }
        // Distance 0 puts a sprite on the light, 1 at the screen centre and 2 mirrored across it;
        // offset moves it sideways along across.
        const Vector3 place = light + toCentre * flare.distance + across * flare.offset;
        Color color = flare.color;
        color.alpha = fade * flare.color.alpha;
        float size = flare.size;
        if (flare.doScale && lightDistance != 0.0f) {
            size /= lightDistance;
        }
        AddRotatedQuad(FRect(place.x * width - 0.5f * size, place.y * height - 0.5f * size, size, size),
                       FRect(0.0f, 0.0f, 1.0f, 1.0f), flare.rotation, color);
    }
    DrawMesh();
}

void Lensflares::DrawMesh() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    Matrix4 projection;
    projection.BuildOrthogonal(static_cast<float>(graphics->GetWindowWidth()),
                               static_cast<float>(graphics->GetWindowHeight()), ORTHO_NEAR, ORTHO_FAR);
    // The stacks are pushed in this order and popped in reverse below, so the caller's matrices
    // are back after drawing.
    const MatrixStack stacks[] = {MATRIXSTACK_WORLD, MATRIXSTACK_VIEW, MATRIXSTACK_PROJECTION};
    for (const MatrixStack stack : stacks) {
        graphics->PushMatrix(stack);
    }
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_WORLD);
    graphics->SetMatrix(Matrix4::IDENTITY, MATRIXSTACK_VIEW);
    graphics->SetMatrix(projection, MATRIXSTACK_PROJECTION);
    RenderStatesBuffer states;
    // The shared states from the constructor go into the buffer before drawing; each batch's
    // material adds its own blend factors.
    globalStates->SetBuffer(states);
    StatesCache::Flush();
    RenderStatesBuffer techniqueStates;
    blendTechnique.Begin(&techniqueStates);
    growingMesh->Render(&blendTechnique);
    blendTechnique.End();
    techniqueStates.Reset();
    for (auto stack = std::rbegin(stacks); stack != std::rend(stacks); ++stack) {
        graphics->PopMatrix(*stack);
    }
    states.Reset();
}

void Lensflares::Serialize(Serializer* serializer, const char* name) {
    serializer->Section(CLASS_NAME, name);
    serializer->Update("fadeDistance", &fadeDistance);
    // Passed through a local, so writing stores the element's position and reading moves the
    // element to the stored one.
    Vector3 lightPosition = GetPosition();
    serializer->Update("Light Position", &lightPosition);
    SetPosition(lightPosition);
    int count = static_cast<int>(flares.size());
    serializer->Update("count", &count);
    // A negative count from a file is as good as none; a huge one would ask for more memory
    // than there is.
    if (count > MAX_FLARES) {
        Warning("Lensflares of <%s>: %d sprites are held to %d\n", serializer->GetSourceName().c_str(), count,
                MAX_FLARES);
        count = MAX_FLARES;
    }
    count = std::max(count, 0);
    // On writing, the count equals the size, so this runs only when a read changes the count.
    // Dropped sprites give back their textures before the resize.
    if (static_cast<size_t>(count) != flares.size()) {
        for (size_t i = static_cast<size_t>(count); i < flares.size(); ++i) {
            if (flares[i].texture != nullptr) {
                flares[i].texture->RemoveReference();
            }
        }
        flares.resize(static_cast<size_t>(count));
        serializer->Hint("changed", "");
        if (growingMesh == nullptr) {
            CreateMesh(count);
        }
        growingMesh->ClearBatches();
        // The materials belonged to the batches just cleared; the sprites get new ones.
        DestroyMaterials();
    }
    serializer->Section("Flares", "Flares");
    for (unsigned int i = 0; i < flares.size(); ++i) {
        SerializeFlare(serializer, flares[i]);
        if (serializer->IsReading()) {
            // After a count change the batches are cleared, so each index 0, 1, 2 in turn equals
            // the batch count and adds a batch. With an unchanged count, the existing materials
            // are updated.
            ApplyFlare(i);
        }
    }
    serializer->SectionEnd();
    serializer->SectionEnd();
}

void Lensflares::SerializeFlare(Serializer* serializer, LensflareInfo& flare) {
    serializer->Hint("filename", "");
    serializer->Update("Texture", flare.textureName);
    serializer->Update("Distance", &flare.distance);
    serializer->Update("Size", &flare.size);
    serializer->Update("Offset", &flare.offset);
    serializer->Hint("angle", "");
    serializer->Update("Rotation", &flare.rotation);
    serializer->Update("Do Rotate", &flare.doRotate);
    serializer->Update("Do Scale", &flare.doScale);
    serializer->Update("Color", &flare.color);
    // Each blend is stored as a combo-box index, so the editor lists the factors by name.
    for (auto [key, blend] : {std::pair{"Blend Src", &flare.blendSrc}, std::pair{"Blend Dest", &flare.blendDest}}) {
        int index = ComboIndexFromBlend(*blend);
        serializer->Hint(BLEND_COMBO, "");
        serializer->Update(key, &index);
        *blend = BlendFromComboIndex(index);
    }
}

void Lensflares::ApplyFlare(unsigned int index) {
    LensflareInfo& flare = flares[index];
    // The old reference is given back first, so an emptied name leaves the sprite without a
    // texture.
    if (flare.texture != nullptr) {
        flare.texture->RemoveReference();
        flare.texture = nullptr;
    }
    if (!flare.textureName.IsEmpty()) {
        flare.texture = TextureManager::Instance()->Load(flare.textureName.c_str(), 1, true, true);
    }
    Material* material = nullptr;
    if (index < growingMesh->GetBatchCount()) {
        material = static_cast<Material*>(growingMesh->GetBatchMaterial(index));
        material->SetTexture(0, flare.texture, true);
    } else {
        material = new Material();
        material->AddTexture(flare.texture, true);
        materials.push_back(material);
        // Sprite 2's batch starts at vertex 8 and draws two triangles, the quad Render writes
        // third.
        growingMesh->AddBatch(QUAD_VERTICES * static_cast<int>(index), 0, QUAD_VERTICES, 0, QUAD_TRIANGLES, material,
                              false, nullptr, PRIMITIVETYPE_TRIANGLELIST, false);
    }
    RenderStatesCollection* const states = material->GetRenderStates();
    // The blend factors live in the material's states, so each sprite blends on its own.
    states->Set(RS::SOURCE_BLEND, flare.blendSrc);
    states->Set(RS::DESTINATION_BLEND, flare.blendDest);
}
