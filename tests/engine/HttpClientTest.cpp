/*
 * Tests the HTTP client both over real loopback connections and with a fake transport that answers
 * from a script. A request is sent, its transfer runs away from the test thread, and the outcome
 * waits in the task queue until the test drains it; the callback then fills a record for the test
 * to check. The transport, timeouts and CA file are settings of one shared client and stay until
 * changed. Requests are reference counted, and the client holds its own reference until the reply
 * is delivered.
 */
#include "engine/HttpClient.h"
#include "engine/FakeHttpTransport.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/TaskQueue.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/QueueWait.h"
#include "support/TempDir.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// What one reply callable saw.
struct Seen {
    // A count and not a flag, so that a reply delivered twice would show.
    int calls = 0;
    bool onTestThread = false;
    bool succeeded = false;
    // Starts at -1 because 0 is a real outcome: a transfer that ended without any status.
    long code = -1;
    std::string body;
    std::string error;
    std::string url;
};

// Sends a request whose callable records into seen; the caller's reference is dropped at once, as the
// game does, so the client alone keeps the request alive.
void send(const std::string& url, Seen& seen, HttpRequest::Type type = HttpRequest::Type::GET,
          std::vector<std::string> headers = {}, const std::string& body = "") {
    auto* request = new HttpRequest();
    request->setUrl(url);
    request->setRequestType(type);
    request->setHeaders(headers);
    request->setRequestData(body.data(), body.size());
    const auto testThread = std::this_thread::get_id();
    // The record is captured by reference, so it must still exist when the reply comes; the tests
    // wait for the reply before leaving its scope. The values are copied out because they are read
    // after the callback has returned.
    request->setResponseCallback([&seen, testThread](HttpClient*, HttpResponse* response) {
        ++seen.calls;
        seen.onTestThread = std::this_thread::get_id() == testThread;
        seen.succeeded = response->isSucceed();
        seen.code = response->getResponseCode();
        seen.body = response->getResponseData();
        seen.error = response->getErrorBuffer();
        seen.url = response->getHttpRequest()->getUrl();
    });
    HttpClient::getInstance()->send(request);
    request->release();
}

// Draining happens on the calling thread, so the callbacks run inside this call. False means that
// no reply came in time.
bool waitFor(Seen& seen, double seconds = 10.0) {
    return drainUntil([&] { return seen.calls > 0; }, seconds);
}

// A port that refuses connections: bound once, then closed.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which lets the kernel pick a free one; getsockname
    // then reads it back, and must do so before the socket is closed.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// Accepts connections (the kernel completes them) and never reads or answers.
