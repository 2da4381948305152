// Writes the seed files of the image fuzzers with the tools' writers into the folder given
// as the argument, one folder for each reader: TIMG files of every version with linear and
// packed images, palettes, borrowed palettes and two groups; TGA files of every type, depth
// and row order, with an image ID; TPL files with direct and colour-index textures. The
// pictures are small so that the fuzzer's mutations reach every field.
//
//   ImageSeeds Fuzz/corpus

#include "Tools/Archive/HostFile.h"
#include "Tools/Texture/TgaWriter.h"
#include "Tools/Texture/TimgWriter.h"
#include "Tools/Texture/TplWriter.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fills four RGBA bytes per pixel from a colour index c = (i*5 + i/width) % colours, so at most
// that many distinct colours appear and each row is shifted against the one above. For width 8 and
// pixel 9, c = (45 + 1) % 6 = 4, giving 212, 139, 132 (388 wrapped to a byte) and 223. With c at
// most 5, the subtractions stay positive.
Bytes Picture(std::uint32_t width, std::uint32_t height, std::uint32_t colours) {
    Bytes rgba(std::size_t{width} * height * 4);
    for (std::uint32_t i = 0; i < width * height; ++i) {
        const std::uint32_t c = (i * 5 + i / width) % colours;
        rgba[i * 4] = static_cast<std::uint8_t>(c * 53);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(255 - c * 29);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(c * 97);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(255 - c * 8);
    }
    return rgba;
}

// Collects the outcome of every step. A failed check prints its label with the current message and
// sets failed, but work goes on, so one refused seed does not stop the others.
class Seeds {
public:
    explicit Seeds(std::filesystem::path root) : root(std::move(root)) {}

    // The file goes to root/folder/name. Preparing the parent and writing the file are reported
    // together through Check, under the file's path.
    void Save(const char* folder, const std::string& name, const Bytes& bytes) {
        const std::filesystem::path path = root / folder / name;
        Check(HostFile::MakeParent(path, error) && HostFile::WriteAll(path, bytes, error),
              path.string());
    }
    void Check(bool ok, const std::string& what) {
        if (!ok) {
            std::fprintf(stderr, "ImageSeeds: %s: %s\n", what.c_str(), error.c_str());
            failed = true;
        }
    }

    // Every writer call below is handed this string and fills it when it refuses.
    std::string error;
    bool failed = false;

private:
    std::filesystem::path root;
};

// The image is returned even when the writer refused it, after Check has recorded the failure.
// Every linear image asks for an RGB565 palette format.
TimgWriter::Image Linear(Seeds& seeds, TimgWriter::Format format, std::uint32_t side) {
    TimgWriter::Image image;
    seeds.Check(TimgWriter::Linear(Picture(side, side, 6), side, side, format, TlutFormat::RGB565,
                                   image, seeds.error),
                "linear TIMG image");
    return image;
}

// Returns the image, filled or not, in the same way as Linear, with RGB565 as the default palette
// format.
TimgWriter::Image Packed(Seeds& seeds, TexelFormat format, std::uint32_t side,
                         TlutFormat tlut = TlutFormat::RGB565) {
    TimgWriter::Image image;
    seeds.Check(TimgWriter::Packed(Picture(side, side, 6), side, side, format, tlut, image,
                                   seeds.error),
                "packed TIMG image");
    return image;
}

