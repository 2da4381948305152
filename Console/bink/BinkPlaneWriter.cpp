/*
 * Copies a plane into 8 x 4 tiles one source line at a time. Each line is cut into 8-byte pieces
 * placed one tile apart, and lines or columns past the picture repeat the last ones.
 */
#include "Console/bink/BinkPlaneWriter.h"

#include <algorithm>
#include <cstring>

void BinkPlaneWriter::Write(const u8* source, int linesize, u32 width, u32 height, u8* destination) {
    if (width == 0 || height == 0) {
        return;
    }
    const u32 paddedWidth = PaddedWidth(width);
    const u32 paddedHeight = PaddedHeight(height);
    // For example, width 20 gives two full tiles, and its padded width of 24 needs a third tile
    // built from columns 16 to 19 with 19 repeated.
    const u32 fullTiles = width / TILE_WIDTH;
    u8 line[TILE_WIDTH];
    for (u32 tileRow = 0; tileRow < paddedHeight; tileRow += TILE_HEIGHT) {
        for (u32 y = 0; y < TILE_HEIGHT; ++y) {
            const u8* sourceLine = source + std::ptrdiff_t(linesize) * std::min(tileRow + y, height - 1);
            // A row of tiles takes paddedWidth * 4 bytes; line y of a tile sits y * 8 bytes into
            // it, and tiles lie 32 bytes apart.
            u8* out = destination + tileRow * paddedWidth + y * TILE_WIDTH;
            for (u32 tile = 0; tile < fullTiles; ++tile) {
                std::memcpy(out + tile * TILE_WIDTH * TILE_HEIGHT, sourceLine + tile * TILE_WIDTH, TILE_WIDTH);
            }
            if (fullTiles * TILE_WIDTH < paddedWidth) {
                for (u32 x = 0; x < TILE_WIDTH; ++x) {
                    line[x] = sourceLine[std::min(fullTiles * TILE_WIDTH + x, width - 1)];
                }
                std::memcpy(out + fullTiles * TILE_WIDTH * TILE_HEIGHT, line, TILE_WIDTH);
            }
        }
    }
}
