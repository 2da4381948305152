/*
 * Defines, as constant tables of DataTypeDefinition records, the layout of every kind of object a
 * model file can hold; Gr2Structures.h mirrors these tables field for field. Each table lists its
 * members in stored order and ends with an END record. A member gives its kind, its name, the
 * table it refers to or embeds, and its width. Starting from FileInfoType, references reach
 * textures, materials, skeletons, meshes, models and animations, with a cycle through
 * MaterialMapType back to MaterialType. Curve formats and vertex layouts are not reached that way;
 * they are gathered in CurveDataTypes and VertexTypes.
 */
#include "Library/Gr2Reader/Gr2TypeTree.h"

// Member records of the tables: kind, name, referenced type, array width.
#define M(kind, name, type, width) DataTypeDefinition{kind, name, type, width, {0, 0, 0}, 0}
// A value-initialized record, with every field zero or null, written as the last entry of each
// table to close it.
#define END DataTypeDefinition{}

namespace Gr2TypeTree {

// A table with no members, holding only its closing record.
const DataTypeDefinition EmptyType[] = {END};
// One-member tables for single values, used as element tables of arrays: Indices uses Int32Type,
// PixelBytes uses UInt8Type and VertexComponentNames uses StringType, so each element is one value
// of that kind.
const DataTypeDefinition StringType[] = {M(StringMember, "String", nullptr, 0), END};
const DataTypeDefinition Int16Type[] = {M(Int16Member, "Int16", nullptr, 0), END};
const DataTypeDefinition Int32Type[] = {M(Int32Member, "Int32", nullptr, 0), END};
const DataTypeDefinition UInt8Type[] = {M(UInt8Member, "UInt8", nullptr, 0), END};
const DataTypeDefinition UInt16Type[] = {M(UInt16Member, "UInt16", nullptr, 0), END};
const DataTypeDefinition UInt32Type[] = {M(UInt32Member, "UInt32", nullptr, 0), END};
const DataTypeDefinition Real32Type[] = {M(Real32Member, "Real32", nullptr, 0), END};
// The same member as Real32Type but with width 3, so one element is three floats (12 bytes);
// QuadType below has width 4 (16 bytes).
const DataTypeDefinition TripleType[] = {M(Real32Member, "Real32", nullptr, 3), END};
const DataTypeDefinition QuadType[] = {M(Real32Member, "Real32", nullptr, 4), END};
const DataTypeDefinition TransformType[] = {M(TransformMember, "Transform", nullptr, 0), END};

// The root table, whose order is the field order of Gr2FileInfo. It names tables that are defined
// further down, so it relies on their declarations in the included header. Each
// array-of-references member here is a count plus a pointer to pointers.
const DataTypeDefinition FileInfoType[] = {
    M(ReferenceMember, "ArtToolInfo", ArtToolInfoType, 0),
    M(ReferenceMember, "ExporterInfo", ExporterInfoType, 0),
    M(StringMember, "FromFileName", nullptr, 0),
    M(ArrayOfReferencesMember, "Textures", TextureType, 0),
    M(ArrayOfReferencesMember, "Materials", MaterialType, 0),
    M(ArrayOfReferencesMember, "Skeletons", SkeletonType, 0),
    M(ArrayOfReferencesMember, "VertexDatas", VertexDataType, 0),
    M(ArrayOfReferencesMember, "TriTopologies", TriTopologyType, 0),
    M(ArrayOfReferencesMember, "Meshes", MeshType, 0),
    M(ArrayOfReferencesMember, "Models", ModelType, 0),
    M(ArrayOfReferencesMember, "TrackGroups", TrackGroupType, 0),
    M(ArrayOfReferencesMember, "Animations", AnimationType, 0),
    M(VariantReferenceMember, "ExtendedData", nullptr, 0),
    END};

// Origin and the three direction vectors have width 3, which gives each of them f32[3] in
// Gr2ArtToolInfo.
const DataTypeDefinition ArtToolInfoType[] = {
    M(StringMember, "FromArtToolName", nullptr, 0),
    M(Int32Member, "ArtToolMajorRevision", nullptr, 0),
    M(Int32Member, "ArtToolMinorRevision", nullptr, 0),
    M(Real32Member, "UnitsPerMeter", nullptr, 0),
    M(Real32Member, "Origin", nullptr, 3),
    M(Real32Member, "RightVector", nullptr, 3),
    M(Real32Member, "UpVector", nullptr, 3),
    M(Real32Member, "BackVector", nullptr, 3),
    M(VariantReferenceMember, "ExtendedData", nullptr, 0),
    END};

// ExtendedData, here and in the other tables, is a variant reference that names no table: the type
// of the object it reaches is held in the data beside the object.
const DataTypeDefinition ExporterInfoType[] = {
    M(StringMember, "ExporterName", nullptr, 0),
    M(Int32Member, "ExporterMajorRevision", nullptr, 0),
    M(Int32Member, "ExporterMinorRevision", nullptr, 0),
    M(Int32Member, "ExporterCustomization", nullptr, 0),
    M(Int32Member, "ExporterBuildNumber", nullptr, 0),
    M(VariantReferenceMember, "ExtendedData", nullptr, 0),
    END};

// Layout is embedded whole, adding PixelLayoutType's 36 bytes inside the texture. Images, by
// contrast, is a count and a pointer to TextureImageType elements.
const DataTypeDefinition TextureType[] = {
    M(StringMember, "FromFileName", nullptr, 0),
    M(Int32Member, "TextureType", nullptr, 0),
    M(Int32Member, "Width", nullptr, 0),
    M(Int32Member, "Height", nullptr, 0),
    M(Int32Member, "Encoding", nullptr, 0),
    M(Int32Member, "SubFormat", nullptr, 0),
    M(InlineMember, "Layout", PixelLayoutType, 0),
    M(ReferenceToArrayMember, "Images", TextureImageType, 0),
    M(VariantReferenceMember, "ExtendedData", nullptr, 0),
    END};

// ShiftForComponent and BitsForComponent each have width 4, so each holds four values.
const DataTypeDefinition PixelLayoutType[] = {
    M(Int32Member, "BytesPerPixel", nullptr, 0),
    M(Int32Member, "ShiftForComponent", nullptr, 4),
    M(Int32Member, "BitsForComponent", nullptr, 4),
    END};

// A texture image is only its list of mip levels. Each level below has a Stride and its
// PixelBytes, an array of UInt8Type elements.
const DataTypeDefinition TextureImageType[] = {
    M(ReferenceToArrayMember, "MIPLevels", TextureMIPLevelType, 0), END};

const DataTypeDefinition TextureMIPLevelType[] = {
    M(Int32Member, "Stride", nullptr, 0),
    M(ReferenceToArrayMember, "PixelBytes", UInt8Type, 0),
    END};

// Maps leads to MaterialMapType entries, and each entry's Map leads back to a MaterialType.
// Anything that follows references through these tables therefore meets this cycle.
const DataTypeDefinition MaterialType[] = {
    M(StringMember, "Name", nullptr, 0),
    M(ReferenceToArrayMember, "Maps", MaterialMapType, 0),
    M(ReferenceMember, "Texture", TextureType, 0),
    M(VariantReferenceMember, "ExtendedData", nullptr, 0),
    END};

const DataTypeDefinition MaterialMapType[] = {
    M(StringMember, "Usage", nullptr, 0),
    M(ReferenceMember, "Map", MaterialType, 0),
    END};

// Bones are stored in place in one array, unlike FileInfoType's Skeletons, which is an array of
// pointers.
const DataTypeDefinition SkeletonType[] = {
    M(StringMember, "Name", nullptr, 0),
    M(ReferenceToArrayMember, "Bones", BoneType, 0),
    M(Int32Member, "LODType", nullptr, 0),
    END};

// Transform uses the TransformMember kind (68 bytes as Gr2Transform), and InverseWorldTransform is
// 16 floats, 64 bytes.
const DataTypeDefinition BoneType[] = {
    M(StringMember, "Name", nullptr, 0),
    M(Int32Member, "ParentIndex", nullptr, 0),
    M(TransformMember, "Transform", nullptr, 0),
    M(Real32Member, "InverseWorldTransform", nullptr, 16),
    M(Real32Member, "LODError", nullptr, 0),
    M(VariantReferenceMember, "ExtendedData", nullptr, 0),
    END};

// Vertices names no table; each vertex array's element layout comes with the data through the Type
// field of Gr2VariantArray. VertexComponentNames holds strings, stored as unaligned pointers.
const DataTypeDefinition VertexDataType[] = {
    M(ReferenceToVariantArrayMember, "Vertices", nullptr, 0),
    M(ReferenceToArrayMember, "VertexComponentNames", StringType, 0),
    M(ReferenceToArrayMember, "VertexAnnotationSets", VertexAnnotationSetType, 0),
    END};

// Annotations form a variant array like Vertices, typed by the data, while the indices are plain
// Int32 elements.
const DataTypeDefinition VertexAnnotationSetType[] = {
    M(StringMember, "Name", nullptr, 0),
    M(ReferenceToVariantArrayMember, "VertexAnnotations", nullptr, 0),
    M(Int32Member, "IndicesMapFromVertexToAnnotation", nullptr, 0),
    M(ReferenceToArrayMember, "VertexAnnotationIndices", Int32Type, 0),
    END};

// Nine arrays, each a 12-byte count and pointer in Gr2TriTopology. Indices takes Int32Type
// elements and Indices16 takes Int16Type elements; every other map takes Int32Type.
const DataTypeDefinition TriTopologyType[] = {
    M(ReferenceToArrayMember, "Groups", TriMaterialGroupType, 0),
    M(ReferenceToArrayMember, "Indices", Int32Type, 0),
    M(ReferenceToArrayMember, "Indices16", Int16Type, 0),
    M(ReferenceToArrayMember, "VertexToVertexMap", Int32Type, 0),
    M(ReferenceToArrayMember, "VertexToTriangleMap", Int32Type, 0),
    M(ReferenceToArrayMember, "SideToNeighborMap", Int32Type, 0),
    M(ReferenceToArrayMember, "BonesForTriangle", Int32Type, 0),
    M(ReferenceToArrayMember, "TriangleToBoneIndices", Int32Type, 0),
    M(ReferenceToArrayMember, "TriAnnotationSets", TriAnnotationSetType, 0),
    END};

// Three Int32 values, 12 bytes per group, stored in place in the Groups array.
const DataTypeDefinition TriMaterialGroupType[] = {
    M(Int32Member, "MaterialIndex", nullptr, 0),
    M(Int32Member, "TriFirst", nullptr, 0),
    M(Int32Member, "TriCount", nullptr, 0),
    END};

const DataTypeDefinition TriAnnotationSetType[] = {
    M(StringMember, "Name", nullptr, 0),
    M(ReferenceToVariantArrayMember, "TriAnnotations", nullptr, 0),
    M(Int32Member, "IndicesMapFromTriToAnnotation", nullptr, 0),
    M(ReferenceToArrayMember, "TriAnnotationIndices", Int32Type, 0),
    END};

// PrimaryVertexData and PrimaryTopology are single references to the same kinds of object that
// FileInfoType lists through VertexDatas and TriTopologies.
const DataTypeDefinition MeshType[] = {
    M(StringMember, "Name", nullptr, 0),
    M(ReferenceMember, "PrimaryVertexData", VertexDataType, 0),
    M(ReferenceToArrayMember, "MorphTargets", MorphTargetType, 0),
    M(ReferenceMember, "PrimaryTopology", TriTopologyType, 0),
    M(ReferenceToArrayMember, "MaterialBindings", MaterialBindingType, 0),
    M(ReferenceToArrayMember, "BoneBindings", BoneBindingType, 0),
    M(VariantReferenceMember, "ExtendedData", nullptr, 0),
    END};

// Pairs a name with a reference to a whole VertexDataType object.
const DataTypeDefinition MorphTargetType[] = {
    M(StringMember, "ScalarName", nullptr, 0),
    M(ReferenceMember, "VertexData", VertexDataType, 0),
    END};

// A table around a single reference, so an array of bindings such as MaterialBindings holds the
// material pointers in place, 8 bytes each.
const DataTypeDefinition MaterialBindingType[] = {M(ReferenceMember, "Material", MaterialType, 0), END};

// OBBMin and OBBMax are three floats each; TriangleIndices takes Int32 elements.
const DataTypeDefinition BoneBindingType[] = {
    M(StringMember, "BoneName", nullptr, 0),
    M(Real32Member, "OBBMin", nullptr, 3),
    M(Real32Member, "OBBMax", nullptr, 3),
    M(ReferenceToArrayMember, "TriangleIndices", Int32Type, 0),
    END};

// Skeleton is one reference and InitialPlacement an embedded Transform. MeshBindings is an array
// of one-reference entries, each leading to a mesh.
const DataTypeDefinition ModelType[] = {
    M(StringMember, "Name", nullptr, 0),
    M(ReferenceMember, "Skeleton", SkeletonType, 0),
    M(TransformMember, "InitialPlacement", nullptr, 0),
    M(ReferenceToArrayMember, "MeshBindings", ModelMeshBindingType, 0),
    END};

const DataTypeDefinition ModelMeshBindingType[] = {M(ReferenceMember, "Mesh", MeshType, 0), END};

// The order must match Gr2TrackGroup. It runs: Name; three arrays of tracks and one of Real32
// values; an embedded Transform; flags; three floats; two references; then ExtendedData last.
const DataTypeDefinition TrackGroupType[] = {
    M(StringMember, "Name", nullptr, 0),
    M(ReferenceToArrayMember, "VectorTracks", VectorTrackType, 0),
    M(ReferenceToArrayMember, "TransformTracks", TransformTrackType, 0),
    M(ReferenceToArrayMember, "TransformLODErrors", Real32Type, 0),
    M(ReferenceToArrayMember, "TextTracks", TextTrackType, 0),
    M(TransformMember, "InitialPlacement", nullptr, 0),
    M(Int32Member, "AccumulationFlags", nullptr, 0),
    M(Real32Member, "LoopTranslation", nullptr, 3),
    M(ReferenceMember, "PeriodicLoop", PeriodicLoopType, 0),
    M(ReferenceMember, "RootMotion", TransformTrackType, 0),
    M(VariantReferenceMember, "ExtendedData", nullptr, 0),
    END};

// ValueCurve is embedded through Curve2Type, which holds only a variant reference, so the curve's
// format table comes with the data.
const DataTypeDefinition VectorTrackType[] = {
    M(StringMember, "Name", nullptr, 0),
    M(UInt32Member, "TrackKey", nullptr, 0),
    M(Int32Member, "Dimension", nullptr, 0),
    M(InlineMember, "ValueCurve", Curve2Type, 0),
    END};

// Three embedded Curve2Type members, each a variant reference typed by the data.
const DataTypeDefinition TransformTrackType[] = {
    M(StringMember, "Name", nullptr, 0),
    M(Int32Member, "Flags", nullptr, 0),
    M(InlineMember, "OrientationCurve", Curve2Type, 0),
    M(InlineMember, "PositionCurve", Curve2Type, 0),
    M(InlineMember, "ScaleShearCurve", Curve2Type, 0),
    END};

// Entries are TimeStamp and Text pairs stored in place in one array.
const DataTypeDefinition TextTrackType[] = {
    M(StringMember, "Name", nullptr, 0),
    M(ReferenceToArrayMember, "Entries", TextTrackEntryType, 0),
    END};

const DataTypeDefinition TextTrackEntryType[] = {
    M(Real32Member, "TimeStamp", nullptr, 0),
    M(StringMember, "Text", nullptr, 0),
    END};

// Radius, dAngle and dZ, then three 3-float vectors: 3 × 4 + 3 × 12 = 48 bytes.
const DataTypeDefinition PeriodicLoopType[] = {
    M(Real32Member, "Radius", nullptr, 0),
    M(Real32Member, "dAngle", nullptr, 0),
    M(Real32Member, "dZ", nullptr, 0),
    M(Real32Member, "BasisX", nullptr, 3),
    M(Real32Member, "BasisY", nullptr, 3),
    M(Real32Member, "Axis", nullptr, 3),
    END};

// TrackGroups is an array of references to TrackGroupType, the same kind FileInfoType's
// TrackGroups points to.
const DataTypeDefinition AnimationType[] = {
    M(StringMember, "Name", nullptr, 0),
    M(Real32Member, "Duration", nullptr, 0),
    M(Real32Member, "TimeStep", nullptr, 0),
    M(Real32Member, "Oversampling", nullptr, 0),
    M(ArrayOfReferencesMember, "TrackGroups", TrackGroupType, 0),
    END};

// The variant reference is the only member, so every format-specific detail of a curve lives in
// whatever table the data names.
const DataTypeDefinition Curve2Type[] = {M(VariantReferenceMember, "CurveData", nullptr, 0), END};

// Strings takes StringType elements, and DatabaseCRC is one UInt32.
const DataTypeDefinition StringDatabaseType[] = {
    M(ReferenceToArrayMember, "Strings", StringType, 0),
    M(UInt32Member, "DatabaseCRC", nullptr, 0),
    M(VariantReferenceMember, "ExtendedData", nullptr, 0),
    END};

// Both members have width 256: 256 floats, then 256 UInt32 values, 1024 bytes each and 2048 in
// all.
const DataTypeDefinition VertexWeightArraysType[] = {
    M(Real32Member, "BoneWeights", nullptr, 256),
    M(UInt32Member, "BoneIndices", nullptr, 256),
    END};

// Degree is a 4-byte Int32 here, while CurveDataHeaderType keeps Degree in one UInt8. Knots and
// Controls are the same Real32 arrays as in CurveDataDaK32fC32fType.
const DataTypeDefinition OldCurveType[] = {
    M(Int32Member, "Degree", nullptr, 0),
    M(ReferenceToArrayMember, "Knots", Real32Type, 0),
    M(ReferenceToArrayMember, "Controls", Real32Type, 0),
    END};

// Two UInt8 values, 2 bytes, embedded at the start of every CurveData table through HEADER; the
// Format and Degree of Gr2CurveDataDaK32fC32f come from here.
const DataTypeDefinition CurveDataHeaderType[] = {
    M(UInt8Member, "Format", nullptr, 0),
    M(UInt8Member, "Degree", nullptr, 0),
    END};

// The member name is built by stringizing and literal concatenation, so HEADER(DaIdentity) names
// its member "CurveDataHeader_DaIdentity".
#define HEADER(name) M(InlineMember, "CurveDataHeader_" #name, CurveDataHeaderType, 0)

// After the 2-byte header, every format has a 16-bit member (Dimension, Padding,
// OneOverKnotScaleTrunc or ScaleOffsetTableEntries), so the members that follow start at offset 4.
const DataTypeDefinition CurveDataDaKeyframes32fType[] = {
    HEADER(DaKeyframes32f), M(Int16Member, "Dimension", nullptr, 0),
    M(ReferenceToArrayMember, "Controls", Real32Type, 0), END};
// The layout is 2 + 2 + 12 + 12 = 28 bytes, the size asserted for Gr2CurveDataDaK32fC32f.
const DataTypeDefinition CurveDataDaK32fC32fType[] = {
    HEADER(DaK32fC32f), M(Int16Member, "Padding", nullptr, 0),
    M(ReferenceToArrayMember, "Knots", Real32Type, 0), M(ReferenceToArrayMember, "Controls", Real32Type, 0), END};
// Only the header and Dimension, 4 bytes, with no array.
const DataTypeDefinition CurveDataDaIdentityType[] = {
    HEADER(DaIdentity), M(Int16Member, "Dimension", nullptr, 0), END};
const DataTypeDefinition CurveDataDaConstant32fType[] = {
    HEADER(DaConstant32f), M(Int16Member, "Padding", nullptr, 0),
    M(ReferenceToArrayMember, "Controls", Real32Type, 0), END};
// Controls are held in place: 4 + 3 × 4 = 16 bytes here, and 4 + 4 × 4 = 20 bytes for
// D4Constant32f.
const DataTypeDefinition CurveDataD3Constant32fType[] = {
    HEADER(D3Constant32f), M(Int16Member, "Padding", nullptr, 0), M(Real32Member, "Controls", nullptr, 3), END};
const DataTypeDefinition CurveDataD4Constant32fType[] = {
    HEADER(D4Constant32f), M(Int16Member, "Padding", nullptr, 0), M(Real32Member, "Controls", nullptr, 4), END};

// Token pasting builds the table's name from the format name, so SCALE_OFFSET_CURVE(DaK8uC8u,
// UInt8Type) defines CurveDataDaK8uC8uType; knots picks the element table of KnotsControls.
#define SCALE_OFFSET_CURVE(name, knots)                                                          \
    const DataTypeDefinition CurveData##name##Type[] = {                                         \
        HEADER(name), M(UInt16Member, "OneOverKnotScaleTrunc", nullptr, 0),                     \
        M(ReferenceToArrayMember, "ControlScaleOffsets", Real32Type, 0),                         \
        M(ReferenceToArrayMember, "KnotsControls", knots, 0), END};
