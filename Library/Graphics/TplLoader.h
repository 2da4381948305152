#pragma once
#include "Library/Util/Singleton.h"

class File;
class Image;

// Reads the first texture of the console's TPL texture files through the TPL library. The
// texels are taken as they are stored (packed, in the device's tiled layout).
class TplLoader : public Singleton<TplLoader> {
public:
    Image* ReadImage(const char* fileName);
    Image* ReadImage(File* file);

private:
    friend class Singleton<TplLoader>;
    TplLoader() = default;
};
