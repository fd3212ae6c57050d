#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "NetFixture.h"
#include "engine/log/Debug.h"
#include "engine/net/NetWorkers.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

std::vector<std::uint8_t> encodePng(int w, int h, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* bytes = static_cast<std::uint8_t*>(data);
            static_cast<std::vector<std::uint8_t>*>(ctx)->insert(static_cast<std::vector<std::uint8_t>*>(ctx)->end(),
                                                                bytes, bytes + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

using WebRequestTest = NetFixture;

} // namespace

TEST_F(WebRequestTest, TextArrivesOnTheMainThreadOnlyWhenDrained) {
    auto request = WebRequest::get(server.url("/text"));
    int calls = 0;
    std::thread::id callbackThread;
    request->onComplete([&](WebRequest& r) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_TRUE(r.isDone());
    });

    waitWorkers();
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), WebResult::Pending);
    EXPECT_TRUE(request->text().empty());

    EXPECT_EQ(WebRequest::pollCompleted(), 1u);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, mainThread);
    EXPECT_TRUE(request->ok());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "hello from the test server");
    EXPECT_EQ(request->bytes().size(), request->text().size());
    EXPECT_EQ(request->picture(), nullptr);

    // A callback added after delivery runs at once; nothing is delivered twice.
    request->onComplete([&](WebRequest&) { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(WebRequest::pollCompleted(), 0u);
}

TEST_F(WebRequestTest, SendsQueryStringAndHeadersAndFollowsRedirects) {
    RequestOptions withHeader;
    withHeader.headers = {"X-Test: abc"};
    auto echo = WebRequest::get(server.url("/echo?q=a%20b%26c"), withHeader);
    auto redirected = WebRequest::get(server.url("/redirect"));
    RequestOptions noRedirects;
    noRedirects.maxRedirects = 0;
    auto unfollowed = WebRequest::get(server.url("/redirect"), noRedirects);

    waitWorkers();
    WebRequest::pollCompleted();
    EXPECT_EQ(echo->text(), "q=a b&c;h=abc");
    EXPECT_TRUE(redirected->ok());
    EXPECT_EQ(redirected->text(), "hello from the test server");
    EXPECT_TRUE(unfollowed->ok());
    EXPECT_EQ(unfollowed->responseCode(), 302);
}

TEST_F(WebRequestTest, PostSendsItsBodyAndTheReusedTransferGoesBackToGet) {
    const std::string body("{\"events\":[1]}\0tail", 19);
    auto sent = WebRequest::post(server.url("/collect"), body, "application/json");
    waitWorkers();
    WebRequest::pollCompleted();
    EXPECT_TRUE(sent->ok());
    ASSERT_EQ(server.posted().size(), 1u);
    EXPECT_EQ(server.posted()[0], body) << "every byte, a NUL included";
    server.setCollectStatus(503);
    auto refused = WebRequest::post(server.url("/collect"), "{}", "application/json");
    std::vector<std::shared_ptr<WebRequest>> gets;
    for (std::size_t i = 0; i < NetWorkers::kThreads * 2; ++i) gets.push_back(WebRequest::get(server.url("/text")));
    waitWorkers();
    WebRequest::pollCompleted();
    EXPECT_EQ(refused->result(), WebResult::ProtocolError);
    for (const auto& g : gets) EXPECT_EQ(g->text(), "hello from the test server");
    EXPECT_EQ(server.posted().size(), 2u) << "the gets after a post are gets";
}

TEST_F(WebRequestTest, PictureDecodesToRgba) {
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255,  0, 255, 0, 128,  0, 0, 255, 255,
                                              10, 20, 30, 40,  50, 60, 70, 80,  90, 100, 110, 0};
    server.setPicture(encodePng(3, 2, pixels));
    auto request = WebRequest::getPicture(server.url("/picture.png"));
    waitWorkers();
    WebRequest::pollCompleted();

    ASSERT_TRUE(request->ok()) << request->error();
    const Picture* picture = request->picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->pixels, pixels);
}

struct FailureCase {
    const char* name;
    std::string url;  // "{}" stands for the test server's origin, "{refused}" for a refusing port
    bool picture = false;
    RequestOptions options = {};
    WebResult expected;
    long status = 0;  // the last response seen
};