// Each use from here on expands into one table. In place, the scale-offset form is 4 + 12 + 12 =
// 28 bytes, QUATERNION_CURVE's is 4 + 4 + 12 = 20, THREE_SCALE_CURVE's is 4 + 12 + 12 + 12 = 40,
// and ONE_SCALE_CURVE's is 4 + 4 + 4 + 12 = 24. THREE_SCALE_CURVE also takes the name of its
// 16-bit member: "Padding" for D3I1K32fC32f, "OneOverKnotScaleTrunc" for the rest.
SCALE_OFFSET_CURVE(DaK16uC16u, UInt16Type)
SCALE_OFFSET_CURVE(DaK8uC8u, UInt8Type)

#define QUATERNION_CURVE(name, knots)                                                            \
    const DataTypeDefinition CurveData##name##Type[] = {                                         \
        HEADER(name), M(UInt16Member, "ScaleOffsetTableEntries", nullptr, 0),                   \
        M(Real32Member, "OneOverKnotScale", nullptr, 0),                                         \
        M(ReferenceToArrayMember, "KnotsControls", knots, 0), END};
QUATERNION_CURVE(D4nK16uC15u, UInt16Type)
QUATERNION_CURVE(D4nK8uC7u, UInt8Type)

#define THREE_SCALE_CURVE(name, first, knots)                                                    \
    const DataTypeDefinition CurveData##name##Type[] = {                                         \
        HEADER(name), M(UInt16Member, first, nullptr, 0),                                        \
        M(Real32Member, "ControlScales", nullptr, 3), M(Real32Member, "ControlOffsets", nullptr, 3), \
        M(ReferenceToArrayMember, "KnotsControls", knots, 0), END};
