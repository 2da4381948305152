/*
 * Builds the object trees that Gr2FileWriter writes for a model file. Each static method makes a
 * Gr2Object of a Gr2TypeTree type, fills its members by name through the chained setters, and
 * links sub-objects with Reference or Array. Small pieces (bones, vertices, topologies, materials,
 * textures) are built first and then passed into Mesh, Model and ModelFile, which assemble the
 * file-info root. Animations are built the same way, from track groups over transform tracks.
 * Members never set are left for the writer to store as zero, and an object reached twice through
 * shared pointers is stored once.
 */
#include "Tools/Gr2Writer/ModelBuilder.h"

#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Tools/Gr2Writer/CurveEncoder.h"

// The 17 numbers are the flags, the position x, y, z, the orientation in the order given ({0, 0,
// 0, 1} being the Bone default), and a 3x3 identity scale-shear. So a bone at {1, 2, 3} with the
// default orientation gives {3, 1, 2, 3, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1}.
std::vector<double> ModelBuilder::Transform(const std::array<float, 3>& position, const std::array<float, 4>& orientation) {
    // Flags: position and orientation given (bits 0 and 1).
    return {3, position[0], position[1], position[2], orientation[0], orientation[1], orientation[2], orientation[3],
            1, 0, 0, 0, 1, 0, 0, 0, 1};
}

// The file info references one art tool info and one exporter info with revision 2.7. The art tool
// info has one unit per metre, right along +X, up along +Y and back along +Z. The file's arrays
// are added later by ModelFile.
Gr2ObjectPtr ModelBuilder::FileInfo(const std::string& fromFileName) {
    Gr2ObjectPtr info = Gr2Object::Make(Gr2TypeTree::FileInfoType);
    info->Text("FromFileName", fromFileName);
    Gr2ObjectPtr tool = Gr2Object::Make(Gr2TypeTree::ArtToolInfoType);
    tool->Text("FromArtToolName", "WinterGames model writer")
        .Number("UnitsPerMeter", 1)
        .Numbers("RightVector", {1, 0, 0})
        .Numbers("UpVector", {0, 1, 0})
        .Numbers("BackVector", {0, 0, 1});
    Gr2ObjectPtr exporter = Gr2Object::Make(Gr2TypeTree::ExporterInfoType);
    exporter->Text("ExporterName", "Gr2FileWriter").Number("ExporterMajorRevision", 2).Number("ExporterMinorRevision", 7);
    info->Reference("ArtToolInfo", tool).Reference("ExporterInfo", exporter);
    return info;
}

Gr2ObjectPtr ModelBuilder::Texture(const std::string& fileName, int width, int height,
                                   const std::vector<std::uint8_t>& rgba) {
    Gr2ObjectPtr layout = Gr2Object::Make(Gr2TypeTree::PixelLayoutType);
    layout->Number("BytesPerPixel", 4).Numbers("ShiftForComponent", {0, 8, 16, 24}).Numbers("BitsForComponent", {8, 8, 8, 8});
    Gr2ObjectPtr level = Gr2Object::Make(Gr2TypeTree::TextureMIPLevelType);
    // Stride is the row length in bytes, so width 256 gives 1024. The rgba bytes go into
    // PixelBytes as given, one number per byte, so they need to hold width x height x 4 bytes for
    // the level to be whole.
    level->Number("Stride", width * 4).Numbers("PixelBytes", std::vector<double>(rgba.begin(), rgba.end()));
    Gr2ObjectPtr image = Gr2Object::Make(Gr2TypeTree::TextureImageType);
    image->Array("MIPLevels", {level});
    Gr2ObjectPtr texture = Gr2Object::Make(Gr2TypeTree::TextureType, 0);
    texture->Text("FromFileName", fileName)
        .Number("Width", width)
        .Number("Height", height)
        .Number("Encoding", RAW_ENCODING)
        .Reference("Layout", layout)
        .Array("Images", {image});
    return texture;
}