TEST_F(WebRequestTest, FailuresAreReportedWithTheirKindOnTheMainThread) {
    RefusingPort refusing;
    RequestOptions shortTimeout;
    shortTimeout.timeout = 300ms;
    RequestOptions small;
    small.maxBodyBytes = 1000;
    RequestOptions fewPixels;
    fewPixels.maxPicturePixels = 8;

    const std::vector<FailureCase> cases = {
        {"refused", "{refused}/text", false, {}, WebResult::ConnectionError},
        {"not found", "{}/status/404", false, {}, WebResult::ProtocolError, 404},
        {"server error", "{}/status/500", false, {}, WebResult::ProtocolError, 500},
        {"timeout", "{}/slow", false, shortTimeout, WebResult::Timeout},
        {"body with length over limit", "{}/big/5000", false, small, WebResult::TooLarge, 200},
        {"streamed body over limit", "{}/stream/5000", false, small, WebResult::TooLarge, 200},
        {"file scheme", "file:///etc/hostname", false, {}, WebResult::InvalidUrl},
        {"ftp scheme", "ftp://127.0.0.1/x", false, {}, WebResult::InvalidUrl},
        {"not a URL", "no scheme at all", false, {}, WebResult::InvalidUrl},
        {"no URL at all", "", false, {}, WebResult::InvalidUrl},
        {"redirect to a file", "{}/to-file", false, {}, WebResult::InvalidUrl, 302},
        {"redirect loop", "{}/loop", false, {}, WebResult::ProtocolError, 302},
        {"picture that is text", "{}/text", true, {}, WebResult::DecodeError, 200},
        {"picture over pixel limit", "{}/picture.png", true, fewPixels, WebResult::TooLarge, 200},
    };
    server.setPicture(encodePng(3, 3, std::vector<std::uint8_t>(36, 7)));

    LogCapture log;
    std::vector<std::shared_ptr<WebRequest>> requests;
    std::vector<std::thread::id> threads(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string url = cases[i].url;
        if (url.starts_with("{refused}"))
            url.replace(0, 9, "http://127.0.0.1:" + std::to_string(refusing.port()));
        else if (url.starts_with("{}"))
            url.replace(0, 2, server.url(""));
        auto r = cases[i].picture ? WebRequest::getPicture(url, cases[i].options) : WebRequest::get(url, cases[i].options);
        r->onComplete([&threads, i](WebRequest&) { threads[i] = std::this_thread::get_id(); });
        requests.push_back(r);
    }

    waitWorkers();
    for (const auto& r : requests) EXPECT_FALSE(r->isDone());
    EXPECT_EQ(WebRequest::pollCompleted(), cases.size());

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const WebRequest& r = *requests[i];
        ASSERT_TRUE(r.isDone());
        EXPECT_EQ(r.result(), cases[i].expected) << webResultName(r.result()) << ": " << r.error();
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error().empty());
        EXPECT_EQ(r.responseCode(), cases[i].status);
        EXPECT_EQ(r.picture(), nullptr);
        EXPECT_EQ(threads[i], mainThread);
        EXPECT_TRUE(log.contains("web request failed (" + std::string(webResultName(cases[i].expected)) + ")"));
    }
    EXPECT_EQ(requests[1]->text(), "status body 404");  // an error page stays readable
}

TEST_F(WebRequestTest, FailureLogShowsNeitherQueryNorCredentials) {
    LogCapture log;
    auto request = WebRequest::get("http://player:hunter2@127.0.0.1:" + std::to_string(server.port()) +
                                   "/status/404?DeviceId=device-secret#frag");
    waitWorkers();
    WebRequest::pollCompleted();

    ASSERT_EQ(request->result(), WebResult::ProtocolError);
    EXPECT_EQ(request->safeUrl(), server.url("/status/404"));
    EXPECT_EQ(log.count(server.url("/status/404") + ": HTTP 404"), 1);
    for (const char* secret : {"hunter2", "player", "device-secret", "DeviceId"})
        EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(WebRequestTest, AbortEndsAPendingTransferQuietly) {
    LogCapture log;
    auto request = WebRequest::get(server.url("/slow"));  // would take 5 s, timeout 10 s
    int calls = 0;
    request->onComplete([&](WebRequest& r) {
        ++calls;
        EXPECT_EQ(r.result(), WebResult::Aborted);
    });
    request->abort();
    // Far less than the server's 5 s: the worker noticed the abort.
    ASSERT_TRUE(WebRequest::waitIdle(3s));
    EXPECT_FALSE(request->isDone());
    WebRequest::pollCompleted();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(log.contains("web request failed"));
}

TEST_F(WebRequestTest, ShutdownAbortsInFlightAndQueuedRequestsAndLaterRequestsStillRun) {
    std::vector<std::shared_ptr<WebRequest>> slow;
    for (std::size_t i = 0; i < 6; ++i) slow.push_back(WebRequest::get(server.url("/slow")));  // more than the pool
    WebRequest::shutdown();  // returns promptly although every handler is still waiting
    WebRequest::pollCompleted();
    for (const auto& r : slow) EXPECT_EQ(r->result(), WebResult::Aborted);

    auto again = WebRequest::get(server.url("/text"));
    waitWorkers();
    WebRequest::pollCompleted();
    EXPECT_TRUE(again->ok());
}

TEST_F(WebRequestTest, DroppedRequestStillDeliversToItsCallback) {
    std::string text;
    std::weak_ptr<WebRequest> weak;
    {
        auto request = WebRequest::get(server.url("/text"));
        request->onComplete([&](WebRequest& r) { text = r.text(); });
        weak = request;
    }
    EXPECT_FALSE(weak.expired());  // the pool keeps it until delivery
    waitWorkers();
    WebRequest::pollCompleted();
    EXPECT_EQ(text, "hello from the test server");
    EXPECT_TRUE(weak.expired());
}
