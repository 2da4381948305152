#pragma once
#include "Console/os/OSTypes.h"
#include "Library/Util/HashTable.h"
#include "Library/Util/PointerCalcHash.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/StringHashTable.h"

#include <vector>

class MessageListener;

// The registry of message names and the one call that delivers a message. A name is turned
// into an id once, by whoever sends or receives it; ids are handed out from 0x1000 on in
// the order names are first asked for, so the same name answers the same id for the whole
// run. Delivery is a direct call on the caller's thread: no queue and no broadcast, the
// sender chooses the receiver. Main thread only; nothing locks.
class MessageServer : public Singleton<MessageServer> {
public:
    static constexpr int FIRST_MESSAGE_ID = 0x1000;
    // The names of the whole game fit; a name beyond that is reported (see GetMessageId).
    static constexpr u32 NAME_SLOTS = 256;
    static constexpr u32 LISTENER_SLOTS = 64;

    MessageServer();
    ~MessageServer() override;

    // Nothing to set up; the server is usable from its construction.
    bool Init();
    // Forgets every name. The ids keep counting on, so an id given out before never comes
    // back for another name.
    bool Exit();

    // The id of name (case-sensitive; null reads as the empty name), a new one on its first
    // request. With the name table full, the name gets an id of its own that is not kept:
    // no other name ever shares it, so no receiver mistakes its messages for another's.
    int GetMessageId(const char* name);

    // Hands the message to the receiver at once and answers whether it handled it; nobody
    // handles a message sent to no receiver.
    bool SendMessage(MessageListener* listener, int message, void* data);

    // The names known now.
    u32 GetNameCount() const { return messageIds.GetSize(); }

private:
    StringHashTable<int> messageIds{NAME_SLOTS};
    // Kept for receivers that register by id; nothing enters them yet.
    HashTable<MessageListener*, int, PointerCalcHash<MessageListener*>> listenerIds{LISTENER_SLOTS};
    std::vector<MessageListener*> listeners;
    // Lives as long as the server, which lives for the whole run; Exit does not reset it.
    int nextMessageId = FIRST_MESSAGE_ID;
};
