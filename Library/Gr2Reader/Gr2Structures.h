/*
 * Gives in-place views of the objects in a loaded section once its pointers are resolved, so a
 * file-information root and everything under it can be walked as ordinary C++ fields. Each struct
 * mirrors one member table in Gr2TypeTree.cpp, with the same fields in the same order and widths.
 * A member's kind decides its shape here: a string or single reference is a plain pointer, a
 * reference to an array is Gr2ArrayRef, an array of references is Gr2ReferenceArray, a variant
 * array is Gr2VariantArray, an inline member is the nested struct, and a fixed width is a C array.
 * Changing a struct without its table, or the reverse, misreads every later field.
 */
#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"

// The run-time structures of the type tree (Gr2TypeTree.h), packed exactly as a file with this
// host's 64-bit pointers lays them out: a reference to an array is a 4-byte count followed by
// an 8-byte pointer. They are used where they lie in a loaded section, at any offset: every
// structure and every element of an array is packed (alignment 1), so fields are read through
// the structures (never through a pointer to a field), and arrays of numbers or pointers hold
// Gr2Unaligned elements.
#pragma pack(push, 1)

// One number or pointer at any address; reads as its value.
template <typename T>
struct Gr2Unaligned {
    // The only field, so the wrapper has T's size with alignment 1, and an array of these has no
    // gaps between elements.
    T Value;
    operator T() const { return Value; }
    // Lets an unaligned pointer element be used with -> as if it were the pointer itself. It is
    // meaningful only when T is a pointer, and as a member of a template it is instantiated only
    // when called.
    T operator->() const { return Value; }
};

template <typename T>
struct Gr2ArrayRef {  // ReferenceToArray
    // The number of elements at Items. It is 4 bytes, so Items sits at offset 4 and the whole
    // reference is 12 bytes.
    s32 Count;
    T* Items;
};

template <typename T>
struct Gr2ReferenceArray {  // ArrayOfReferences
    s32 Count;
    // Count pointers in a row, each stored unaligned and each leading to one T, rather than Count
    // objects stored in place.
    Gr2Unaligned<T*>* Items;
};

struct Gr2VariantArray {  // ReferenceToVariantArray
    // The member table for every element. It is carried in the data because the table record of a
    // variant array names no type; 8 + 4 + 8 bytes gives the asserted 20.
    const DataTypeDefinition* Type;
    s32 Count;
    void* Items;
};

// The size works out as 4 (Flags) + 12 (Position) + 16 (Orientation) + 36 (ScaleShear) = 68 bytes,
// the asserted size, embedded in bones, models and track groups.
struct Gr2Transform {
    u32 Flags;
    f32 Position[3];
    f32 Orientation[4];
    f32 ScaleShear[3][3];
};

struct Gr2Curve2 {
    Variant CurveData;
};

struct Gr2ArtToolInfo {
    const char* FromArtToolName;
    s32 ArtToolMajorRevision;
    s32 ArtToolMinorRevision;
    f32 UnitsPerMeter;
    f32 Origin[3];
    f32 RightVector[3];
    f32 UpVector[3];
    f32 BackVector[3];
    Variant ExtendedData;
};

struct Gr2ExporterInfo {
    const char* ExporterName;
    s32 ExporterMajorRevision;
    s32 ExporterMinorRevision;
    s32 ExporterCustomization;
    s32 ExporterBuildNumber;
    Variant ExtendedData;
};

struct Gr2PixelLayout {
    s32 BytesPerPixel;
    s32 ShiftForComponent[4];
    s32 BitsForComponent[4];
};

struct Gr2TextureMIPLevel {
    s32 Stride;
    Gr2ArrayRef<u8> PixelBytes;
};

struct Gr2TextureImage {
    Gr2ArrayRef<Gr2TextureMIPLevel> MIPLevels;
};

