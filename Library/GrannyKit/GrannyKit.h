#pragma once
// The kit's entry points, under the names the engine calls. Each is a thin function over the
// kit's classes, so that the engine's code reads as a sequence of kit calls and the classes stay
// free to change. Handles are the classes themselves; a null handle is ignored by every setter
// and gives a neutral answer (0, false, null) from every getter, as the engine calls some of
// these on objects that failed to load.
#include "Library/Gr2Reader/Gr2Structures.h"
#include "Library/Gr2Reader/Gr2TypeTree.h"
#include "Library/Gr2Reader/TreeConverter.h"
#include "Library/GrannyKit/ControlBuilder.h"
#include "Library/GrannyKit/GrannyFileReader.h"
#include "Library/GrannyKit/KitLog.h"
#include "Library/GrannyKit/KitMemory.h"
#include "Library/Math/Matrix4.h"

class Control;
class Gr2File;
class Gr2FileReader;
class LocalPose;
class MeshBinding;
class MeshDeformer;
class ModelInstance;
class TrackMask;
class WorldPose;
struct KitTransform;

// Accumulation modes of a track group (root motion).
constexpr int GrannyNoAccumulation = 0;
constexpr int GrannyConstantExtractionAccumulation = 1;
constexpr int GrannyVariableDeltaAccumulation = 2;

// Deformation kinds the engine picks by its render layout; the deformer itself skins every
// member the output layout holds by name, so the kind only records the caller's intent.
constexpr int GrannyDeformPosition = 1;
constexpr int GrannyDeformPositionNormal = 2;
constexpr int GrannyDeformPositionNormalTangent = 3;
constexpr int GrannyDeformPositionNormalTangentBinormal = 4;

// Every allocation and release of the kit goes through these from now on; blocks made before go
// back to the allocator that made them. Null callbacks restore the kit's default pair.
void GrannySetAllocator(KitMemory::AllocateCallback allocate, KitMemory::FreeCallback free);

// Kit messages go to `callback` (a null function drops them); the texts name a message's type
// and origin, for every value.
using GrannyLogCallback = KitLog::Callback;
void GrannySetLogCallback(const GrannyLogCallback* callback);
const char* GrannyGetLogMessageTypeString(int type);
const char* GrannyGetLogMessageOriginString(int origin);

// Every file the kit opens by name is opened through this callback (null: nothing opens).
void GrannySetDefaultFileReaderOpenCallback(GrannyOpenFileReaderCallback open);
// Fills the record's four fields.
void GrannyInitializeFileReader(const char* sourceFileName, int sourceLineNumber,
                                GrannyCloseFileReaderCallback close, GrannyReadAtMostCallback read,
                                GrannyFileReader* reader);
// Opens through the default open callback; null (with a message) when nothing opens it.
GrannyFileReader* GrannyOpenFileReader(const char* sourceFileName, int sourceLineNumber, const char* filename);
// Closes through the record's own close callback; null is ignored.
void GrannyCloseFileReader(GrannyFileReader* reader);

// Files, through the model-file reader: a loaded file (owned by the caller, released with
// GrannyFreeFile) or null when the reader rejects it; its root object or null. A kit reader is
// read to its end first (the reader checks every stored offset against the whole length).
Gr2File* GrannyReadEntireFileFromReader(Gr2FileReader& reader);
Gr2File* GrannyReadEntireFileFromReader(GrannyFileReader* reader);
// Opens the named file through the default open callback, reads it and closes it.
Gr2File* GrannyReadEntireFile(const char* filename);

// The root's type of a model file: what a pre-rebased image holds at its first byte.
inline const DataTypeDefinition* const GrannyFileInfoType = Gr2TypeTree::FileInfoType;
// Turns a pre-rebased memory image (KitRebase gives its layout) into the tree of `type` in place:
// every stored offset from `base`, texts included, becomes a pointer, and the tree is then
// checked as a read file is. The image's length bounds every offset. False, with a message,
// when an offset leaves the image or the tree is unsound; the image must then be discarded.
// Texts are always stored as offsets in these images, so `rebaseStrings` false is refused.
bool GrannyRebasePointers(const DataTypeDefinition* type, void* image, std::size_t imageSize, const void* base,
                          bool rebaseStrings);