class SilentServer {
public:
    // The port is chosen as in closedPort, but this socket listens and stays open until the
    // destructor, so a client can connect and then waits for an answer.
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 8);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(HttpClient, GetAndPostAgainstALoopbackServerReplyOnTheEngineThreadOnly) {
    LoopbackHttpServer http;
    // The handlers fill these while serving a request. They are read only after the reply has
    // arrived, when the handler has finished.
    std::string seenHeader, seenBody, seenType;
    http.server().Get("/bytes", [&](const httplib::Request& req, httplib::Response& res) {
        seenHeader = req.get_header_value("X-Test");
        // The length keeps both zero bytes in the body, and the expected value is built the same
        // way; a plain literal would end after the first letter.
        res.set_content(std::string("a\0b\0", 4), "application/octet-stream");
    });
    http.server().Post("/post", [&](const httplib::Request& req, httplib::Response& res) {
        seenBody = req.body;
        seenType = req.get_header_value("Content-Type");
        res.set_content("{\"ok\":true}", "application/json");
    });
    ASSERT_TRUE(http.start());

    Seen get;
    send(http.url("/bytes"), get, HttpRequest::Type::GET, {"X-Test: yes"});
    // Nothing reaches the game until the engine thread drains the queue.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Watches the queue without draining it, so the reply is known to be waiting while the
    // callback has still not been called.
    while (engine::TaskQueue::getInstance()->pending() == 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(get.calls, 0);
    ASSERT_TRUE(waitFor(get));
    EXPECT_TRUE(get.onTestThread);
    EXPECT_TRUE(get.succeeded);
    EXPECT_EQ(get.code, 200);
    EXPECT_EQ(get.body, std::string("a\0b\0", 4));
    EXPECT_EQ(get.url, http.url("/bytes"));
    EXPECT_EQ(seenHeader, "yes");

    Seen post;
    send(http.url("/post"), post, HttpRequest::Type::POST, {"Content-Type: application/json"}, "{\"n\":1}");
    ASSERT_TRUE(waitFor(post));
    EXPECT_TRUE(post.onTestThread);
    EXPECT_EQ(post.code, 200);
    EXPECT_EQ(post.body, "{\"ok\":true}");
    EXPECT_EQ(seenBody, "{\"n\":1}");
    EXPECT_EQ(seenType, "application/json");
    // One reply each: draining for the second request must not run the first callback again.
    EXPECT_EQ(get.calls + post.calls, 2);
}

TEST(HttpClient, ServerErrorIsACompletedExchangeWithItsStatusAndBody) {
    LoopbackHttpServer http;
    http.server().Get("/api/st", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("<html>Internal Server Error</html>", "text/html");
    });
    ASSERT_TRUE(http.start());
    Seen seen;
    send(http.url("/api/st"), seen);
    ASSERT_TRUE(waitFor(seen));
    // Success only means that the exchange was completed. Code that wants a good answer has to
    // look at the status as well.
    EXPECT_TRUE(seen.succeeded);
    EXPECT_EQ(seen.code, 500);
    EXPECT_EQ(seen.body, "<html>Internal Server Error</html>");
}

TEST(HttpClient, RefusedConnectionFailsWithoutStatus) {
    LogCapture log;
    Seen seen;
    send("http://127.0.0.1:" + std::to_string(closedPort()) + "/prd/master.json.encrypted.zip", seen);
    ASSERT_TRUE(waitFor(seen));
    EXPECT_TRUE(seen.onTestThread);
    EXPECT_FALSE(seen.succeeded);
    // The 0 was written by the callback, as the record starts at -1.
    EXPECT_EQ(seen.code, 0);
    EXPECT_EQ(seen.body, "");
    EXPECT_FALSE(seen.error.empty());
    EXPECT_TRUE(log.contains("request failed")) << log.text();
}

TEST(HttpClient, ServerThatNeverAnswersEndsAtTheTotalTimeout) {
    SilentServer silent;
    HttpClient::getInstance()->setTotalTimeout(1);
    Seen seen;
    const auto start = std::chrono::steady_clock::now();
    send("http://127.0.0.1:" + std::to_string(silent.port()) + "/api/st", seen);
    ASSERT_TRUE(waitFor(seen, 15.0));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(seen.succeeded);
    // The lower bound shows that the client really waited for its limit of 1 s and did not fail at
    // once; the upper one shows that the limit was what ended the transfer, well before the 15 s
    // of waitFor.
    EXPECT_GE(took, 0.9);
    EXPECT_LT(took, 5.0);
}

