/*
 * Gives Resource its destructor and a load-failure hook that ignores the error.
 */
#include "Library/Streaming/Resource.h"

Resource::~Resource() = default;

void Resource::OnLoadFailed(LoadingError) {}
