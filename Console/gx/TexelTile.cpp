/*
 * Gives each texel format its tile width, height and byte size, with formats of the same shape
 * sharing one case; for example, I8, IA4 and C8 all have 8 x 4 tiles of 32 bytes.
 */
#include "Console/gx/TexelTile.h"

#include "Console/gx/GXEnum.h"

bool TexelTile::Find(u32 format, TexelTile& tile) {
    switch (format) {
        case GX_TF_I4:
        case GX_TF_C4:
        case GX_TF_CMPR:
            tile = {8, 8, 32};
            return true;
        case GX_TF_I8:
        case GX_TF_IA4:
        case GX_TF_C8:
            tile = {8, 4, 32};
            return true;
        case GX_TF_IA8:
        case GX_TF_RGB565:
        case GX_TF_RGB5A3:
        case GX_TF_C14X2:
            tile = {4, 4, 32};
            return true;
        case GX_TF_RGBA8:
            tile = {4, 4, 64};
            return true;
        default:
            return false;
    }
}
