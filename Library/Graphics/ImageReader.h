#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Util/Singleton.h"

#include <vector>

class Image;

// The kinds of image file, told apart by the file name's extension.
enum ImageFileFormat {
    IMAGE_FORMAT_UNKNOWN = 0,
    IMAGE_FORMAT_TGA = 1,
    IMAGE_FORMAT_WII = 2,
    IMAGE_FORMAT_PC = 3,
    IMAGE_FORMAT_TIMG = 4,
    IMAGE_FORMAT_TPL = 5,
};

// Picks the reader for an image file by its extension and hands back images (TGA, the
// game's own TIMG container and the console's TPL files). Every image handed out belongs to
// the caller, who deletes it. Files that do not decode are reported and answer null.
class ImageReader : public Singleton<ImageReader> {
public:
    // The kind named by the last extension of the name, ignoring case; a name without one,
    // or whose only "." is its first character, is IMAGE_FORMAT_UNKNOWN.
    ImageFileFormat GetImageFormat(const char* fileName) const;

    // Reads the named file; null when it does not open, does not decode or is of a kind
    // without a reader (WII, PC, unknown).
    Image* ReadImage(const char* fileName);
    // Decodes an image file held in memory; the name only tells the kind. A TPL name reads
    // the named file instead.
    Image* ReadImage(u8* memory, u32 length, const char* fileName);

    // The images of a TIMG block (see TimgLoader::InterpretImages); they point into the
    // block, which must outlive them.
    bool InterpretImages(u8* memory, u32 length, std::vector<Image*>& images,
                         u8& multipleImages);

private:
    friend class Singleton<ImageReader>;
    ImageReader() = default;
};
