#pragma once
#include "Console/gx/GXEnum.h"

// The bytes a texture of format (a GXTexFmt) takes in memory: for each level, its tiles
// times the tile's bytes. Without mipmap that is level 0 alone. With mipmap, maxLod levels
// are counted (0 counts as 1, since level 0 always exists), each half the width and height
// of the one before and at least 1 a side; levels asked for beyond 1 x 1 are counted as
// 1 x 1 levels, so a buffer sized here always holds the levels a caller lays out by the
// same halving.
// 0 for a number that names no texel format or a side of 0. 0xFFFFFFFF when the size does
// not fit 32 bits: no allocation of that size succeeds, where a wrapped size would be short.
u32 GXGetTexBufferSize(u16 width, u16 height, u32 format, GXBool mipmap, u8 maxLod);
