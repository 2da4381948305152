#include "Tools/SampleDisc/SampleVideos.h"

#include "Tools/Archive/HostFile.h"
#include "Tools/Video/VideoClipWriter.h"

namespace {

VideoClipSpec LogoClip() {
    VideoClipSpec layout;
    layout.width = 320;
    layout.height = 240;
    layout.frames = 30;
    layout.sound = true;
    return layout;
}

VideoClipSpec IntroClip() {
    VideoClipSpec layout;
    layout.width = 640;
    layout.height = 360;
    layout.frames = 45;
    layout.y = 110;
    layout.cb = 170;
    layout.cr = 110;
    layout.sound = true;
    return layout;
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