THREE_SCALE_CURVE(D3K16uC16u, "OneOverKnotScaleTrunc", UInt16Type)
THREE_SCALE_CURVE(D3K8uC8u, "OneOverKnotScaleTrunc", UInt8Type)
THREE_SCALE_CURVE(D9I3K16uC16u, "OneOverKnotScaleTrunc", UInt16Type)
THREE_SCALE_CURVE(D9I3K8uC8u, "OneOverKnotScaleTrunc", UInt8Type)
THREE_SCALE_CURVE(D3I1K32fC32f, "Padding", Real32Type)
THREE_SCALE_CURVE(D3I1K16uC16u, "OneOverKnotScaleTrunc", UInt16Type)
THREE_SCALE_CURVE(D3I1K8uC8u, "OneOverKnotScaleTrunc", UInt8Type)

#define ONE_SCALE_CURVE(name, knots)                                                             \
    const DataTypeDefinition CurveData##name##Type[] = {                                         \
        HEADER(name), M(UInt16Member, "OneOverKnotScaleTrunc", nullptr, 0),                     \
        M(Real32Member, "ControlScale", nullptr, 0), M(Real32Member, "ControlOffset", nullptr, 0), \
        M(ReferenceToArrayMember, "KnotsControls", knots, 0), END};
ONE_SCALE_CURVE(D9I1K16uC16u, UInt16Type)
ONE_SCALE_CURVE(D9I1K8uC8u, UInt8Type)