void TimgSeeds(Seeds& seeds) {
    // A C4 image with its own palette cleared. It is grouped after a C4 image that has one, to
    // cover the borrowed-palette case.
    TimgWriter::Image borrowing = Packed(seeds, TexelFormat::C4, 8);
    borrowing.palette.clear();
    // Six specs, each a single group. The levels group holds images of side 8, 4 and 2.
    const std::vector<std::pair<std::string, std::vector<TimgWriter::Group>>> files = {
        {"levels", {{Linear(seeds, TimgWriter::FORMAT_A8R8G8B8, 8),
                     Linear(seeds, TimgWriter::FORMAT_A8R8G8B8, 4),
                     Linear(seeds, TimgWriter::FORMAT_A8R8G8B8, 2)}}},
        {"rgb565", {{Linear(seeds, TimgWriter::FORMAT_R5G6B5, 4)}}},
        {"indexed", {{Linear(seeds, TimgWriter::FORMAT_I8, 4)}}},
        {"cmpr", {{Packed(seeds, TexelFormat::CMPR, 8)}}},
        {"c4-shared", {{Packed(seeds, TexelFormat::C4, 8), borrowing}}},
        {"c8-ia8", {{Packed(seeds, TexelFormat::C8, 8, TlutFormat::IA8)}}},
    };
    for (const auto& [name, groups] : files) {
        // Each spec is written in versions 1, 2 and 3 under names such as levels-v2.timg, making
        // eighteen files.
        for (std::uint8_t version : {1, 2, 3}) {
            Bytes file;
            seeds.Check(TimgWriter::Write(groups, version, file, seeds.error), name);
            seeds.Save("timg", name + "-v" + std::to_string(version) + ".timg", file);
        }
    }
    // The file with two groups is written in version 3 only.
    Bytes twoGroups;
    seeds.Check(TimgWriter::Write({{Packed(seeds, TexelFormat::RGBA8, 4)},
                                   {Packed(seeds, TexelFormat::C4, 8), borrowing}},
                                  3, twoGroups, seeds.error),
                "two groups");
    seeds.Save("timg", "two-groups-v3.timg", twoGroups);
}

void TgaSeeds(Seeds& seeds) {
    // A 5 by 4 picture, so the width is odd and the image is not square.
    const Bytes picture = Picture(5, 4, 6);
    for (std::uint8_t type : {1, 2, 9, 10}) {
        for (std::uint8_t depth : {16, 24, 32}) {
            // Types 1 and 9 take all three depths, while types 2 and 10 skip 16. That makes ten
            // pairs, each written in two row orders: twenty files.
            if (depth == 16 && (type == 2 || type == 10)) {
                continue;  // 16 bits are colour-map entries only
            }
            for (bool topDown : {false, true}) {
                TgaWriter::Options options;
                options.imageType = type;
                options.depth = depth;
                options.topDown = topDown;
                // Only bottom-up files carry an image ID, so both the empty and the filled ID
                // field occur.
                options.imageId = topDown ? "" : "seed";
                Bytes file;
                const std::string name = "type" + std::to_string(type) + "-" +
                                         std::to_string(depth) + (topDown ? "-top" : "-bottom");
                seeds.Check(TgaWriter::Write(picture, 5, 4, options, file, seeds.error), name);
                seeds.Save("tga", name + ".tga", file);
            }
        }
    }
}

void TplSeeds(Seeds& seeds) {
    const struct {
        const char* name;
        TexelFormat format;
        TlutFormat tlut;
    } kinds[] = {
        {"cmpr", TexelFormat::CMPR, TlutFormat::RGB565},
        {"rgba8", TexelFormat::RGBA8, TlutFormat::RGB565},
        {"rgb5a3", TexelFormat::RGB5A3, TlutFormat::RGB565},
        {"c4", TexelFormat::C4, TlutFormat::RGB565},
        {"c8-ia8", TexelFormat::C8, TlutFormat::IA8},
    };
    std::vector<TplWriter::Texture> all;
    // Each kind is written in a file of its own, then all five together in all.tpl. A texture the
    // encoder refused is still appended to all.
    for (const auto& kind : kinds) {
        TplWriter::Texture texture;
        seeds.Check(TplWriter::Encode(Picture(8, 8, 6), 8, 8, kind.format, kind.tlut, texture,
                                      seeds.error),
                    kind.name);
        Bytes file;
        seeds.Check(TplWriter::Write({texture}, file, seeds.error), kind.name);
        seeds.Save("tpl", std::string(kind.name) + ".tpl", file);
        all.push_back(texture);
    }
    Bytes file;
    seeds.Check(TplWriter::Write(all, file, seeds.error), "all");
    seeds.Save("tpl", "all.tpl", file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ImageSeeds <corpus folder>\n");
        return 2;
    }
    Seeds seeds(argv[1]);
    TimgSeeds(seeds);
    TgaSeeds(seeds);
    TplSeeds(seeds);
    // Every seed has been attempted by now. The exit code is 1 if any check failed along the way.
    return seeds.failed ? 1 : 0;
}
