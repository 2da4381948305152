#pragma once
#include "Tests/Library/Gr2Reader/StoredBytes.h"
#include "Tools/SectionCompression/LzToken.h"

#include <string>
#include <vector>

// Three areas of tokens both compressors' encoders are held to by streams traced from the
// coders' rules, at outputs 0, 5 and 14: "ab" and a match (3, 2); 'c', a match (3, 1), 'd', a
// match (2, 4), "ef"; 'z' and a match (4, 1). The match (3, 1) comes one byte into its area and
// six into the output: a distance part bounded by the whole output's position would differ.
namespace TracedAreas {

inline const std::vector<LzArea>& EncoderAreas() {
    static const std::vector<LzArea> areas = {
        {0, {LzToken::Literal('a'), LzToken::Literal('b'), LzToken::Match(3, 2)}},
        {5,
         {LzToken::Literal('c'), LzToken::Match(3, 1), LzToken::Literal('d'), LzToken::Match(2, 4),
          LzToken::Literal('e'), LzToken::Literal('f')}},
        {14, {LzToken::Literal('z'), LzToken::Match(4, 1)}},
    };
    return areas;
}

constexpr int STOP_0 = 5;
constexpr int STOP_1 = 14;
constexpr const char* OUTPUT = "ababa" "ccccdccef" "zzzzz";
constexpr int OUTPUT_SIZE = 19;

// A section decompressor's three-area form.
using Decompress = bool (*)(bool, int, void*, int, int, int, void*);

// The output the stored section decodes to at the areas' stops; empty when it is refused.
inline std::string Decoded(Decompress decompress, std::vector<u8> stored, bool bigEndian) {
    std::vector<u8> output(OUTPUT_SIZE);
    if (!decompress(StoredBytes::IsReversedOnThisHost(bigEndian), static_cast<int>(stored.size()), stored.data(),
                    STOP_0, STOP_1, OUTPUT_SIZE, output.data())) {
        return {};
    }
    return std::string(output.begin(), output.end());
}

}  // namespace TracedAreas
