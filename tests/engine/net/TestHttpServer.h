#pragma once
// A real HTTP server on 127.0.0.1 (a free port) with the routes the web-request tests fetch.
// Routes: /text, /echo?q= (echoes q and the X-Test header), /status/<code>, /slow (answers only
// when released, or after 5 s), /big/<bytes> (with a length), /stream/<bytes> (chunked),
// /redirect (to /text), /loop (redirects to itself), /to-file (redirects to a file: URL),
// /picture.png (the picture given to setPicture).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const;
    std::string url(const std::string& pathAndQuery) const;
    /// Served at /picture.png.
    void setPicture(std::vector<std::uint8_t> png);
    /// Lets every /slow handler answer now.
    void releaseSlow();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// A port on 127.0.0.1 that is bound but not listening: connecting to it is refused at once.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};
