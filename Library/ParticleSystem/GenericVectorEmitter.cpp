#include "Library/ParticleSystem/GenericVectorEmitter.h"

void GenericVectorEmitter::AddEmitter(void* owner) {
    owners.push_back(owner);
}

void GenericVectorEmitter::DeleteEmitter(void* owner) {
    for (std::size_t i = 1; i < owners.size(); ++i) {
        if (owners[i] == owner) {
            owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}
