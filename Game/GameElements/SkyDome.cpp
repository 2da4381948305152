/*
 * Loads, places and draws the sky's model layers. Serialize reads the settings, including an older
 * single-model key, and bounds the layer count; ReloadModels then compares the names with those
 * held before the read, loads only the layers that changed, and measures the extent again. Update
 * places every loaded layer each frame. It scales the model uniformly to the wanted extent, turns
 * it by the time passed plus the layer's own angle, and lifts it by an offset blended over the
 * camera's height in the level. Render draws the visible layers with the camera's translation
 * removed and depth writing held off.
 */
#include "Game/GameElements/SkyDome.h"

#include "Game/Assets/AssetManager.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/RenderStatesBufferTemplate.h"
#include "Library/Math/AABB.h"
#include "Library/Serialization/Serializer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

namespace {

constexpr float DEGREES_TO_RADIANS = std::numbers::pi_v<float> / 180.0f;

// Returns null when the asset manager cannot create the model; the layer then keeps no model and
// is skipped by Update and Render.
GrannyModel* LoadLayerModel(const String& name) {
    GrannyModel* model = AssetManager::CreateGrannyModel(name.c_str(), nullptr, false, nullptr);
    if (model != nullptr) {
        // The layers surround the eye: every frustum test would only waste time.
        model->SetFrustumCullingEnabled(false);
    }
    return model;
}

} // namespace

SkyDome::Layer::~Layer() {
    delete model;
}

// The new layer starts with a null model, so the assignment's delete does nothing here.
SkyDome::Layer::Layer(Layer&& other) noexcept { *this = std::move(other); }

SkyDome::Layer& SkyDome::Layer::operator=(Layer&& other) noexcept {
    if (this != &other) {
        delete model;
        modelName = other.modelName;
        upperOffset = other.upperOffset;
        lowerOffset = other.lowerOffset;
        visible = other.visible;
        rotation = other.rotation;
        positionFactor = other.positionFactor;
        // The source gives up the pointer, so only one layer ever deletes a given model.
        model = std::exchange(other.model, nullptr);
    }
    return *this;
}

SkyDome::SkyDome() {
    // A new dome has one layer with default offsets and no model name.
    layers.resize(1);
}

SkyDome::~SkyDome() = default;

void SkyDome::Serialize(Serializer* serializer, const char* name) {
    RenderObject::Serialize(serializer, name);
    // The names held before the read let ReloadModels load only the layers whose name changed.
    std::vector<String> namesBefore;
    for (const Layer& layer : layers) {
        namesBefore.push_back(layer.modelName);
    }
    serializer->Section("SkyDome", name);
    // Older level files name a single outer model; it becomes the first layer.
    if (serializer->IsReading() && !serializer->IsBinary()) {
        String outerModel;
        serializer->Update("OuterModel", outerModel);
        if (!outerModel.IsEmpty() && !layers.empty()) {
            layers[0].modelName = outerModel;
            serializer->Update("Outer Rotation", &layers[0].rotation);
        }
    }
    serializer->Update("RotationSpeed", &rotationSpeed);
    SerializeLayers(serializer);
    TechniqueManager::Instance()->Update(serializer, &techniqueType, nullptr);
    serializer->SectionEnd();
    // Writing (the editor, the disc builder) leaves the models as they are.
    if (serializer->IsReading()) {
        ReloadModels(namesBefore);
    }
}