const DataTypeDefinition* const CurveDataTypes[CURVE_FORMAT_COUNT] = {
    CurveDataDaKeyframes32fType, CurveDataDaK32fC32fType,   CurveDataDaIdentityType,
    CurveDataDaConstant32fType,  CurveDataD3Constant32fType, CurveDataD4Constant32fType,
    CurveDataDaK16uC16uType,     CurveDataDaK8uC8uType,      CurveDataD4nK16uC15uType,
    CurveDataD4nK8uC7uType,      CurveDataD3K16uC16uType,    CurveDataD3K8uC8uType,
    CurveDataD9I1K16uC16uType,   CurveDataD9I3K16uC16uType,  CurveDataD9I1K8uC8uType,
    CurveDataD9I3K8uC8uType,     CurveDataD3I1K32fC32fType,  CurveDataD3I1K16uC16uType,
    CurveDataD3I1K8uC8uType,
};

// Shares its order with CurveDataTypes above, so entry i of each names and describes the same
// format; for example, entry 1 is "DaK32fC32f" and CurveDataDaK32fC32fType. Each array lists 19
// entries. If CURVE_FORMAT_COUNT is larger, the extra entries are null; if it is smaller, the file
// does not compile. A new format therefore goes into both arrays at the same index.
const char* const CurveFormatNames[CURVE_FORMAT_COUNT] = {
    "DaKeyframes32f", "DaK32fC32f",   "DaIdentity",   "DaConstant32f", "D3Constant32f",
    "D4Constant32f",  "DaK16uC16u",   "DaK8uC8u",     "D4nK16uC15u",   "D4nK8uC7u",
    "D3K16uC16u",     "D3K8uC8u",     "D9I1K16uC16u", "D9I3K16uC16u",  "D9I1K8uC8u",
    "D9I3K8uC8u",     "D3I1K32fC32f", "D3I1K16uC16u", "D3I1K8uC8u",
};