TEST(HttpClient, OnlyHttpAndHttpsAreSentAlsoAfterRedirects) {
    auto fake = std::make_shared<engine::FakeHttpTransport>();
    HttpClient::getInstance()->setTransport(fake);
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/hostname", "gopher://h/", "", "127.0.0.1/x"}) {
        SCOPED_TRACE(url);
        // Made anew for each URL, so a line logged for an earlier one cannot satisfy the check.
        LogCapture log;
        Seen seen;
        send(url, seen);
        ASSERT_TRUE(waitFor(seen));
        EXPECT_TRUE(seen.onTestThread);
        EXPECT_FALSE(seen.succeeded);
        EXPECT_TRUE(log.contains("refused URL scheme")) << log.text();
    }
    // The five URLs were turned down before any transport was asked, yet each still got its
    // failure through the queue like any other reply.
    EXPECT_EQ(fake->transferCount(), 0u);
    // The scheme is accepted in capitals too.
    EXPECT_TRUE(HttpClient::isAllowedUrl("HTTPS://h/"));

    // Null takes the fake out again, since the redirects below need a real server to answer them.
    HttpClient::getInstance()->setTransport(nullptr);
    LoopbackHttpServer http;
    http.server().Get(
        "/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    http.server().Get("/hop",
                      [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    http.server().Get("/escape", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname");
    });
    ASSERT_TRUE(http.start());
    Seen hop, escape;
    send(http.url("/hop"), hop);
    send(http.url("/escape"), escape);
    // Both requests are under way at once and write to local records, so the wait covers both, in
    // whichever order they finish.
    ASSERT_TRUE(drainUntil([&] { return hop.calls && escape.calls; }));
    EXPECT_EQ(hop.code, 200);
    EXPECT_EQ(hop.body, "ok");
    // The first URL is plain http and passes, so it is the redirect target that gets refused here,
    // and no file content comes back.
    EXPECT_FALSE(escape.succeeded);
    EXPECT_EQ(escape.body, "");
}

// A self-signed certificate for the given name, made with the openssl command.
bool makeCertificate(const std::string& dir, const std::string& san) {
    // The directory must end in a slash, and neither argument may hold a single quote, because
    // both are placed between single quotes in a shell command. The command's output is discarded,
    // so a missing openssl shows only as a false result.
    const std::string cmd =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -keyout '" +
        dir + "key.pem' -out '" + dir + "cert.pem' -subj /CN=lirra-test" + " -addext 'subjectAltName=" + san +
        "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

TEST(HttpClient, TlsNeedsATrustedCertificateForTheRightHost) {
    // san is the name written into the certificate, which has to match the host in the URL;
    // trustIt decides whether the client is given that certificate as its CA file. Success needs
    // both.
    struct Case {
        const char* san;
        bool trustIt;
        bool succeeds;
    };
    const Case cases[] = {
        {"IP:127.0.0.1", false, false},     // self-signed, not in the trust store
        {"IP:127.0.0.1", true, true},       // trusted through the CA file
        {"DNS:other.example", true, false}, // trusted, but issued for another host
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.san) + (c.trustIt ? " trusted" : " untrusted"));
        TempDir dir;
        ASSERT_TRUE(makeCertificate(dir.path(), c.san));
        LoopbackHttpServer https(dir.path() + "cert.pem", dir.path() + "key.pem");
        https.server().Get("/api/st", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}", "application/json");
        });
        ASSERT_TRUE(https.start());
        // Set in every round, because the shared client would otherwise keep the file from the
        // round before.
        HttpClient::getInstance()->setCaFile(c.trustIt ? dir.path() + "cert.pem" : "");
        Seen seen;
        send(https.url("/api/st"), seen);
        ASSERT_TRUE(waitFor(seen));
        EXPECT_EQ(seen.succeeded, c.succeeds) << seen.error;
        EXPECT_EQ(seen.body, c.succeeds ? "{}" : "");
    }
}

TEST(HttpClient, ConnectTimeoutStaysInForceUntilChanged) {
    auto fake = std::make_shared<engine::FakeHttpTransport>();
    // The closing star makes this a prefix, so one entry answers all three requests.
    fake->addReply("http://h/*", {});
    HttpClient* client = HttpClient::getInstance();
    client->setTransport(fake);
    client->setTotalTimeout(30);
    client->setCaFile("/ca.pem");
    Seen a, b, c;
    // The timeout is taken when a request is sent: a and b keep 5 although the setting is 10
    // before the queue is drained, and c gets 10.
    client->setTimeoutForConnect(5);
    send("http://h/a", a);
    send("http://h/b", b);
    client->setTimeoutForConnect(10);
    send("http://h/c", c);
    ASSERT_TRUE(drainUntil([&] { return a.calls && b.calls && c.calls; }));
    auto transfers = fake->transfers();
    // Looking transfers up by position relies on their running in the order they were sent.
    ASSERT_EQ(transfers.size(), 3u);
    EXPECT_EQ(transfers[0].connectTimeoutSeconds, 5);
    EXPECT_EQ(transfers[1].connectTimeoutSeconds, 5);
    EXPECT_EQ(transfers[2].connectTimeoutSeconds, 10);
    EXPECT_EQ(transfers[2].totalTimeoutSeconds, 30);
    EXPECT_EQ(transfers[2].caFile, "/ca.pem");
    EXPECT_EQ(client->getTimeoutForConnect(), 10);
}

