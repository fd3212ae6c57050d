#pragma once
// A real HTTP server on 127.0.0.1 (a free port) with the routes the web-request tests fetch.
// Routes: /text, /echo?q= (echoes q and the X-Test header), /status/<code>, /slow (answers only
// when released, or after 5 s), /big/<bytes> (with a length), /stream/<bytes> (chunked),
// /redirect (to /text), /loop (redirects to itself), /to-file (redirects to a file: URL),
// /picture.png (the picture given to setPicture), /files/<name> (bodies given to setFile),
// /slowfiles/<name> (the same bodies, once /slow is released), and
// POST /collect (bodies kept for posted(); answers with the status given to setCollectStatus).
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
    /// Served at /files/<name> with `status` (an unknown name answers 404).
    void setFile(const std::string& name, std::string body, int status = 200);
    /// Bodies POSTed to /collect so far, in arrival order.
    std::vector<std::string> posted() const;
    void setCollectStatus(int status);
    /// Stops answering (connections are refused from now on); the destructor does nothing more.
    void stop();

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