void SkyDome::SerializeLayers(Serializer* serializer) {
    int layerCount = static_cast<int>(layers.size());
    serializer->Update("LayerCount", &layerCount);
    // A negative count read from a file is as good as none; a huge one would ask for more
    // memory than there is.
    if (layerCount > MAX_LAYERS) {
        Warning("SkyDome of <%s>: %d layers are held to %d\n", serializer->GetSourceName().c_str(), layerCount,
                MAX_LAYERS);
        layerCount = MAX_LAYERS;
    }
    // A read count of -3 gives no layers, and 100 is held to 64 by the check above.
    const size_t wanted = static_cast<size_t>(std::max(layerCount, 0));
    if (wanted != layers.size()) {
        layers.resize(wanted);
        serializer->Hint("changed", "");
    }
    for (size_t i = 0; i < layers.size(); ++i) {
        Layer& layer = layers[i];
        char section[32];
        // Each layer gets its own section: "Model0", "Model1", and so on.
        std::snprintf(section, sizeof(section), "Model%d", static_cast<int>(i));
        serializer->Section(section, section);
        serializer->Hint("filename", "");
        serializer->Update("Model", layer.modelName);
        serializer->Update("UpperOffset", &layer.upperOffset);
        serializer->Update("LowerOffset", &layer.lowerOffset);
        serializer->Update("Visible", &layer.visible);
        serializer->Hint("angle", "");
        serializer->Update("Rotation", &layer.rotation);
        serializer->Hint("tooltip 0.0f layer moved to view center - 1.0f layer not moved to view center", "");
        serializer->Update("PositionFactor", &layer.positionFactor);
        serializer->SectionEnd();
    }
}

void SkyDome::ReloadModels(const std::vector<String>& namesBefore) {
    bool changed = false;
    for (size_t i = 0; i < layers.size(); ++i) {
        Layer& layer = layers[i];
        // A layer beyond the old count is new, so it counts as renamed.
        const bool renamed = i >= namesBefore.size() || !(namesBefore[i] == layer.modelName);
        // A layer whose earlier load failed still has a null model, so it is tried again even when
        // its name is unchanged.
        if (layer.model != nullptr && !renamed) {
            continue;
        }
        changed = true;
        delete layer.model;
        layer.model = layer.modelName.IsEmpty() ? nullptr : LoadLayerModel(layer.modelName);
    }
    // Dropping layers changes the extent even when nothing was loaded.
    if (changed || layers.size() != namesBefore.size()) {
        UpdateModelRadius();
    }
}

bool SkyDome::FoggedPast(float depth) const {
    // The sky technique of the library draws without fog, in its own colours.
    if (techniqueType == TechniqueManager::TT_SKYDOME) {
        return false;
    }
    // The layers are scaled to the wanted extent across, centred on the eye and moved up or
    // down by their offsets: the nearest point of a sphere so placed.
    const float radius = 0.5f * wantedRadius;
    // cos 60 degrees: the depth of a point off the view's axis is its distance times the cosine.
    constexpr float OFF_AXIS = 0.5f;
    bool shown = false;
    for (const Layer& layer : layers) {
        if (layer.model == nullptr || !layer.visible) {
            continue;
        }
        shown = true;
        const float offset = std::max(std::fabs(layer.upperOffset), std::fabs(layer.lowerOffset));
        // Written as a negated comparison so that a NaN depth answers false. With a wanted extent
        // of 3000, the radius is 1500; offsets of -800 and -400 give 800, and (1500 - 800) * 0.5 =
        // 350. A depth of 300 passes for this layer, while 400 does not.
        if (!((radius - offset) * OFF_AXIS > depth)) {
            return false;
        }
    }
    // With no loaded, visible layer, nothing is fogged.
    return shown;
}

// Each layer contributes the box of its first mesh. A layer without a model or meshes contributes
// the origin, so it can only widen the box toward zero.
void SkyDome::UpdateModelRadius() {
    AABB box;
    for (const Layer& layer : layers) {
        if (layer.model == nullptr || layer.model->GetMeshCount() == 0) {
            box.AddVertex(Vector3::ZERO);
            continue;
        }
        Mesh* const mesh = layer.model->GetMesh(0);
        // The bounds are computed before reading them. A first mesh from -50 to 50 on X gives an
        // extent of 100, which scales by 3000 / 100 = 30.
        mesh->ComputeBoundingVolumes();
        box.AddAABB(mesh->GetAABB());
    }
    modelRadius = layers.empty() ? 0.0f : box.maxVertex.x - box.minVertex.x;
}

float SkyDome::GetModelScale() const {
    return modelRadius > 0.0f ? wantedRadius / modelRadius : 1.0f;
}