struct Gr2Texture {
    const char* FromFileName;
    s32 TextureType;
    s32 Width;
    s32 Height;
    s32 Encoding;
    s32 SubFormat;
    // Embedded, not pointed to: BytesPerPixel plus two four-element arrays, 4 + 16 + 16 = 36
    // bytes, in the middle of the texture.
    Gr2PixelLayout Layout;
    Gr2ArrayRef<Gr2TextureImage> Images;
    Variant ExtendedData;
};

// Needed before Gr2MaterialMap because a material's maps point back to materials, the same cycle
// the member tables have.
struct Gr2Material;
struct Gr2MaterialMap {
    const char* Usage;
    Gr2Material* Map;
};

struct Gr2Material {
    const char* Name;
    Gr2ArrayRef<Gr2MaterialMap> Maps;
    Gr2Texture* Texture;
    Variant ExtendedData;
};

struct Gr2Bone {
    const char* Name;
    s32 ParentIndex;
    Gr2Transform Transform;
    f32 InverseWorldTransform[16];
    f32 LODError;
    Variant ExtendedData;
};

struct Gr2Skeleton {
    const char* Name;
    Gr2ArrayRef<Gr2Bone> Bones;
    s32 LODType;
};

struct Gr2VertexAnnotationSet {
    const char* Name;
    Gr2VariantArray VertexAnnotations;
    s32 IndicesMapFromVertexToAnnotation;
    Gr2ArrayRef<Gr2Unaligned<s32>> VertexAnnotationIndices;
};

struct Gr2VertexData {
    Gr2VariantArray Vertices;
    Gr2ArrayRef<Gr2Unaligned<const char*>> VertexComponentNames;
    Gr2ArrayRef<Gr2VertexAnnotationSet> VertexAnnotationSets;
};

struct Gr2TriMaterialGroup {
    s32 MaterialIndex;
    s32 TriFirst;
    s32 TriCount;
};

struct Gr2TriAnnotationSet {
    const char* Name;
    Gr2VariantArray TriAnnotations;
    s32 IndicesMapFromTriToAnnotation;
    Gr2ArrayRef<Gr2Unaligned<s32>> TriAnnotationIndices;
};

struct Gr2TriTopology {
    Gr2ArrayRef<Gr2TriMaterialGroup> Groups;
    Gr2ArrayRef<Gr2Unaligned<s32>> Indices;
    // 16-bit elements, matching Int16Type in the table, while every other index array of the
    // topology holds 32-bit elements.
    Gr2ArrayRef<Gr2Unaligned<s16>> Indices16;
    Gr2ArrayRef<Gr2Unaligned<s32>> VertexToVertexMap;
    Gr2ArrayRef<Gr2Unaligned<s32>> VertexToTriangleMap;
    Gr2ArrayRef<Gr2Unaligned<s32>> SideToNeighborMap;
    Gr2ArrayRef<Gr2Unaligned<s32>> BonesForTriangle;
    Gr2ArrayRef<Gr2Unaligned<s32>> TriangleToBoneIndices;
    Gr2ArrayRef<Gr2TriAnnotationSet> TriAnnotationSets;
};

struct Gr2MorphTarget {
    const char* ScalarName;
    Gr2VertexData* VertexData;
};

struct Gr2MaterialBinding {
    Gr2Material* Material;
};

struct Gr2BoneBinding {
    const char* BoneName;
    f32 OBBMin[3];
    f32 OBBMax[3];
    Gr2ArrayRef<Gr2Unaligned<s32>> TriangleIndices;
};

struct Gr2Mesh {
    const char* Name;
    Gr2VertexData* PrimaryVertexData;
    Gr2ArrayRef<Gr2MorphTarget> MorphTargets;
    Gr2TriTopology* PrimaryTopology;
    Gr2ArrayRef<Gr2MaterialBinding> MaterialBindings;
    Gr2ArrayRef<Gr2BoneBinding> BoneBindings;
    Variant ExtendedData;
};

struct Gr2ModelMeshBinding {
    Gr2Mesh* Mesh;
};