// The vertex layouts: the letters name the members in order and the digits their widths.
const DataTypeDefinition P3VertexType[] = {M(Real32Member, "Position", nullptr, 3), END};
// Position, then TextureCoordinates0: 3 + 2 floats, 20 bytes per vertex.
const DataTypeDefinition PT32VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), END};
const DataTypeDefinition PN33VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(Real32Member, "Normal", nullptr, 3), END};
// Nine floats, 36 bytes per vertex.
const DataTypeDefinition PNG333VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), END};
// 3 + 3 + 3 + 2 = 11 floats, 44 bytes per vertex.
const DataTypeDefinition PNGT3332VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), END};
// Holds the same members as PNGT3332, but with the texture coordinates before the tangent. The two
// layouts are therefore not interchangeable, even though both are 44 bytes.
const DataTypeDefinition PNTG3323VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), M(Real32Member, "Tangent", nullptr, 3), END};
const DataTypeDefinition PNGB3333VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "Binormal", nullptr, 3), END};
// X names TangentBinormalCross, giving five 3-float members, 60 bytes.
const DataTypeDefinition PNGBX33333VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "Binormal", nullptr, 3), M(Real32Member, "TangentBinormalCross", nullptr, 3), END};
const DataTypeDefinition PNT332VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), END};
const DataTypeDefinition PNGBT33332VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "Binormal", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), END};
// Differs from PNT332 only in the width of TextureCoordinates0: 3 floats instead of 2, so 36 bytes
// instead of 32.
const DataTypeDefinition PNT333VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 3), END};
const DataTypeDefinition PNGBT33333VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "Binormal", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 3), END};
// In this layout and the five after it, the W member is BoneIndices, one UInt32 of width 1, with
// no BoneWeights: 12 + 4 + 12 = 28 bytes here.
const DataTypeDefinition PWN313VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(UInt32Member, "BoneIndices", nullptr, 1), M(Real32Member, "Normal", nullptr, 3), END};
const DataTypeDefinition PWNG3133VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(UInt32Member, "BoneIndices", nullptr, 1), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), END};
const DataTypeDefinition PWNGT31332VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(UInt32Member, "BoneIndices", nullptr, 1), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 3), END};
const DataTypeDefinition PWNGB31333VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(UInt32Member, "BoneIndices", nullptr, 1), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "Binormal", nullptr, 3), END};
const DataTypeDefinition PWNT3132VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(UInt32Member, "BoneIndices", nullptr, 1), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), END};
const DataTypeDefinition PWNGBT313332VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(UInt32Member, "BoneIndices", nullptr, 1), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "Binormal", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), END};
// From here on, W stands for two members, BoneWeights of kind NormalUInt8Member followed by
// BoneIndices of kind UInt8Member, both with the W digit as width: 2 in this group.
const DataTypeDefinition PWN323VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 2), M(UInt8Member, "BoneIndices", nullptr, 2), M(Real32Member, "Normal", nullptr, 3), END};
const DataTypeDefinition PWNG3233VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 2), M(UInt8Member, "BoneIndices", nullptr, 2), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), END};
const DataTypeDefinition PWNGT32332VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 2), M(UInt8Member, "BoneIndices", nullptr, 2), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), END};
const DataTypeDefinition PWNGB32333VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 2), M(UInt8Member, "BoneIndices", nullptr, 2), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "Binormal", nullptr, 3), END};
const DataTypeDefinition PWNT3232VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 2), M(UInt8Member, "BoneIndices", nullptr, 2), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), END};
const DataTypeDefinition PWNGBT323332VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 2), M(UInt8Member, "BoneIndices", nullptr, 2), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "Binormal", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), END};
// From here on, both bone members have width 4.
const DataTypeDefinition PWN343VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 4), M(UInt8Member, "BoneIndices", nullptr, 4), M(Real32Member, "Normal", nullptr, 3), END};
// No normal: only Position and the two width-4 bone members.
const DataTypeDefinition PW34VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 4), M(UInt8Member, "BoneIndices", nullptr, 4), END};
const DataTypeDefinition PWNG3433VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 4), M(UInt8Member, "BoneIndices", nullptr, 4), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), END};
const DataTypeDefinition PWNGT34332VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 4), M(UInt8Member, "BoneIndices", nullptr, 4), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), END};
const DataTypeDefinition PWNGB34333VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 4), M(UInt8Member, "BoneIndices", nullptr, 4), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "Binormal", nullptr, 3), END};
const DataTypeDefinition PWNT3432VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 4), M(UInt8Member, "BoneIndices", nullptr, 4), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), END};
const DataTypeDefinition PWNGBT343332VertexType[] = {M(Real32Member, "Position", nullptr, 3), M(NormalUInt8Member, "BoneWeights", nullptr, 4), M(UInt8Member, "BoneIndices", nullptr, 4), M(Real32Member, "Normal", nullptr, 3), M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "Binormal", nullptr, 3), M(Real32Member, "TextureCoordinates0", nullptr, 2), END};
// Carries no Position: Tangent, Binormal and TangentBinormalCross, nine floats, 36 bytes.
const DataTypeDefinition GBX333VertexType[] = {M(Real32Member, "Tangent", nullptr, 3), M(Real32Member, "Binormal", nullptr, 3), M(Real32Member, "TangentBinormalCross", nullptr, 3), END};

