/*
 * Builds an engine image from the first texture of a TPL file. ReadImage reads the whole file into
 * a vector, binds the TPL library over it and takes descriptor 0. MakeImage maps the texel and
 * palette formats through the tables below and copies the stored texels and palette into a new
 * packed image. Because it copies, the image outlives the file's block, which is freed when
 * ReadImage returns.
 */
#include "Library/Graphics/TplLoader.h"

#include "Console/tpl/TPL.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/ImageFileReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// One row of the lookup: the library texel format, the engine format, and the alpha flag handed to
// Image::Create.
struct FormatMatch {
    GXTexFmt texel;
    ImageFormat format;
    bool useAlpha;
};

// The texel formats an image can hold packed. The console's own files are mostly CMPR.
constexpr FormatMatch FORMATS[] = {
    {GX_TF_CMPR, FORMAT_DXT1, false},   {GX_TF_I4, FORMAT_L4, false},
    {GX_TF_I8, FORMAT_L8, false},       {GX_TF_IA8, FORMAT_LA8, true},
    {GX_TF_RGB565, FORMAT_R5G6B5, false}, {GX_TF_RGB5A3, FORMAT_RGB5A3, true},
    {GX_TF_RGBA8, FORMAT_A8R8G8B8, true}, {GX_TF_C4, FORMAT_I4, false},
    {GX_TF_C8, FORMAT_I8, false},
};

// A linear search; the first row whose texel format matches wins.
bool FindFormat(GXTexFmt texel, FormatMatch& match) {
    for (const FormatMatch& candidate : FORMATS) {
        if (candidate.texel == texel) {
            match = candidate;
            return true;
        }
    }
    return false;
}

// The 16-bit palette formats an image can hold; RGB5A3 palettes have no match.
bool FindPaletteFormat(GXTlutFmt tlut, PaletteFormat& format) {
    if (tlut == GX_TL_IA8) {
        format = PALETTEFORMAT_IA8;
        return true;
    }
    if (tlut == GX_TL_RGB565) {
        format = PALETTEFORMAT_R5G6B5;
        return true;
    }
    return false;
}

Image* MakeImage(const TPLDescriptor& descriptor) {
    const TPLHeader& header = descriptor.textureHeader;
    FormatMatch match{};
    if (!FindFormat(header.format, match)) {
        Warning("TPL: texel format %u has no image format\n", static_cast<u32>(header.format));
        return nullptr;
    }
    PaletteFormat paletteFormat = PALETTEFORMAT_NONE;
    // Only indexed formats need a palette format; the others keep PALETTEFORMAT_NONE.
    if (Image::IsPalettized(match.format) &&
        !FindPaletteFormat(descriptor.CLUTHeader.format, paletteFormat)) {
        Warning("TPL: palette format %u has no image palette format\n",
                static_cast<u32>(descriptor.CLUTHeader.format));
        return nullptr;
    }
    Image* image = new Image();
    image->SetPacked(true);
    image->Create(header.width, header.height, match.format, match.useAlpha, paletteFormat);
    // The copy is capped at both sizes; if the file stores fewer bytes than the image holds, the
    // rest stays as Create left it.
    const u32 bytes = std::min(image->GetPixelBytes(), header.dataSize);
    std::memcpy(image->GetPixels(), header.data, bytes);
    if (image->GetPalette() != nullptr) {
        const u32 table = image->GetPaletteBytes();
        // TPL palette entries are 16 bits, so numEntries x 2 bytes are copied, capped at the table
        // size. Example: 16 entries copy 32 bytes even when the table is larger.
        const u32 given = std::min<u32>(u32{descriptor.CLUTHeader.numEntries} * 2, table);
        std::memcpy(image->GetPalette(), descriptor.CLUTHeader.data, given);
        // Stamped once the table holds its final bytes.
        image->StampPaletteId();
    }
    return image;
}

}  // namespace

Image* TplLoader::ReadImage(const char* fileName) {
    return ImageFileReader::ReadNamed(fileName, "TPL", [](File* file) {
        return TplLoader::Instance()->ReadImage(file);
    });
}

Image* TplLoader::ReadImage(File* file) {
    std::vector<u8> block;
    if (!ImageFileReader::ReadAll(file, "TPL", block)) {
        return nullptr;
    }
    TPLPalette palette;
    TPLDescriptor descriptor;
    if (!TPLBind(&palette, block.data(), static_cast<u32>(block.size())) ||
        !TPLGet(&palette, 0, &descriptor)) {
        Warning("TPL: no readable texture in the file\n");
        return nullptr;
    }
    // Both texels and palette are copied out before the vector holding the file is freed on
    // return.
    return MakeImage(descriptor);
}
