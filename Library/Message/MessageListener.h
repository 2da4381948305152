#pragma once

// Whatever receives messages: game states, menu items, menu logics and the program object's
// own forwarding. A message is an id from MessageServer::GetMessageId and a data pointer
// whose meaning the sender and the receiver agree on.
class MessageListener {
public:
    virtual ~MessageListener();

    // Whether this receiver handled the message; the sender decides what an unhandled one
    // means.
    virtual bool OnMessage(int message, void* data) = 0;

    int listenerId = 0;
};
