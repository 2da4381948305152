#pragma once
#include "Library/Base/Object.h"

// The base of every placeable, drawable and updatable object of a level. Elements are made by
// class name through GenericFactory<GameElement> and filled from settings through Serialize.
//
// So far only what creating elements by name needs: an Object that the factory can make and
// a cast can hold. The element's matrix, spheres, flags and its place in the element
// container join here with the game element base.
class GameElement : public Object {
public:
    GameElement() = default;
    ~GameElement() override = default;
};
