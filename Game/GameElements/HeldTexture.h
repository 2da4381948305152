#pragma once

class Texture;

// One reference to a texture loaded by file name, given back when replaced or destroyed.
class HeldTexture {
public:
    HeldTexture() = default;
    ~HeldTexture() { Release(); }
    HeldTexture(const HeldTexture&) = delete;
    HeldTexture& operator=(const HeldTexture&) = delete;

    // Gives back the texture held and loads the file (one mip level, sought in the other
    // locations, the missing-texture stand-in when not found); an empty name loads nothing.
    void Load(const char* fileName);
    void Release();
    Texture* Get() const { return texture; }

private:
    Texture* texture = nullptr;
};