Gr2ObjectPtr ModelBuilder::Material(const std::string& name, const Gr2ObjectPtr& texture,
                                    const std::vector<std::pair<std::string, Gr2ObjectPtr>>& maps) {
    Gr2ObjectPtr material = Gr2Object::Make(Gr2TypeTree::MaterialType);
    material->Text("Name", name);
    // A null texture leaves the Texture member unset, so the writer stores it as zero.
    if (texture != nullptr) {
        material->Reference("Texture", texture);
    }
    std::vector<Gr2ObjectPtr> entries;
    // Each {usage, map} pair becomes its own material map entry, in the order given. An empty list
    // still sets Maps, as an empty array.
    for (const auto& [usage, map] : maps) {
        Gr2ObjectPtr entry = Gr2Object::Make(Gr2TypeTree::MaterialMapType);
        entry->Text("Usage", usage).Reference("Map", map);
        entries.push_back(entry);
    }
    material->Array("Maps", entries);
    return material;
}

Gr2ObjectPtr ModelBuilder::Skeleton(const std::string& name, const std::vector<Bone>& bones) {
    std::vector<Gr2ObjectPtr> items;
    for (const Bone& bone : bones) {
        Gr2ObjectPtr item = Gr2Object::Make(Gr2TypeTree::BoneType);
        item->Text("Name", bone.name).Number("ParentIndex", bone.parent).Numbers("Transform", Transform(bone.position, bone.orientation));
        // Every bone gets the 4x4 identity as its inverse world transform, whatever its position,
        // orientation or parent. ParentIndex is stored as given, which is -1 by Bone's default.
        std::vector<double> inverse{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        item->Numbers("InverseWorldTransform", inverse);
        items.push_back(item);
    }
    Gr2ObjectPtr skeleton = Gr2Object::Make(Gr2TypeTree::SkeletonType);
    skeleton->Text("Name", name).Array("Bones", items);
    return skeleton;
}

Gr2ObjectPtr ModelBuilder::Vertex(const DataTypeDefinition* vertexType,
                                  const std::vector<std::pair<std::string, Floats>>& values) {
    Gr2ObjectPtr vertex = Gr2Object::Make(vertexType, 0);
    // Each named component's floats become doubles; members of vertexType that are not named are
    // written as zero.
    for (const auto& [name, numbers] : values) {
        vertex->Numbers(name, std::vector<double>(numbers.begin(), numbers.end()));
    }
    return vertex;
}

Gr2ObjectPtr ModelBuilder::VertexData(const DataTypeDefinition* vertexType, std::vector<Gr2ObjectPtr> vertices) {
    Gr2ObjectPtr data = Gr2Object::Make(Gr2TypeTree::VertexDataType);
    // The vertices go in as a variant array tagged with vertexType, so the written vertex data
    // carries its vertex layout along with the vertices.
    data->VariantArray("Vertices", vertexType, std::move(vertices));
    return data;
}

Gr2ObjectPtr ModelBuilder::Topology(const std::vector<int>& indices, const std::vector<std::array<int, 3>>& groups) {
    Gr2ObjectPtr topology = Gr2Object::Make(Gr2TypeTree::TriTopologyType);
    std::vector<Gr2ObjectPtr> items;
    for (const auto& group : groups) {
        Gr2ObjectPtr item = Gr2Object::Make(Gr2TypeTree::TriMaterialGroupType);
        // A group {0, 4, 2} stands for material index 0 over the two triangles starting at
        // triangle 4.
        item->Number("MaterialIndex", group[0]).Number("TriFirst", group[1]).Number("TriCount", group[2]);
        items.push_back(item);
    }
    topology->Array("Groups", items);
    topology->Numbers("Indices16", std::vector<double>(indices.begin(), indices.end()));
    return topology;
}

Gr2ObjectPtr ModelBuilder::Mesh(const std::string& name, const Gr2ObjectPtr& vertexData, const Gr2ObjectPtr& topology,
                                const std::vector<Gr2ObjectPtr>& materials, const std::vector<std::string>& boneNames) {
    Gr2ObjectPtr mesh = Gr2Object::Make(Gr2TypeTree::MeshType);
    mesh->Text("Name", name).Reference("PrimaryVertexData", vertexData).Reference("PrimaryTopology", topology);
    std::vector<Gr2ObjectPtr> bindings;
    // There is one binding per material, in the order given, and each binding references the
    // material object itself. A material that is also in the file's Materials array is therefore
    // still written once.
    for (const Gr2ObjectPtr& material : materials) {
        Gr2ObjectPtr binding = Gr2Object::Make(Gr2TypeTree::MaterialBindingType);
        binding->Reference("Material", material);
        bindings.push_back(binding);
    }
    mesh->Array("MaterialBindings", bindings);
    std::vector<Gr2ObjectPtr> bones;
    for (const std::string& boneName : boneNames) {
        Gr2ObjectPtr binding = Gr2Object::Make(Gr2TypeTree::BoneBindingType);
        binding->Text("BoneName", boneName);
        bones.push_back(binding);
    }
    mesh->Array("BoneBindings", bones);
    return mesh;
}

Gr2ObjectPtr ModelBuilder::Model(const std::string& name, const Gr2ObjectPtr& skeleton,
                                 const std::vector<Gr2ObjectPtr>& meshes) {
    Gr2ObjectPtr model = Gr2Object::Make(Gr2TypeTree::ModelType);
    model->Text("Name", name).Reference("Skeleton", skeleton);
    std::vector<Gr2ObjectPtr> bindings;
    // Each mesh gets a new binding object, but the meshes themselves are the same objects that the
    // file's Meshes array holds.
    for (const Gr2ObjectPtr& mesh : meshes) {
        Gr2ObjectPtr binding = Gr2Object::Make(Gr2TypeTree::ModelMeshBindingType);
        binding->Reference("Mesh", mesh);
        bindings.push_back(binding);
    }
    model->Array("MeshBindings", bindings);
    return model;
}

Gr2ObjectPtr ModelBuilder::OneMeshFile(const std::string& fromFileName, const std::string& modelName,
                                       const Gr2ObjectPtr& texture, const Gr2ObjectPtr& material,
                                       const Gr2ObjectPtr& skeleton, const Gr2ObjectPtr& vertexData,
                                       const Gr2ObjectPtr& topology, const Gr2ObjectPtr& mesh) {
    // Each single part is wrapped into a one-element list. The braces fill FileParts in its member
    // order (textures, materials, vertex datas, topologies, meshes), so they must stay in that
    // order.
    return ModelFile(fromFileName, modelName, skeleton, {{texture}, {material}, {vertexData}, {topology}, {mesh}});
}

Gr2ObjectPtr ModelBuilder::ModelFile(const std::string& fromFileName, const std::string& modelName,
                                     const Gr2ObjectPtr& skeleton, const FileParts& parts) {
    Gr2ObjectPtr info = FileInfo(fromFileName);
    // The skeleton sits both in Skeletons and in the model, and the meshes both in Meshes and in
    // the model's bindings. Since these are the same objects, each is written once and both places
    // point to it.
    info->Array("Textures", parts.textures)
        .Array("Materials", parts.materials)
        .Array("Skeletons", {skeleton})
        .Array("VertexDatas", parts.vertexDatas)
        .Array("TriTopologies", parts.topologies)
        .Array("Meshes", parts.meshes)
        .Array("Models", {Model(modelName, skeleton, parts.meshes)});
    return info;
}

Gr2ObjectPtr ModelBuilder::TransformTrack(const std::string& name, const Gr2ObjectPtr& orientation,
                                          const Gr2ObjectPtr& position, const Gr2ObjectPtr& scaleShear) {
    Gr2ObjectPtr track = Gr2Object::Make(Gr2TypeTree::TransformTrackType);
    // Each curve data object is passed through CurveEncoder::Curve, and the result is what gets
    // referenced.
    track->Text("Name", name)
        .Reference("OrientationCurve", CurveEncoder::Curve(orientation))
        .Reference("PositionCurve", CurveEncoder::Curve(position))
        .Reference("ScaleShearCurve", CurveEncoder::Curve(scaleShear));
    return track;
}

Gr2ObjectPtr ModelBuilder::TrackGroup(const std::string& name, const std::vector<Gr2ObjectPtr>& transformTracks) {
    Gr2ObjectPtr group = Gr2Object::Make(Gr2TypeTree::TrackGroupType);
    group->Text("Name", name).Array("TransformTracks", transformTracks);
    return group;
}

Gr2ObjectPtr ModelBuilder::Animation(const std::string& name, float duration, float timeStep,
                                     const std::vector<Gr2ObjectPtr>& trackGroups) {
    Gr2ObjectPtr animation = Gr2Object::Make(Gr2TypeTree::AnimationType);
    // Duration and time step are stored as given, with oversampling fixed at 1.
    animation->Text("Name", name)
        .Number("Duration", duration)
        .Number("TimeStep", timeStep)
        .Number("Oversampling", 1)
        .Array("TrackGroups", trackGroups);
    return animation;
}
