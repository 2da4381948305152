#include "Library/Message/MessageListener.h"

// Out of line so that the interface's virtual table has one home.
MessageListener::~MessageListener() = default;
