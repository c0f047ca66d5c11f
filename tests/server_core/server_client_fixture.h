#pragma once
// A test fixture piece: the local platform server on an ephemeral loopback port and a
// scene holding the server client's settings (pointed at it) and its connector, with a
// fresh data folder. Tasks are driven to their end by draining the main-thread queue.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/task.h"
#include "engine/platform/http.h"
#include "server_core/ov_config.h"
#include "server_core/ov_connector.h"
#include "tests/support/drain.h"
#include "tests/support/local_platform_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"
#include "tools/platform_server/platform_server.h"

namespace tavik_test {

class ServerClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        config_ = server_.AddClient();
        connector_ = config_->gameObject()->GetComponent<Orvanta::OV_Connector>();
    }
    // Drives the main-thread queue until the task is done (bounded).
    template <typename T>
    void Finish(const engine::Task<T>& task,
                std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        ASSERT_TRUE(DrainUntil([&] { return task.IsDone(); }, limit)) << "the task did not finish";
    }

    TempDataFolder data_;
    LogCapture log_;
    engine::Engine engine_;
    LocalPlatformServer server_{data_.path() / "server"};
    Orvanta::OV_Config* config_ = nullptr;
    Orvanta::OV_Connector* connector_ = nullptr;
};

}  // namespace tavik_test
