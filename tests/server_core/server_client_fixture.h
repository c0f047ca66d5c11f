#pragma once
// A test fixture piece: the local platform server on an ephemeral loopback port and a
// scene holding the server client's settings (pointed at it) and its connector, with a
// fresh data folder. Tasks are driven to their end by draining the main-thread queue.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/http.h"
#include "engine/main_thread_queue.h"
#include "engine/task.h"
#include "server_core/ov_config.h"
#include "server_core/ov_connector.h"
#include "tests/support/drain.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"
#include "tools/platform_server/platform_server.h"

namespace tavik_test {

class ServerClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The settings of this test's engine: the next test's engine starts afresh.
        engine::HttpSettings settings = engine::Http::Settings();
        settings.connectTimeoutSeconds = 2;
        settings.requestTimeoutSeconds = 3;
        engine::Http::SetSettings(settings);

        tavik::platform_server::ServerOptions options;
        options.port = 0;
        options.dataDir = data_.path() / "server";
        options.logRequests = false;
        server_ = std::make_unique<tavik::platform_server::PlatformServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;

        config_ = engine::GameObject::Create("Orvanta")->AddComponent<Orvanta::OV_Config>();
        config_->bLocalHost = true;
        config_->localHostBase = server_->BaseUrl();
        connector_ = config_->gameObject()->AddComponent<Orvanta::OV_Connector>();
    }
    void TearDown() override { server_->Stop(); }

    // Drives the main-thread queue until the task is done (bounded).
    template <typename T>
    void Finish(const engine::Task<T>& task,
                std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        ASSERT_TRUE(DrainUntil([&] { return task.IsDone(); }, limit)) << "the task did not finish";
    }

    TempDataFolder data_;
    LogCapture log_;
    engine::Engine engine_;
    std::unique_ptr<tavik::platform_server::PlatformServer> server_;
    Orvanta::OV_Config* config_ = nullptr;
    Orvanta::OV_Connector* connector_ = nullptr;
};

}  // namespace tavik_test
