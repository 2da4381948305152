/*
 * Keeps an ordered list of mapper pointers it does not own. Reads walk the list from the front and
 * stop at the first mapper that answers, while updates walk it from the back.
 */
#include "Library/Input/InputController.h"

#include "Library/Debug/Debug.h"
#include "Library/Input/InputMapper.h"

#include <algorithm>

InputController::InputController() {
    inputMapper.reserve(RESERVED_MAPPERS);
}

void InputController::RegisterInputMapper(InputMapper* mapper) {
    inputMapper.push_back(mapper);
}

void InputController::UnregisterInputMapper(InputMapper* mapper) {
    const auto found = std::find(inputMapper.begin(), inputMapper.end(), mapper);
    if (found == inputMapper.end()) {
        Warning("InputController::UnregisterInputMapper: could not find Mapper");
        return;
    }
    inputMapper.erase(found);
}

float InputController::ReadInput(int input, int pad) const {
    for (InputMapper* mapper : inputMapper) {
        const float value = mapper->ReadInput(input, pad);
        // Only the sentinel means the action is unhandled; a mapper answering 0 still ends the
        // search.
        if (value != InputMapper::NOT_FOUND) {
            return value;
        }
    }
    return 0.0f;
}

void InputController::Update(float deltaTime) {
    for (auto mapper = inputMapper.rbegin(); mapper != inputMapper.rend(); ++mapper) {
        (*mapper)->Update(deltaTime);
    }
}

void InputController::Exit() {
    // Swapping with an empty vector also releases the storage, which clear would keep.
    std::vector<InputMapper*>().swap(inputMapper);
}