void SkyDome::SetHeightRange(float minY, float maxY) {
    hasHeightRange = true;
    heightMin = minY;
    heightMax = maxY;
}

void SkyDome::ClearHeightRange() {
    hasHeightRange = false;
}

float SkyDome::GetHeightFactor(float cameraY) const {
    if (!hasHeightRange) {
        return 0.0f;
    }
    const float extent = heightMax - heightMin;
    // The negated test also catches a NaN extent. Such a range, like a flat one, becomes a step at
    // its top.
    if (!(extent > 0.0f)) {
        return cameraY >= heightMax ? 1.0f : 0.0f;
    }
    // With a range of 0 to 200 and the camera at 50, the factor is 0.25.
    return std::clamp((cameraY - heightMin) / extent, 0.0f, 1.0f);
}

float SkyDome::GetCameraHeightFactor() const {
    const Camera* const camera = CameraManager::Instance()->GetActiveCamera(0);
    return camera != nullptr ? GetHeightFactor(camera->position.y) : 0.0f;
}

void SkyDome::Update(float deltaTime) {
    totalTime += deltaTime;
    const Vector3 origin = matrix.GetTranslation();
    const float scale = GetModelScale();
    const float heightFactor = GetCameraHeightFactor();
    for (Layer& layer : layers) {
        if (layer.model == nullptr) {
            continue;
        }
        // With a lower offset of -400, an upper offset of -800 and a factor of 0.25: -400 + (-400)
        // * 0.25 = -500.
        const float offset = layer.lowerOffset + (layer.upperOffset - layer.lowerOffset) * heightFactor;
        // Degrees per second times seconds, turned into radians, plus the layer's fixed radians.
        // At 2 degrees per second after 90 seconds, that adds pi.
        const float angle = DEGREES_TO_RADIANS * totalTime * rotationSpeed + layer.rotation;
        Matrix4 placement = Matrix4::CreateScale(scale, scale, scale) * Matrix4::CreateRotationY(angle);
        // The translation is set after the scale and turn are built, so neither of them moves the
        // dome's centre.
        placement.SetTranslation(origin.x, origin.y + offset, origin.z);
        layer.model->SetMatrix(placement);
        layer.model->Update(deltaTime);
    }
}

void SkyDome::Render() {
    GraphicsManager* const graphics = GraphicsManager::Instance();
    TechniqueManager* const techniques = TechniqueManager::Instance();
    Technique* const technique = techniques->GetTechnique(techniqueType);
    // Without the technique there are no passes, yet Begin and End are still called around the
    // empty loop.
    const int passCount = technique != nullptr ? technique->GetPassCount() : 0;
    // The eye stays at the centre of the layers wherever the camera is.
    Matrix4 eyeCentred = graphics->GetMatrix(MATRIXSTACK_VIEW);
    eyeCentred.SetTranslation(0.0f, 0.0f, 0.0f);
    RenderStatesBuffer outer;
    techniques->Begin(techniqueType, &outer, nullptr);
    for (int pass = 0; pass < passCount; ++pass) {
        RenderStatesBuffer inner;
        techniques->Pass(pass, &inner);
        for (Layer& layer : layers) {
            if (layer.model == nullptr || !layer.visible) {
                continue;
            }
            // The view is pushed and popped for each layer, so whatever is drawn after the sky
            // gets the camera's full view back.
            graphics->PushMatrix(MATRIXSTACK_VIEW);
            graphics->SetMatrix(eyeCentred, MATRIXSTACK_VIEW);
            RenderStatesBuffer depth;
            depth.Set(RenderStates::ZWRITE, 0);
            // The model's materials must not turn depth writing back on.
            StatesCache::Lock(RenderStates::ZWRITE, 0);
            layer.model->Render(technique);
            // Each lock is released after its own layer, leaving depth writing free for the rest
            // of the frame.
            StatesCache::Unlock(RenderStates::ZWRITE, 0);
            depth.Reset();
            graphics->PopMatrix(MATRIXSTACK_VIEW);
        }
        inner.Reset();
    }
    techniques->End();
    outer.Reset();
}