Gr2FileInfo* GrannyGetFileInfo(Gr2File* file);
void GrannyFreeFile(Gr2File* file);

// Model instances.
ModelInstance* GrannyInstantiateModel(const Gr2Model* model);
void GrannyFreeModelInstance(ModelInstance* instance);
const Gr2Model* GrannyGetSourceModel(const ModelInstance* instance);
void GrannySetModelClock(ModelInstance* instance, float seconds);
// The root motion of the instance's accumulating controls over the last `seconds`, applied to
// `in`; `inverse` undoes it instead.
void GrannyUpdateModelMatrix(const ModelInstance* instance, float seconds, const Matrix4& in, Matrix4& out,
                             bool inverse);
// Shifts every control's and every instance's clock by `offset` seconds together.
void GrannyRecenterAllControlClocks(float offset);

// Controls.
bool GrannyFindTrackGroupForModel(const Gr2Animation* animation, const char* modelName, int& trackGroupIndex);
ControlBuilder* GrannyBeginControlledAnimation(float startTime, const Gr2Animation* animation);
void GrannySetTrackGroupTarget(ControlBuilder* builder, int trackGroupIndex, ModelInstance* instance);
void GrannySetTrackGroupAccumulation(ControlBuilder* builder, int trackGroupIndex, int mode);
void GrannySetTrackGroupTrackMask(ControlBuilder* builder, int trackGroupIndex, const TrackMask* mask);
// Frees the builder; null when it had no target or no track group.
Control* GrannyEndControlledAnimation(ControlBuilder* builder);
void GrannyFreeControl(Control* control);
void GrannySetControlActive(Control* control, bool active);
bool GrannyControlIsActive(const Control* control);
void GrannySetControlWeight(Control* control, float weight);
float GrannyGetControlWeight(const Control* control);
void GrannySetControlSpeed(Control* control, float speed);
void GrannySetControlLoopCount(Control* control, int count);
int GrannyGetControlLoopCount(const Control* control);
void GrannySetControlLoopIndex(Control* control, int index);
void GrannySetControlRawLocalClock(Control* control, float clock);
float GrannyGetControlRawLocalClock(const Control* control);
float GrannyGetControlLocalDuration(const Control* control);
float GrannyGetControlDurationLeft(const Control* control);
void GrannySetControlEaseInCurve(Control* control, float startClock, float endClock, float startWeight,
                                 float startTangent, float endTangent, float endWeight);
void GrannySetControlEaseOutCurve(Control* control, float startClock, float endClock, float startWeight,
                                  float startTangent, float endTangent, float endWeight);
void GrannySetControlEaseIn(Control* control, bool on);
void GrannySetControlEaseOut(Control* control, bool on);

// Poses. Sampling and world building cover the whole pose: the engine always asks for every
// bone from 0, and a partial pose would leave bones of an earlier frame behind.
LocalPose* GrannyNewLocalPose(int boneCount);
void GrannyFreeLocalPose(LocalPose* pose);
KitTransform* GrannyGetLocalPoseTransform(LocalPose* pose, int bone);
WorldPose* GrannyNewWorldPose(int boneCount);
void GrannyFreeWorldPose(WorldPose* pose);
void GrannySampleModelAnimations(const ModelInstance* instance, int firstBone, int boneCount, LocalPose* pose);
void GrannyBuildWorldPose(const Gr2Skeleton* skeleton, int firstBone, int boneCount, const LocalPose* pose,
                          const Matrix4* offset, WorldPose* world);
void GrannySampleModelAnimationsAccelerated(const ModelInstance* instance, int boneCount, const Matrix4* offset,
                                            LocalPose* scratch, WorldPose* world);
