#pragma once
// A test fixture piece: the local platform server on an ephemeral loopback port with its
// data in a folder of its own, short HTTP time-outs and stall time while it runs, and the server
// client's settings and connector pointed at it for a scene that a test builds. Suites
// that use it link platform_server_lib.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/http.h"
#include "engine/scene/scene.h"
#include "server_core/ov_config.h"
#include "server_core/ov_connector.h"
#include "tools/platform_server/platform_server.h"

namespace tavik_test {

class LocalPlatformServer {
  public:
    explicit LocalPlatformServer(const std::filesystem::path& dataDir) {
        saved_ = engine::Http::Settings();
        engine::HttpSettings quick = saved_;
        quick.connectTimeoutSeconds = 2;
        quick.stallTimeoutSeconds = 3;
        engine::Http::SetSettings(quick);
        tavik::platform_server::ServerOptions options;
        options.port = 0;
        options.dataDir = dataDir;
        options.logRequests = false;
        appId_ = options.appId;
        appKey_ = options.appKey;
        server_ = std::make_unique<tavik::platform_server::PlatformServer>(options);
        std::string error;
        started_ = server_->Start(&error);
        EXPECT_TRUE(started_) << error;
    }
    ~LocalPlatformServer() {
        server_->Stop();
        engine::Http::SetSettings(saved_);
    }
    LocalPlatformServer(const LocalPlatformServer&) = delete;
    LocalPlatformServer& operator=(const LocalPlatformServer&) = delete;

    // A base address nothing listens on any more (a refused connection).
    std::string ClosedBase(const std::filesystem::path& dataDir) const {
        tavik::platform_server::ServerOptions options;
        options.port = 0;
        options.logRequests = false;
        options.dataDir = dataDir;
        tavik::platform_server::PlatformServer gone(options);
        gone.Start();
        const std::string base = gone.BaseUrl();
        gone.Stop();
        return base;
    }

    tavik::platform_server::PlatformServer& operator*() { return *server_; }
    tavik::platform_server::PlatformServer* operator->() { return server_.get(); }
    std::string BaseUrl() const { return server_->BaseUrl(); }

    // The server client's settings and connector, on an object of the scene being built.
    Orvanta::OV_Config* AddClient(engine::GameObject* parent = nullptr) const {
        auto* config =
            engine::GameObject::Create("Orvanta", parent)->AddComponent<Orvanta::OV_Config>();
        config->bLocalHost = true;
        config->localHostBase = server_->BaseUrl();
        // The server's own test credentials, which the application holds only as settings.
        config->serverConfigLocal.AppID = appId_;
        config->serverConfigLocal.AppKey = appKey_;
        config->gameObject()->AddComponent<Orvanta::OV_Connector>();
        return config;
    }

    // Fails the next requests as the fault text says ("500", "drop", "delay:MS", ...).
    void Fault(const std::string& text) {
        server_->faults().Set(*tavik::platform_server::Fault::FromText(text));
    }

    // The registration bodies the server recorded, oldest first.
    std::vector<nlohmann::json> Registrations() const {
        std::vector<nlohmann::json> bodies;
        std::ifstream in(server_->RegistrationsFile());
        for (std::string line; std::getline(in, line);) {
            const auto parsed = nlohmann::json::parse(line, nullptr, false);
            if (parsed.is_object() && parsed.contains("body"))
                bodies.push_back(parsed["body"]);
        }
        return bodies;
    }

  private:
    engine::HttpSettings saved_;
    std::unique_ptr<tavik::platform_server::PlatformServer> server_;
    std::string appId_, appKey_;
    bool started_ = false;
};

}  // namespace tavik_test
