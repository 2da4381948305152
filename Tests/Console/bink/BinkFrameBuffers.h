#pragma once
#include "Console/bink/Bink.h"
#include "Console/bink/BinkPlaneWriter.h"

#include <vector>

// Frame buffers of a test's own for a video, registered with it, and the texels of the newest
// frame decoded into them, read back from the planes' tiles.
class BinkFrameBuffers {
public:
    void Register(HBINK bink) {
        BinkGetFrameBuffersInfo(bink, &buffers);
        for (BINKFRAMEPLANESET& set : buffers.Frames) {
            Give(set.YPlane, buffers.YABufferHeight);
            Give(set.APlane, buffers.YABufferHeight);
            Give(set.cRPlane, buffers.cRcBBufferHeight);
            Give(set.cBPlane, buffers.cRcBBufferHeight);
        }
        BinkRegisterFrameBuffers(bink, &buffers);
    }

    // The value of texel (x, y) in a plane of the newest frame.
    u8 Texel(const BINKPLANE BINKFRAMEPLANESET::*plane, u32 x, u32 y) const {
        const BINKPLANE& p = buffers.Frames[buffers.FrameNum].*plane;
        const u32 tilesPerRow = p.BufferPitch / BinkPlaneWriter::TILE_WIDTH;
        const u32 tile = (y / 4) * tilesPerRow + x / 8;
        return static_cast<const u8*>(p.Buffer)[tile * 32 + (y % 4) * 8 + x % 8];
    }

    const BINKFRAMEBUFFERS& Info() const { return buffers; }

private:
    void Give(BINKPLANE& plane, u32 height) {
        if (plane.Allocate != 0) {
            memory.emplace_back(plane.BufferPitch * BinkPlaneWriter::PaddedHeight(height), 0);
            plane.Buffer = memory.back().data();
        }
    }

    BINKFRAMEBUFFERS buffers{};
    std::vector<std::vector<u8>> memory;
};