const Matrix4* GrannyGetWorldPose4x4(const WorldPose* world, int bone);
const Matrix4* GrannyGetWorldPoseComposite4x4(const WorldPose* world, int bone);
const Matrix4* GrannyGetWorldPoseComposite4x4Array(const WorldPose* world);
void GrannyModulationCompositeLocalPose(LocalPose* base, float weightNone, float weightAll, const TrackMask* mask,
                                        const LocalPose* layer);
void GrannyFreeTrackMask(TrackMask* mask);

// Transforms. A bone's rest matrix relative to the skeleton's root (identity for a bone the
// skeleton lacks).
void GrannyBuildSkeletonRelativeTransform(const Gr2Skeleton* skeleton, int bone, Matrix4& out);
void GrannyMultiply(KitTransform& result, const KitTransform& parent, const KitTransform& child);
void GrannyBuildInverse(KitTransform& result, const KitTransform& source);
void GrannyBuildCompositeTransform4x4(const KitTransform& transform, Matrix4& out);

// The member of that name (any case) of a stored object of that type: false, variant cleared,
// when the type has none.
bool GrannyFindMatchingMember(const DataTypeDefinition* type, const void* object, const char* name, Variant& member);

// Textures. The layout of 32-bit pixels with the alpha byte first, then red, green and blue.
extern const Gr2PixelLayout GrannyARGB8888PixelFormat;
bool GrannyTextureHasAlpha(const Gr2Texture* texture);
// One mip level of one stored image converted into `layout`: `width` and `height` must be the
// level's, and every pixel the level claims must lie inside its stored bytes (false otherwise,
// nothing written). Components the stored layout lacks come out 0.
bool GrannyCopyTextureImage(const Gr2Texture* texture, int imageIndex, int mipLevel, const Gr2PixelLayout* layout,
                            int width, int height, int stride, void* pixels);

// Meshes, bindings and deformers.
bool GrannyMeshIsRigid(const Gr2Mesh* mesh);
int GrannyGetMeshVertexCount(const Gr2Mesh* mesh);
const void* GrannyGetMeshVertices(const Gr2Mesh* mesh);
const DataTypeDefinition* GrannyGetMeshVertexType(const Gr2Mesh* mesh);
// A mesh's index list: 32-bit indices when it holds them, else 16-bit ones.
int GrannyGetMeshIndexCount(const Gr2Mesh* mesh);
int GrannyGetMeshBytesPerIndex(const Gr2Mesh* mesh);
const void* GrannyGetMeshIndices(const Gr2Mesh* mesh);
int GrannyGetMeshTriangleGroupCount(const Gr2Mesh* mesh);
const Gr2TriMaterialGroup* GrannyGetMeshTriangleGroups(const Gr2Mesh* mesh);
// `fromSkeleton` is the skeleton the mesh was made for; the binding maps onto `toSkeleton`, the
// one posed.
MeshBinding* GrannyNewMeshBinding(const Gr2Mesh* mesh, const Gr2Skeleton* fromSkeleton, const Gr2Skeleton* toSkeleton);
void GrannyFreeMeshBinding(MeshBinding* binding);
const int* GrannyGetMeshBindingFromBoneIndices(const MeshBinding* binding);
int GrannyGetMeshBindingBoneCount(const MeshBinding* binding);
MeshDeformer* GrannyNewMeshDeformer(const DataTypeDefinition* inputLayout, const DataTypeDefinition* outputLayout,
                                    int deformationType, int flags);
void GrannyFreeMeshDeformer(MeshDeformer* deformer);
// Skins `vertexCount` vertices; the bone count and composite count the deformer needs for its
// bounds checks come from the binding and the world pose. consoleOrder: the output is a locked
// vertex buffer (big-endian values).
void GrannyDeformVertices(const MeshDeformer* deformer, const MeshBinding* binding, const WorldPose* world,
                          int vertexCount, const void* input, void* output, bool consoleOrder = false);
