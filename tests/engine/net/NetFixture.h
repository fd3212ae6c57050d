#pragma once
// Shared set-up of the web-request tests: a local server, and a clean pool after each test (the
// pool's kept-alive connections would otherwise hold the server's threads at shut-down).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestHttpServer.h"
#include "engine/net/WebRequest.h"

class NetFixture : public ::testing::Test {
protected:
    void TearDown() override {
        server.releaseSlow();
        engine::WebRequest::shutdown();
        engine::WebRequest::pollCompleted();
    }

    /// Waits for the workers to finish everything started; nothing is delivered yet.
    static void waitWorkers() { ASSERT_TRUE(engine::WebRequest::waitIdle(std::chrono::seconds(10))); }

    TestHttpServer server;
    const std::thread::id mainThread = std::this_thread::get_id();
};
