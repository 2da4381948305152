#pragma once

class String;
class Texture;

// The counted texture references that menu widgets hold: loaded by file name, given back when
// dropped.
class MenuTexture {
public:
    // Null for an empty name; a missing file gives the texture manager's stand-in.
    static Texture* Load(const String& fileName);
    // Gives the reference back and forgets it; nothing for null.
    static void Drop(Texture*& texture);
};