// Each entry pairs a name spelled like the table's identifier with the table itself. The closing
// pair of nulls marks the end, since the list stores no length, so a new layout goes before it.
const NamedType VertexTypes[] = {
    {"P3VertexType", P3VertexType},
    {"PT32VertexType", PT32VertexType},
    {"PN33VertexType", PN33VertexType},
    {"PNG333VertexType", PNG333VertexType},
    {"PNGT3332VertexType", PNGT3332VertexType},
    {"PNTG3323VertexType", PNTG3323VertexType},
    {"PNGB3333VertexType", PNGB3333VertexType},
    {"PNGBX33333VertexType", PNGBX33333VertexType},
    {"PNT332VertexType", PNT332VertexType},
    {"PNGBT33332VertexType", PNGBT33332VertexType},
    {"PNT333VertexType", PNT333VertexType},
    {"PNGBT33333VertexType", PNGBT33333VertexType},
    {"PWN313VertexType", PWN313VertexType},
    {"PWNG3133VertexType", PWNG3133VertexType},
    {"PWNGT31332VertexType", PWNGT31332VertexType},
    {"PWNGB31333VertexType", PWNGB31333VertexType},
    {"PWNT3132VertexType", PWNT3132VertexType},
    {"PWNGBT313332VertexType", PWNGBT313332VertexType},
    {"PWN323VertexType", PWN323VertexType},
    {"PWNG3233VertexType", PWNG3233VertexType},
    {"PWNGT32332VertexType", PWNGT32332VertexType},
    {"PWNGB32333VertexType", PWNGB32333VertexType},
    {"PWNT3232VertexType", PWNT3232VertexType},
    {"PWNGBT323332VertexType", PWNGBT323332VertexType},
    {"PWN343VertexType", PWN343VertexType},
    {"PW34VertexType", PW34VertexType},
    {"PWNG3433VertexType", PWNG3433VertexType},
    {"PWNGT34332VertexType", PWNGT34332VertexType},
    {"PWNGB34333VertexType", PWNGB34333VertexType},
    {"PWNT3432VertexType", PWNT3432VertexType},
    {"PWNGBT343332VertexType", PWNGBT343332VertexType},
    {"GBX333VertexType", GBX333VertexType},
    {nullptr, nullptr},
};

}  // namespace Gr2TypeTree
