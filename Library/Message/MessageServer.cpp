#include "Library/Message/MessageServer.h"

#include "Library/Debug/Debug.h"
#include "Library/Message/MessageListener.h"

MessageServer::MessageServer() = default;

MessageServer::~MessageServer() = default;

bool MessageServer::Init() {
    return true;
}

bool MessageServer::Exit() {
    // A fresh node array frees every stored name and leaves all slots free.
    messageIds.Init();
    listenerIds.Clear();
    listeners.clear();
    return true;
}

int MessageServer::GetMessageId(const char* name) {
    const String key(name);
    if (const int* id = messageIds.Get(key)) {
        return *id;
    }
    const int id = nextMessageId++;
    // Names also come from menu files on the disc, so their number is not ours to bound;
    // a full table must neither stop the game nor give two names one id.
    if (messageIds.GetSize() >= messageIds.GetTabSize()) {
        Error("Message name \"%s\" not kept, all %u names are taken: it gets the unshared id %d\n",
              key.c_str(), messageIds.GetTabSize(), id);
        return id;
    }
    messageIds.Add(key, id);
    return id;
}

bool MessageServer::SendMessage(MessageListener* listener, int message, void* data) {
    return listener && listener->OnMessage(message, data);
}