struct Gr2Model {
    const char* Name;
    Gr2Skeleton* Skeleton;
    Gr2Transform InitialPlacement;
    Gr2ArrayRef<Gr2ModelMeshBinding> MeshBindings;
};

struct Gr2VectorTrack {
    const char* Name;
    u32 TrackKey;
    s32 Dimension;
    Gr2Curve2 ValueCurve;
};

struct Gr2TransformTrack {
    const char* Name;
    s32 Flags;
    Gr2Curve2 OrientationCurve;
    Gr2Curve2 PositionCurve;
    Gr2Curve2 ScaleShearCurve;
};

struct Gr2TextTrackEntry {
    f32 TimeStamp;
    const char* Text;
};

struct Gr2TextTrack {
    const char* Name;
    Gr2ArrayRef<Gr2TextTrackEntry> Entries;
};

struct Gr2PeriodicLoop {
    f32 Radius;
    f32 dAngle;
    f32 dZ;
    f32 BasisX[3];
    f32 BasisY[3];
    f32 Axis[3];
};

struct Gr2TrackGroup {
    const char* Name;
    Gr2ArrayRef<Gr2VectorTrack> VectorTracks;
    Gr2ArrayRef<Gr2TransformTrack> TransformTracks;
    Gr2ArrayRef<Gr2Unaligned<f32>> TransformLODErrors;
    Gr2ArrayRef<Gr2TextTrack> TextTracks;
    Gr2Transform InitialPlacement;
    s32 AccumulationFlags;
    f32 LoopTranslation[3];
    Gr2PeriodicLoop* PeriodicLoop;
    Gr2TransformTrack* RootMotion;
    Variant ExtendedData;
};

struct Gr2Animation {
    const char* Name;
    f32 Duration;
    f32 TimeStep;
    f32 Oversampling;
    // Pointers to track groups, not track groups stored in place, matching the array-of-references
    // kind in AnimationType.
    Gr2ReferenceArray<Gr2TrackGroup> TrackGroups;
};

struct Gr2FileInfo {
    Gr2ArtToolInfo* ArtToolInfo;
    Gr2ExporterInfo* ExporterInfo;
    const char* FromFileName;
    Gr2ReferenceArray<Gr2Texture> Textures;
    Gr2ReferenceArray<Gr2Material> Materials;
    Gr2ReferenceArray<Gr2Skeleton> Skeletons;
    Gr2ReferenceArray<Gr2VertexData> VertexDatas;
    Gr2ReferenceArray<Gr2TriTopology> TriTopologies;
    Gr2ReferenceArray<Gr2Mesh> Meshes;
    Gr2ReferenceArray<Gr2Model> Models;
    Gr2ReferenceArray<Gr2TrackGroup> TrackGroups;
    Gr2ReferenceArray<Gr2Animation> Animations;
    Variant ExtendedData;
};

// The curve data of the DaK32fC32f encoding, which older curves are converted into.
struct Gr2CurveDataDaK32fC32f {
    // Format and Degree are the two bytes of CurveDataHeaderType, and Padding is the Int16 that
    // follows. Knots therefore starts at offset 4, giving 2 + 2 + 12 + 12 = 28 bytes.
    u8 Format;
    u8 Degree;
    s16 Padding;
    Gr2ArrayRef<Gr2Unaligned<f32>> Knots;
    Gr2ArrayRef<Gr2Unaligned<f32>> Controls;
};

#pragma pack(pop)

// These fail the build if the packing changes. Without pack(1), the pointer in Gr2ArrayRef would
// move to offset 8 on this 64-bit host, and the size would become 16.
static_assert(sizeof(Gr2ArrayRef<u8>) == 12);
static_assert(sizeof(Gr2VariantArray) == 20);
static_assert(sizeof(Gr2Transform) == 68);
static_assert(sizeof(Gr2CurveDataDaK32fC32f) == 28);
