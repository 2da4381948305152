/*
 * Maps an image file name to its kind by extension and forwards the reading to the TGA, TIMG or
 * TPL loader singleton, answering null for kinds without a loader. Both ReadImage overloads decide
 * through GetImageFormat. InterpretImages goes to the TIMG loader whatever the data.
 */
#include "Library/Graphics/ImageReader.h"

#include "Library/Graphics/TGALoader.h"
#include "Library/Graphics/TimgLoader.h"
#include "Library/Graphics/TplLoader.h"

#include <cstring>
#include <strings.h>

ImageFileFormat ImageReader::GetImageFormat(const char* fileName) const {
    if (fileName == nullptr) {
        return IMAGE_FORMAT_UNKNOWN;
    }
    // strrchr takes the last dot, so "a.b.tga" is judged by ".tga". A dot only at index 0, as in
    // ".tga", counts as no extension.
    const char* dot = std::strrchr(fileName, '.');
    if (dot == nullptr || dot == fileName) {
        return IMAGE_FORMAT_UNKNOWN;
    }
    // Searched in table order, with case ignored, so "X.TGA" is IMAGE_FORMAT_TGA.
    static constexpr struct {
        const char* extension;
        ImageFileFormat format;
    } KINDS[] = {
        {".tga", IMAGE_FORMAT_TGA}, {".wii", IMAGE_FORMAT_WII},   {".pc", IMAGE_FORMAT_PC},
        {".timg", IMAGE_FORMAT_TIMG}, {".tpl", IMAGE_FORMAT_TPL},
    };
    for (const auto& kind : KINDS) {
        if (strncasecmp(dot, kind.extension, std::strlen(kind.extension)) == 0) {
            return kind.format;
        }
    }
    return IMAGE_FORMAT_UNKNOWN;
}

Image* ImageReader::ReadImage(const char* fileName) {
    // WII and PC are recognised but have no loader, so they fall to default and answer null like
    // unknown names.
    switch (GetImageFormat(fileName)) {
        case IMAGE_FORMAT_TGA:
            return TGALoader::Instance()->ReadImage(fileName);
        case IMAGE_FORMAT_TIMG:
            return TimgLoader::Instance()->ReadImage(fileName);
        case IMAGE_FORMAT_TPL:
            return TplLoader::Instance()->ReadImage(fileName);
        default:
            return nullptr;
    }
}

Image* ImageReader::ReadImage(u8* memory, u32 length, const char* fileName) {
    const ImageFileFormat kind = GetImageFormat(fileName);
    // TPL is checked first and read from the named file; memory and length are not used for it.
    if (kind == IMAGE_FORMAT_TPL) {
        return TplLoader::Instance()->ReadImage(fileName);
    }
    // The bytes are decoded where they lie: no file over them, and no copy of them.
    if (kind == IMAGE_FORMAT_TGA) {
        return TGALoader::Instance()->ReadImage(memory, length);
    }
    if (kind == IMAGE_FORMAT_TIMG) {
        return TimgLoader::Instance()->ReadImage(memory, length);
    }
    return nullptr;
}

bool ImageReader::InterpretImages(u8* memory, u32 length, std::vector<Image*>& images,
                                  u8& multipleImages) {
    return TimgLoader::Instance()->InterpretImages(memory, length, images, multipleImages);
}
