#pragma once
#include "Library/Gr2Reader/DataTypeDefinition.h"

// The run-time type tree: the types a loaded file's root and everything below it are read as.
// FileInfoType is the root's type (the file's type tag 0x80000024 stands for it); the layouts
// of Gr2Structures.h are these types with this host's pointers.
namespace Gr2TypeTree {

// One-member basic types, named after their member.
extern const DataTypeDefinition EmptyType[];
extern const DataTypeDefinition StringType[];
extern const DataTypeDefinition Int16Type[];
extern const DataTypeDefinition Int32Type[];
extern const DataTypeDefinition UInt8Type[];
extern const DataTypeDefinition UInt16Type[];
extern const DataTypeDefinition UInt32Type[];
extern const DataTypeDefinition Real32Type[];
extern const DataTypeDefinition TripleType[];
extern const DataTypeDefinition QuadType[];
extern const DataTypeDefinition TransformType[];

extern const DataTypeDefinition FileInfoType[];
extern const DataTypeDefinition ArtToolInfoType[];
extern const DataTypeDefinition ExporterInfoType[];
extern const DataTypeDefinition TextureType[];
extern const DataTypeDefinition PixelLayoutType[];
extern const DataTypeDefinition TextureImageType[];
extern const DataTypeDefinition TextureMIPLevelType[];
extern const DataTypeDefinition MaterialType[];
extern const DataTypeDefinition MaterialMapType[];
extern const DataTypeDefinition SkeletonType[];
extern const DataTypeDefinition BoneType[];
extern const DataTypeDefinition VertexDataType[];
extern const DataTypeDefinition VertexAnnotationSetType[];
extern const DataTypeDefinition TriTopologyType[];
extern const DataTypeDefinition TriMaterialGroupType[];
extern const DataTypeDefinition TriAnnotationSetType[];
extern const DataTypeDefinition MeshType[];
extern const DataTypeDefinition MorphTargetType[];
extern const DataTypeDefinition MaterialBindingType[];
extern const DataTypeDefinition BoneBindingType[];
extern const DataTypeDefinition ModelType[];
extern const DataTypeDefinition ModelMeshBindingType[];
extern const DataTypeDefinition TrackGroupType[];
extern const DataTypeDefinition VectorTrackType[];
extern const DataTypeDefinition TransformTrackType[];
extern const DataTypeDefinition TextTrackType[];
extern const DataTypeDefinition TextTrackEntryType[];
extern const DataTypeDefinition PeriodicLoopType[];
extern const DataTypeDefinition AnimationType[];
extern const DataTypeDefinition Curve2Type[];
extern const DataTypeDefinition StringDatabaseType[];
extern const DataTypeDefinition VertexWeightArraysType[];

// The curve form of older files, converted into DaK32fC32f curves.
extern const DataTypeDefinition OldCurveType[];

// The header every curve data object begins with: Format and Degree.
extern const DataTypeDefinition CurveDataHeaderType[];
// The curve data types, one per encoding, in the order of their Format values.
constexpr int CURVE_FORMAT_COUNT = 19;
extern const DataTypeDefinition* const CurveDataTypes[CURVE_FORMAT_COUNT];
extern const char* const CurveFormatNames[CURVE_FORMAT_COUNT];

// The predefined vertex layouts, with their names ("P3VertexType", ...); null-terminated.
struct NamedType {
    const char* name;
    const DataTypeDefinition* type;
};
extern const NamedType VertexTypes[];
extern const DataTypeDefinition P3VertexType[];
extern const DataTypeDefinition PN33VertexType[];
extern const DataTypeDefinition PNT332VertexType[];
extern const DataTypeDefinition PWNT3432VertexType[];

}  // namespace Gr2TypeTree
