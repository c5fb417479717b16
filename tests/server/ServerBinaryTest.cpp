// The quarterturn-server program itself: its start-up checks, serving, and the graceful stop on SIGTERM.

#include "tests/server/ChildProcess.h"
#include "tests/server/PostgresCluster.h"
#include "tests/server/TestClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace qt::server::testing {
namespace {

// Gives each case a new folder for the database file and the log, and runs it once per store name.
// The child appends to log_, and Log reads it back for checks and failure messages.
class ServerBinaryTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qt-server-bin-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        log_ = folder_ + "/server.log";
        if (GetParam() == "PostgreSQL") {
            PostgresCluster& cluster = PostgresCluster::Shared();
            if (!cluster.IsRunning()) {
                // A skip in SetUp keeps the test body from running, but TearDown still runs and
                // removes the folder made above.
                GTEST_SKIP() << "PostgreSQL could not start: " << cluster.Reason();
            }
            // Through the environment, as an installation would pass a password.
            environment_.push_back("QUARTERTURN_SERVER_POSTGRES=" + cluster.CreateDatabase());
        }
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::vector<std::string> Command(std::vector<std::string> flags) const {
        std::vector<std::string> argv = {QT_SERVER_BINARY, "--db", folder_ + "/game.db"};
        argv.insert(argv.end(), flags.begin(), flags.end());
        return argv;
    }

    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string folder_;
    std::string log_;
    std::vector<std::string> environment_;
};

TEST_P(ServerBinaryTest, ServesUntilSigtermThenStopsCleanly) {
    int port = TestClient::FreePort();
    ChildProcess server(Command({"--port", std::to_string(port)}), log_, environment_);
    ASSERT_TRUE(server.Started());

    TestClient client(port);
    bool answered = false;
    // The child needs time to open its port, so a throw counts as not up yet and is followed by a
    // 10 ms pause. 500 attempts make about 5 seconds of pauses before the test gives up and prints
    // the log.
    for (int attempt = 0; attempt < 500 && !answered; ++attempt) {
        try {
            answered = client.Get("/leaderboard/global/scores?page=1").Code() == 200;
        } catch (const std::exception&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ASSERT_TRUE(answered) << Log();
    client.SignIn("Ann");

    server.Signal(SIGTERM);
    // Wait gives no value when the child hangs past 10 seconds or dies by the signal, and an empty
    // optional differs from 0. So the program has to catch SIGTERM and exit by itself.
    EXPECT_EQ(server.Wait(10), 0) << Log();
    EXPECT_NE(Log().find("stopped"), std::string::npos) << Log();
    EXPECT_EQ(Log().find(TestClient::DefaultRequestKey), std::string::npos) << "no secret in the log";
}

TEST_P(ServerBinaryTest, RefusesPlainHttpOffLoopbackAndBadFlags) {
    // Each flag set has to end the program with status 2 within 10 seconds; port 70000, for
    // example, is above the highest port, 65535. The runs append to one log, so the check after
    // the loop searches the output of all four.
    for (const std::vector<std::string>& flags : std::vector<std::vector<std::string>>{
             {"--host", "0.0.0.0"}, {"--port", "70000"}, {"--cert", "only-a-cert.pem"}, {"--frobnicate", "1"}}) {
        ChildProcess server(Command(flags), log_, environment_);
        EXPECT_EQ(server.Wait(10), 2) << flags.front() << "\n" << Log();
    }
    EXPECT_NE(Log().find("--allow-plain-http"), std::string::npos) << Log();
}

// The value becomes the suffix of the test name, as in
// Binary/ServerBinaryTest.RefusesPlainHttpOffLoopbackAndBadFlags/SQLite, so one store can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Binary, ServerBinaryTest, ::testing::Values("SQLite", "PostgreSQL"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace qt::server::testing
