/*
 * Finds the glyphs in a strip image of four-byte pixels, then repacks them row by row into a page
 * image. FindCharacterPositions must run first: it fills glyphs with strip coordinates, which
 * CreatePageImage reads and then rewrites to page coordinates. Only the first byte of each pixel
 * decides whether it is set.
 */
#include "Library/Debug/Debug.h"
#include "Library/Graphics/Image.h"
#include "Library/Math/Math.h"
#include "Library/Text/Font.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int PIXEL_BYTES = 4;

// A pixel counts as set when its first byte is not zero.
bool IsSet(const Image& image, int x, int y) {
    return image.GetPixels()[size_t(y) * size_t(image.GetStride()) + size_t(x) * PIXEL_BYTES] != 0;
}

bool ColumnIsEmpty(const Image& image, int x) {
    for (int y = 0; y < image.GetHeight(); ++y) {
        if (IsSet(image, x, y)) {
            return false;
        }
    }
    return true;
}

// start and end are both included.
bool RowIsEmpty(const Image& image, int y, int start, int end) {
    for (int x = start; x <= end; ++x) {
        if (IsSet(image, x, y)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Glyphs sit side by side on one row, two empty columns apart; a single empty column belongs
// to the glyph around it.
bool Font::FindCharacterPositions(const Image& strip) {
    glyphs.clear();
    const int width = strip.GetWidth();
    const int height = strip.GetHeight();
    if (Image::GetDepth(strip.GetFormat()) != PIXEL_BYTES * 8 || strip.GetPixels() == nullptr || width <= 0 ||
        height <= 0 || strip.GetStride() < width * PIXEL_BYTES) {
        Error("Font strip <%s> is not an image of four bytes per pixel\n", filename.c_str());
        return false;
    }
    bool cut = false;
    int x = 0;
    while (x < width) {
        if (ColumnIsEmpty(strip, x)) {
            ++x;
            continue;
        }
        const int start = x;
        int end = x;
        int emptyRun = 0;
        // The scan stops after two empty columns in a row, with end at the last set column.
        // Columns 3 and 4 set, 5 empty, 6 set, 7 and 8 empty give start 3, end 6, and x resumes at
        // 9.
        for (++x; x < width && emptyRun < 2; ++x) {
            emptyRun = ColumnIsEmpty(strip, x) ? emptyRun + 1 : 0;
            end = emptyRun == 0 ? x : end;
        }
        // Glyphs past the limit are still scanned, so their columns are skipped and the scan
        // reaches the strip's end.
        if (int(glyphs.size()) == MAX_GLYPHS) {
            cut = true;
            continue;
        }
        int top = 0;
        // This ends, and so does the bottom scan, because column start holds a set pixel within
        // the rows.
        while (RowIsEmpty(strip, top, start, end)) {
            ++top;
        }
        int bottom = height - 1;
        while (RowIsEmpty(strip, bottom, start, end)) {
            --bottom;
        }
        CharDefinition glyph;
        glyph.yOffset = s16(top);
        // The height is one row more than the set rows span: top 2 and bottom 9 give 9.
        glyph.rect = FRect(float(start), float(top), float(end - start + 1), float(bottom - top + 2));
        glyphs.push_back(glyph);
    }
    if (cut) {
        Warning("Font strip <%s> holds more than %d glyphs; the rest are left out\n", filename.c_str(), MAX_GLYPHS);
    }
    // Every glyph reaches up to the highest top, so that all stand on one base line.
    int commonTop = height;
    for (const CharDefinition& glyph : glyphs) {
        commonTop = glyph.yOffset < commonTop ? glyph.yOffset : commonTop;
    }
    fontHeight = 0.0f;
    for (CharDefinition& glyph : glyphs) {
        // A glyph whose top is 5 under a common top of 2 grows by 3 rows upwards; its bottom stays
        // where it was.
        glyph.rect.height += float(glyph.yOffset - commonTop);
        glyph.rect.y = float(commonTop);
        glyph.yOffset = s16(commonTop);
        fontHeight = glyph.rect.height > fontHeight ? glyph.rect.height : fontHeight;
    }
    return true;
}

// Rows of the tallest glyph's height, one empty column after each glyph; the page grows
// downwards when the rows do not fit.
Image* Font::CreatePageImage(const Image& strip) {
    // The page is allocated here and handed to the caller; with no glyphs there is none.
    if (glyphs.empty()) {
        return nullptr;
    }
    int tallest = 0;
    int widest = 0;
    int summedWidth = 0;
    for (const CharDefinition& glyph : glyphs) {
        tallest = int(glyph.rect.height) > tallest ? int(glyph.rect.height) : tallest;
        widest = int(glyph.rect.width) > widest ? int(glyph.rect.width) : widest;
        // The 1 is the empty column that follows each glyph on the page.
        summedWidth += int(glyph.rect.width) + 1;
    }
    const int rowHeight = tallest + 1;
    // Half the average advance: widths 9 and 5 give (10 + 6) / 2 * 0.5 = 4.
    widthSpace = float(summedWidth) / float(glyphs.size()) * 0.5f;
    // A square-ish page, but never narrower than the widest glyph: a wide, flat glyph would
    // otherwise run past the page's right edge.
    const int squareWidth = int(std::sqrt(float(rowHeight) * float(summedWidth)));
    // A row height of 17 and summed width 300 give sqrt(5100) = 71, so the page is 128 wide and
    // starts 64 high.
    const int pageWidth = Math::NextPowerOf2Value(squareWidth > widest + 1 ? squareWidth : widest + 1);
    int pageHeight = pageWidth / 2 > 0 ? pageWidth / 2 : 1;
    Image* page = new Image();
    page->Create(pageWidth, pageHeight, strip.GetFormat(), strip.GetUseAlpha(), strip.GetPaletteFormat());
    std::memset(page->GetPixels(), 0, page->GetPixelBytes());
    int x = 0;
    int y = 0;
    for (CharDefinition& glyph : glyphs) {
        const int glyphWidth = int(glyph.rect.width);
        // A glyph and its gap that do not fit the row go to the start of the next row.
        if (x + glyphWidth + 1 > pageWidth) {
            x = 0;
            y += rowHeight;
        }
        // The height doubles until the current row fits.
        while (y + rowHeight > pageHeight) {
            pageHeight *= 2;
            page->Resize(pageWidth, pageHeight);
        }
        const int sourceX = int(glyph.rect.x);
        const int sourceY = int(glyph.rect.y);
        // The extra row in a glyph's height can lie past the strip's last row, so the copy stops
        // there. A glyph with top 0 and bottom height - 1 has height + 1 rows but copies height.
        const int rows = int(glyph.rect.height) < strip.GetHeight() - sourceY ? int(glyph.rect.height)
                                                                              : strip.GetHeight() - sourceY;
        for (int row = 0; row < rows; ++row) {
            const u8* from = strip.GetPixels() + size_t(sourceY + row) * size_t(strip.GetStride()) +
                             size_t(sourceX) * PIXEL_BYTES;
            u8* to = page->GetPixels() + size_t(y + row) * size_t(page->GetStride()) + size_t(x) * PIXEL_BYTES;
            std::memcpy(to, from, size_t(glyphWidth) * PIXEL_BYTES);
        }
        // From here on the rect is in page coordinates.
        glyph.rect.x = float(x);
        glyph.rect.y = float(y);
        x += glyphWidth + 1;
    }
    return page;
}
