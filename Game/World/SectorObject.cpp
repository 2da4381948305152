/*
 * Supplies the default behaviour for sector objects. A sector object starts outside the
 * container's update and render passes and leaves its sector when destroyed. Otherwise it reports
 * no memory, no extra files, no hits and no textures, and always counts as ready.
 */
#include "Game/World/SectorObject.h"

#include "Game/World/Sector.h"

#include <cstring>

bool SectorObject::FileNameOrder::operator()(const String& a, const String& b) const {
    const char* const left = a.c_str() != nullptr ? a.c_str() : "";
    // Null text sorts as empty, and the comparison is bytewise, so "B" sorts before "a".
    const char* const right = b.c_str() != nullptr ? b.c_str() : "";
    return std::strcmp(left, right) < 0;
}

SectorObject::SectorObject() {
    SetStatus(STATUS_NO_RENDER | STATUS_NO_UPDATE, true);
}

SectorObject::~SectorObject() {
    if (sector != nullptr) {
        sector->RemoveSectorObject(this);
    }
}

void SectorObject::SetSector(Sector* newSector) {
    sector = newSector;
}

void SectorObject::SetCameraPosition(const Vector3& position) {
    currentCameraPos = position;
}

unsigned int SectorObject::GetRequiredMemory(bool) const {
    return 0;
}

void SectorObject::GetAdditionalResourceFiles(FileNameSet&, bool) {}

bool SectorObject::Intersect(const Ray&, Vector3&) {
    return false;
}

void SectorObject::GetTextures(std::set<Texture*>&) {}

bool SectorObject::AreTexturesReady() {
    return true;
}

bool SectorObject::IsDataReady() {
    return true;
}

void SectorObject::ParseChildren() {}

bool SectorObject::IsLoadWithLevel() const {
    return false;
}

bool SectorObject::HasValidBoundingVolume() const {
    return true;
}

void SectorObject::GetTrianglesInBox(const AABB&, TriangleTreeCallback*) {}
