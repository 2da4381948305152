/*
 * Tests the message server, which turns message names into integer ids and delivers messages
 * straight to a listener. Ids are handed out from 0x1000 upward in order of first request, and a
 * name keeps its id until Exit forgets the names. The counter itself is not rewound by Exit. Once
 * the name table is full, each further request is reported as an error and gets a fresh id that no
 * name keeps.
 */
#include "Library/Message/MessageServer.h"

#include "Library/Debug/Debug.h"
#include "Library/Message/MessageListener.h"
#include "Library/Util/String.h"

#include <gtest/gtest.h>

namespace {

// Records what it was sent and answers as told.
class RecordingListener : public MessageListener {
public:
    explicit RecordingListener(bool answer) : answer(answer) {}

    // Records each delivery in order and returns the answer fixed at construction; SendMessage
    // passes it back unchanged.
    bool OnMessage(int message, void* data) override {
        received.push_back({message, data});
        return answer;
    }

    struct Received {
        int message;
        void* data;
    };
    std::vector<Received> received;
    bool answer;
};

// A repeated request returns the stored id, and only a new name advances the counter, so two names
// give 0x1000 and 0x1001 and a count of 2.
TEST(MessageServer, IdsCountFromFirstIdInOrderOfFirstRequest) {
    MessageServer server;
    EXPECT_EQ(server.GetMessageId("PopOverlay"), 0x1000);
    EXPECT_EQ(server.GetMessageId("PopOverlay"), 0x1000);
    EXPECT_EQ(server.GetMessageId("PushOverlay"), 0x1001);
    EXPECT_EQ(server.GetMessageId("PopOverlay"), 0x1000);
    EXPECT_EQ(server.GetNameCount(), 2u);
}

TEST(MessageServer, NamesAreCaseSensitive) {
    MessageServer server;
    const int lower = server.GetMessageId("popoverlay");
    const int mixed = server.GetMessageId("PopOverlay");
    EXPECT_NE(lower, mixed);
    EXPECT_EQ(server.GetMessageId("popoverlay"), lower);
}

TEST(MessageServer, NullNameIsTheEmptyName) {
    MessageServer server;
    EXPECT_EQ(server.GetMessageId(nullptr), server.GetMessageId(""));
}

// After Exit the count drops to 0, but A comes back as 0x1002, not 0x1000, so ids issued before
// Exit are not handed out again here.
TEST(MessageServer, ExitForgetsNamesButIdsKeepCounting) {
    MessageServer server;
    EXPECT_EQ(server.GetMessageId("A"), 0x1000);
    EXPECT_EQ(server.GetMessageId("B"), 0x1001);
    EXPECT_TRUE(server.Exit());
    EXPECT_EQ(server.GetNameCount(), 0u);
    EXPECT_EQ(server.GetMessageId("A"), 0x1002);
    EXPECT_EQ(server.GetMessageId("C"), 0x1003);
    EXPECT_EQ(server.GetMessageId("A"), 0x1002);
}

// Fills every slot, then asks three times past the end. Each overflow request logs one error,
// three in all, and gets a new id even for a repeated name, so overflow names are not remembered.
TEST(MessageServer, FullNameTableReportsAndNeverSharesAnId) {
    MessageServer server;
    for (u32 i = 0; i < MessageServer::NAME_SLOTS; ++i) {
        EXPECT_EQ(server.GetMessageId(String::Create("Message%u", i).c_str()),
                  MessageServer::FIRST_MESSAGE_ID + static_cast<int>(i));
    }
    const int errorsBefore = Debug::Instance()->GetErrorCount();
    const int first = server.GetMessageId("OneTooMany");
    const int second = server.GetMessageId("OneTooMany");
    const int other = server.GetMessageId("AnotherTooMany");
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errorsBefore + 3);
    EXPECT_EQ(first, MessageServer::FIRST_MESSAGE_ID + static_cast<int>(MessageServer::NAME_SLOTS));
    EXPECT_NE(first, second);
    EXPECT_NE(second, other);
    EXPECT_EQ(server.GetNameCount(), MessageServer::NAME_SLOTS);
    // The names kept before stay intact.
    EXPECT_EQ(server.GetMessageId("Message0"), MessageServer::FIRST_MESSAGE_ID);
    EXPECT_EQ(server.GetMessageId("Message255"), MessageServer::FIRST_MESSAGE_ID + 255);
    // Exit makes room again.
    server.Exit();
    // After Exit the table has room again: OneTooMany is stored, and asking again gives the same
    // id with no new error.
    const int errorsAfterExit = Debug::Instance()->GetErrorCount();
    const int kept = server.GetMessageId("OneTooMany");
    EXPECT_EQ(server.GetMessageId("OneTooMany"), kept);
    EXPECT_EQ(Debug::Instance()->GetErrorCount(), errorsAfterExit);
}

// Delivery is synchronous: the listener holds the message and data pointer before SendMessage
// returns, and its boolean answer is the result.
TEST(MessageServer, SendDeliversAtOnceAndAnswersTheReceiversAnswer) {
    MessageServer server;
    int payload = 7;
    for (const bool answer : {true, false}) {
        RecordingListener listener(answer);
        EXPECT_EQ(server.SendMessage(&listener, 0x1005, &payload), answer);
        ASSERT_EQ(listener.received.size(), 1u);
        EXPECT_EQ(listener.received[0].message, 0x1005);
        EXPECT_EQ(listener.received[0].data, &payload);
    }
}

TEST(MessageServer, DeliveryFollowsTheOrderOfSending) {
    MessageServer server;
    RecordingListener first(true);
    RecordingListener second(true);
    server.SendMessage(&first, 1, nullptr);
    server.SendMessage(&second, 2, nullptr);
    server.SendMessage(&first, 3, nullptr);
    ASSERT_EQ(first.received.size(), 2u);
    EXPECT_EQ(first.received[0].message, 1);
    EXPECT_EQ(first.received[1].message, 3);
    ASSERT_EQ(second.received.size(), 1u);
    EXPECT_EQ(second.received[0].message, 2);
}

// A null listener is accepted and reported as not handled.
TEST(MessageServer, NoReceiverHandlesNothing) {
    MessageServer server;
    EXPECT_FALSE(server.SendMessage(nullptr, 0x1000, nullptr));
}

}  // namespace
