/*
 * Runs an httplib server on a thread of its own at a free loopback port, and reserves ports that
 * refuse connections. The constructor registers the routes, binds, starts the thread and waits for
 * the listen loop, so url() can be used as soon as it returns. Handlers run on pool threads while
 * the test changes files, statuses and the picture, so that state sits behind one mutex. The slow
 * routes wait on a condition variable until releaseSlow() or a time-out.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

struct TestHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Guards slowReleased, picture, files, posted and collectStatus, which the handlers share with
    // the test's thread.
    std::mutex mutex;
    std::condition_variable released;
    bool slowReleased = false;
    // Not guarded by the mutex, so stop() must not be called from two threads at once.
    bool stopped = false;
    std::string picture;
    std::map<std::string, std::pair<int, std::string>> files;
    std::vector<std::string> posted;
    int collectStatus = 200;
};

TestHttpServer::TestHttpServer() : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    httplib::Server& s = m.server;
    s.set_tcp_nodelay(true);
    // A waiting slow handler or a kept-alive connection occupies a pool thread, so there must be
    // enough left for other requests. httplib owns the returned pool.
    s.new_task_queue = [] { return new httplib::ThreadPool(16); };

    s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello from the test server", "text/plain");
    });
    // A missing parameter or header comes out as empty text. With q=a and X-Test: b the answer is
    // "q=a;h=b".
    s.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("q=" + req.get_param_value("q") + ";h=" + req.get_header_value("X-Test"), "text/plain");
    });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("status body " + std::string(req.matches[1]), "text/plain");
    });
    s.Get("/slow", [&m](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(m.mutex);
        // Waiting gives up the mutex, so other handlers can run. If the flag is already set it
        // returns at once, and after a time-out the answer is sent all the same.
        m.released.wait_for(lock, std::chrono::seconds(5), [&m] { return m.slowReleased; });
        res.set_content("late", "text/plain");
    });
    s.Get(R"(/big/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    s.Get(R"(/stream/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t total = std::stoul(req.matches[1]);
        // httplib calls this again and again after the handler has returned, so total is copied
        // and sent lives in the lambda. For /stream/2500 the chunks are 1024, 1024 and 452 bytes,
        // and then done() ends the body.
        res.set_chunked_content_provider("text/plain", [total, sent = std::size_t{0}](
                                                           std::size_t, httplib::DataSink& sink) mutable {
            const std::string chunk(std::min<std::size_t>(1024, total - sent), 'y');
            // The write fails when the client has gone; returning false ends the response.
            if (!sink.write(chunk.data(), chunk.size())) return false;
            sent += chunk.size();
            if (sent >= total) sink.done();
            return true;
        });
    });
    s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    s.Get("/picture.png", [&m](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(m.mutex);
        res.set_content(m.picture, "image/png");
    });

    s.Get(R"(/files/(.+))", [&m](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m.mutex);
        auto it = m.files.find(req.matches[1]);
        if (it == m.files.end()) {
            res.status = 404;
            return;
        }
        res.status = it->second.first;
        // The body is copied into the response under the lock, so a later setFile cannot change it
        // halfway.
        res.set_content(it->second.second, "application/octet-stream");
    });
    // A file that is served only once the slow routes are released.
    s.Get(R"(/slowfiles/(.+))", [&m](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(m.mutex);
        m.released.wait_for(lock, std::chrono::seconds(5), [&m] { return m.slowReleased; });
        // Looked up after the wait, so a file set in the meantime is found.
        auto it = m.files.find(req.matches[1]);
        res.status = it == m.files.end() ? 404 : it->second.first;
        if (it != m.files.end()) res.set_content(it->second.second, "application/octet-stream");
    });
    s.Post("/collect", [&m](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m.mutex);
        // Kept whatever status is sent back, so bodies answered with an error status are in
        // posted() too.
        m.posted.push_back(req.body);
        res.status = m.collectStatus;
        res.set_content("{}", "application/json");
    });

    // Bound before the thread starts, so port is final by then and can be read without the mutex.
    m.port = s.bind_to_any_port("127.0.0.1");
    if (m.port <= 0) throw std::runtime_error("test server could not bind to 127.0.0.1");
    m.thread = std::thread([&s] { s.listen_after_bind(); });
    // stop() does nothing until the listen loop runs, so a test that ends before its first
    // request connects would otherwise leave the destructor joining a server that never stops.
    for (int i = 0; i < 5000 && !s.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!s.is_running()) throw std::runtime_error("test server did not start listening");
}

TestHttpServer::~TestHttpServer() { stop(); }

void TestHttpServer::stop() {
    if (impl_->stopped) return;
    // The destructor calls stop() again, and joining the thread a second time would throw.
    impl_->stopped = true;
    // Must come before the server is stopped, or handlers still waiting could hold it up for as
    // long as 5 seconds.
    releaseSlow();
    impl_->server.stop();
    impl_->thread.join();
}

void TestHttpServer::setFile(const std::string& name, std::string body, int status) {
    std::lock_guard lock(impl_->mutex);
    // Replaces an earlier file of the same name, status included.
    impl_->files[name] = {status, std::move(body)};
}

std::vector<std::string> TestHttpServer::posted() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->posted;
}

void TestHttpServer::setCollectStatus(int status) {
    std::lock_guard lock(impl_->mutex);
    impl_->collectStatus = status;
}

int TestHttpServer::port() const { return impl_->port; }

// The path is added as it is, so it must begin with a slash and already be escaped.
std::string TestHttpServer::url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + pathAndQuery;
}

void TestHttpServer::setPicture(std::vector<std::uint8_t> png) {
    std::lock_guard lock(impl_->mutex);
    impl_->picture.assign(png.begin(), png.end());
}

void TestHttpServer::releaseSlow() {
    {
        std::lock_guard lock(impl_->mutex);
        // Never set back to false: slow requests that come later are answered without waiting.
        impl_->slowReleased = true;
    }
    // Several handlers may be waiting, and all of them have to wake.
    impl_->released.notify_all();
}

RefusingPort::RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system choose a free one; getsockname then reads the choice
    // back in network byte order.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("could not reserve a port on 127.0.0.1");
    port_ = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort() { ::close(fd_); }
