// The feed-server program as a test or a developer starts it: the first line says where it listens and
// which CA to trust, the settings profile points the game at it, faults can be chosen on the command line,
// a bad one is refused, and SIGTERM ends it cleanly.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;  // the child's stdout
};

Child Spawn(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    args.insert(args.begin(), FEED_SERVER_EXE);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Child child;
    const int rc = posix_spawn(&child.pid, FEED_SERVER_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return {};
    }
    child.out = fdopen(fds[0], "r");
    return child;
}

std::string FirstLine(FILE* out) {
    char line[4096] = {};
    return std::fgets(line, sizeof line, out) ? std::string(line) : std::string();
}

int WaitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class FeedServerProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("feed-server-process-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(FeedServerProcess, SaysWhereItListensServesWithItsFaultsAndStopsOnSigterm) {
    Child child = Spawn({"--port", "0", "--cert-dir", dir_.string(), "--fault", "status-500:feed"});
    ASSERT_GT(child.pid, 0);
    const auto ready = nlohmann::json::parse(FirstLine(child.out));
    const int port = ready.at("port").get<int>();
    ASSERT_GT(port, 0);
    const std::string ca = ready.at("ca").get<std::string>();

    // The profile points the game's feed downloads at this server and its CA bundle at the server's CA.
    std::ifstream profileFile(ready.at("profile").get<std::string>());
    const auto profile = nlohmann::json::parse(profileFile);
    const std::string base = "https://127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(profile["promo"]["feed_url"], nlohmann::json::array({base + "/ad/1.json", base + "/ad/9.json"}));
    EXPECT_EQ(profile["net"]["ca_bundle"], ca);

    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path(ca.c_str());
    client.enable_server_certificate_verification(true);
    const auto feed = client.Get("/ad/1.json");
    ASSERT_TRUE(feed) << httplib::to_string(feed.error());
    EXPECT_EQ(feed->status, 500);  // the fault chosen at start
    EXPECT_EQ(client.Get("/uploads/adverts/1a.png")->status, 200);

    kill(child.pid, SIGTERM);
    EXPECT_EQ(WaitExit(child.pid), 0);
    std::fclose(child.out);
    // Every request is in the log file once the server has stopped.
    std::ifstream log(ready.at("log").get<std::string>());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["status"], 500);
    EXPECT_EQ(lines[0]["fault"], "status-500");
    EXPECT_EQ(lines[1]["path"], "/uploads/adverts/1a.png");
}

TEST_F(FeedServerProcess, RefusesAnUnknownFaultBeforeListening) {
    Child child = Spawn({"--port", "0", "--cert-dir", dir_.string(), "--fault", "slowish"});
    ASSERT_GT(child.pid, 0);
    EXPECT_EQ(FirstLine(child.out), "");  // no ready line
    EXPECT_EQ(WaitExit(child.pid), 2);
    std::fclose(child.out);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ca.pem"));
}

}  // namespace
