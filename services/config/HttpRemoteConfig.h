#pragma once
// Remote configuration read from a URL: the body is a JSON object of key to string, number or
// boolean values, fetched with a timeout and a size bound. Without a URL, or when the fetch
// fails, the defaults (or the last activated values) stay.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/config/RemoteConfig.h"

namespace engine {
class WebRequest;
}

namespace services {

struct RemoteConfigOptions {
    std::string url;
    std::chrono::milliseconds timeout{4000};
    std::size_t maxBodyBytes = 64 * 1024;
};

class HttpRemoteConfig final : public RemoteConfig {
public:
    explicit HttpRemoteConfig(RemoteConfigOptions options);
    ~HttpRemoteConfig() override;

    void setDefaults(const ConfigEntries& defaults, std::function<void()> done) override;
    void fetch(double cacheExpirationSeconds, std::function<void(TaskEnd)> done) override;
    FetchStatus lastFetchStatus() const override { return status_; }
    FetchFailure lastFailure() const override { return failure_; }
    void fetchAndActivate(std::function<void(bool)> done) override;
    std::string getString(std::string_view key) const override;
    void tick(double realSeconds) override;

    /// Parses a remote body into entries; false with `error` when it is not a JSON object of
    /// strings, numbers and booleans.
    static bool parseBody(const std::string& body, std::map<std::string, std::string, std::less<>>& out,
                          std::string& error);

private:
    void fetched(engine::WebRequest& request);

    RemoteConfigOptions options_;
    std::map<std::string, std::string, std::less<>> defaults_, fetched_, active_;
    std::vector<std::function<void()>> defaultsDone_;
    std::vector<std::function<void(TaskEnd)>> fetchDone_;
    std::vector<std::function<void(bool)>> activateWaiting_;
    std::shared_ptr<engine::WebRequest> request_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    FetchStatus status_ = FetchStatus::NoFetchYet;
    FetchFailure failure_ = FetchFailure::None;
    double now_ = 0;
    double fetchedAt_ = -1;
    bool haveFetched_ = false;
};

} // namespace services