TEST(HttpClient, ClientKeepsTheRequestUntilItsReplyAndAClearedCallableIsNotCalled) {
    auto fake = std::make_shared<engine::FakeHttpTransport>();
    fake->addReply("http://h/slow", {200, "late", false, "", 50});
    fake->addReply("http://h/kept", {});
    HttpClient::getInstance()->setTransport(fake);

    auto* cleared = new HttpRequest();
    cleared->setUrl("http://h/slow");
    int clearedCalls = 0;
    cleared->setResponseCallback([&](HttpClient*, HttpResponse*) { ++clearedCalls; });
    HttpClient::getInstance()->send(cleared);
    // Replies are delivered only while this thread drains the queue, so clearing the callback now
    // is in time however fast the transfer was. The client must therefore look at the callback on
    // delivery and not copy it when sending.
    cleared->setResponseCallback(nullptr);

    auto* kept = new HttpRequest();
    kept->setUrl("http://h/kept");
    int keptCalls = 0;
    int countDuringReply = 0;
    kept->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        ++keptCalls;
        countDuringReply = response->getHttpRequest()->getReferenceCount();
    });
    HttpClient::getInstance()->send(kept);
    // One reference belongs to the test and one to the client.
    EXPECT_EQ(kept->getReferenceCount(), 2);

    // Waiting for the second request has to be enough for both, since the count of the first, sent
    // earlier, is checked right after.
    ASSERT_TRUE(drainUntil([&] { return keptCalls > 0; }));
    EXPECT_EQ(clearedCalls, 0);
    // The client lets go only after the callback has returned, so a callback can use the request
    // even when the sender has dropped its own reference.
    EXPECT_GE(countDuringReply, 2);
    EXPECT_EQ(kept->getReferenceCount(), 1);
    EXPECT_EQ(cleared->getReferenceCount(), 1);
    // The test kept its own references until now so that the counts could still be read.
    kept->release();
    cleared->release();
}

TEST(FakeHttpTransport, ScriptedRepliesInOrderLastRepeatsPrefixesAndFailures) {
    auto fake = std::make_shared<engine::FakeHttpTransport>();
    fake->addReply("http://h/v", {200, "one"});
    fake->addReply("http://h/v", {404, "two"});
    fake->addReply("http://h/*", {201, "prefix"});
    // This and the shorter prefix above both fit the /yie/ URL in the table; the longer one must
    // answer.
    fake->addReply("http://h/yie/*", {202, "longer prefix"});
    engine::FakeHttpTransport::Reply failure;
    failure.fail = true;
    fake->addReply("http://h/down", failure);
    HttpClient::getInstance()->setTransport(fake);
    struct Case {
        const char* url;
        bool succeeded;
        long code;
        const char* body;
    };
    // The rows depend on their order, as each send moves the script on: the first two requests for
    // /v use up "one" and "two", and the third gets "two" again. A URL with no entry ends just
    // like a scripted failure, with code 0 and an empty body.
    const Case cases[] = {
        {"http://h/v", true, 200, "one"},
        {"http://h/v", true, 404, "two"},
        {"http://h/v", true, 404, "two"},
        {"http://h/other?x=1", true, 201, "prefix"},
        {"http://h/yie/ld/nad?apiv=1", true, 202, "longer prefix"},
        {"http://h/down", false, 0, ""},
        {"http://elsewhere/", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Seen seen;
        send(c.url, seen);
        ASSERT_TRUE(waitFor(seen));
        EXPECT_EQ(seen.succeeded, c.succeeded);
        EXPECT_EQ(seen.code, c.code);
        EXPECT_EQ(seen.body, c.body);
    }
}

} // namespace
