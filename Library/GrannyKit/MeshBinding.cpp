/*
 * Maps each of the mesh's bone bindings, in order, to the index of the first skeleton bone whose
 * name matches it, ignoring case.
 */
#include "Library/GrannyKit/MeshBinding.h"

#include <strings.h>

MeshBinding::MeshBinding(const Gr2Mesh& mesh, const Gr2Skeleton& skeleton) {
    const Gr2Mesh storedMesh = mesh;
    const Gr2Skeleton storedSkeleton = skeleton;
    for (int i = 0; i < storedMesh.BoneBindings.Count; ++i) {
        const char* name = storedMesh.BoneBindings.Items[i].BoneName;
        // Stays 0 when the name is null or not found.
        int found = 0;
        for (int b = 0; b < storedSkeleton.Bones.Count && name != nullptr; ++b) {
            const char* boneName = storedSkeleton.Bones.Items[b].Name;
            if (boneName != nullptr && strcasecmp(boneName, name) == 0) {
                found = b;
                break;
            }
        }
        bones.push_back(found);
    }
}
