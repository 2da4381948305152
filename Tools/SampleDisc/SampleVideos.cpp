#include "Tools/SampleDisc/SampleVideos.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/Video/VideoClipWriter.h"

namespace {

VideoClipSpec LogoClip() {
    VideoClipSpec spec;
    spec.width = 320;
    spec.height = 240;
    spec.frames = 30;
    spec.sound = true;
    return spec;
}

VideoClipSpec IntroClip() {
    VideoClipSpec spec;
    spec.width = 640;
    spec.height = 360;
    spec.frames = 45;
    spec.y = 110;
    spec.cb = 170;
    spec.cr = 110;
    spec.sound = true;
    return spec;
}

}  // namespace

bool SampleVideos::Write(const std::filesystem::path& root, std::string& error) {
    const VideoClipSpec clips[3] = {LogoClip(), LogoClip(), IntroClip()};
    for (int i = 0; i < 3; ++i) {
        for (const char* region : REGIONS) {
            const std::filesystem::path file = root / FOLDER / (std::string(NAMES[i]) + region + ".bik");
            if (!HostFile::MakeParent(file, error) || !VideoClipWriter::Write(file, clips[i], error)) {
                error = file.string() + ": " + error;
                return false;
            }
        }
    }
    return true;
}
