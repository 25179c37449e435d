/*
 * Sends four requests through the shared ApiCenter while a fake transport answers in place of the
 * network, then compares what that transport recorded. One callback counts the replies, and the
 * transfers are read only after all four have come in.
 */
#include "Framework/ApiCenter.h"
#include "engine/FakeHttpTransport.h"
#include "engine/HttpClient.h"
#include "engine/HttpResponse.h"
#include "support/QueueWait.h"

#include <gtest/gtest.h>

TEST(ApiCenter, RequestsCarryTheirFormAndTheConnectTimeoutStays) {
    auto fake = std::make_shared<engine::FakeHttpTransport>();
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTransport(fake);
    engine::FakeHttpTransport::Reply ok;
    ok.body = "done";
    fake->addReply("http://h.test/*", ok);
    int replies = 0;
    auto count = [&](engine::HttpClient*, engine::HttpResponse* r) {
        // Adds one only when the body matches, so a wrong or empty reply keeps the wait below from
        // reaching four.
        replies += r->getResponseData() == "done";
    };

    EXPECT_EQ(ApiCenter::getInstance()->getData("http://h.test/a", count, true, 7), nullptr);
    ApiCenter::getInstance()->postData("http://h.test/b", "{\"x\":1}", count, true, 0);
    ApiCenter::getInstance()->postData("http://h.test/c", "", count, true, 0);
    // With false the call hands back the request, and the caller owns a reference it must release.
    engine::HttpRequest* kept =
        ApiCenter::getInstance()->getData("http://h.test/d", {"X-Test: 1"}, count, false, 0);
    ASSERT_NE(kept, nullptr);
    // The transfers are compared by position, so all four have to be finished first.
    ASSERT_TRUE(drainUntil([&] { return replies == 4; }));
    // The caller's reference outlives the reply.
    EXPECT_EQ(kept->getReferenceCount(), 1);
    kept->release();

    const auto transfers = fake->transfers();
    ASSERT_EQ(transfers.size(), 4u);
    EXPECT_EQ(transfers[0].type, engine::HttpRequest::Type::GET);
    EXPECT_EQ(transfers[1].type, engine::HttpRequest::Type::POST);
    EXPECT_EQ(transfers[1].headers, std::vector<std::string>{"Content-Type: application/json"});
    EXPECT_EQ(transfers[1].body, "{\"x\":1}");
    EXPECT_TRUE(transfers[2].headers.empty());
    EXPECT_TRUE(transfers[2].body.empty());
    EXPECT_EQ(transfers[3].headers, std::vector<std::string>{"X-Test: 1"});
    // A timeout of 0 leaves the one set by an earlier request in force.
    for (const auto& t : transfers) {
        EXPECT_EQ(t.connectTimeoutSeconds, 7) << t.url;
    }
    // The client is a singleton and would carry the fake into later tests.
    client->setTransport(nullptr);
}
