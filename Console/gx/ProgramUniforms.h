#pragma once
#include "Console/os/OSTypes.h"

// What one generated program holds of the draw state's uniforms. A program keeps its uniforms
// while others draw, so each group is uploaded to it only when a block it comes from has a
// version other than the one the program was last given: a switch to another program and back
// sends that program only what changed meanwhile, and never leaves it with stale values.
struct ProgramUniforms {
    // The uniforms in groups, each from one or two state blocks.
    enum Group : u32 {
        // Projection, depth scale and offset: the transform block.
        Projection,
        // Post-transform and texture matrices: the transform and texture generator blocks.
        TexCoords,
        // Material, ambient and light colours and positions: the lights block.
        Lighting,
        // TEV registers and constant colours: the TEV colours block.
        TevColors,
        // Alpha references and fog: the pixel block.
        Pixel,
        GroupCount
    };

    // Whether the group must be uploaded to reach these block versions; records them as held.
    bool Take(Group group, u64 version, u64 second = 0) {
        if (versions[group][0] == version && versions[group][1] == second) {
            return false;
        }
        versions[group][0] = version;
        versions[group][1] = second;
        return true;
    }

    // Per group the versions uploaded from (0: none yet; no block has version 0).
    u64 versions[GroupCount][2] = {};
    // The position and normal matrix held, and the renderer's count of matrices they were
    // last compared with (0: none sent).
    float pos[12] = {};
    float nrm[9] = {};
    u64 matrices = 0;
};
