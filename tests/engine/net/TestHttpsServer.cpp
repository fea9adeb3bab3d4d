#include "TestHttpsServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace engine::net::test {
namespace {

std::size_t Count(const httplib::Request& request) { return std::stoul(request.matches[1].str()); }

}  // namespace

TestHttpsServer::TestHttpsServer(const TestCertificate& certificate)
    : server_(std::make_unique<httplib::SSLServer>(certificate.certificate.c_str(), certificate.key.c_str())) {
    auto& server = *server_;
    if (!server.is_valid()) throw std::runtime_error("the test server could not load its certificate");
    server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        ++requests_;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello, web", "text/plain"); });
    server.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(kBinaryBody, kBinaryBodySize), "image/png");
    });
    server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = static_cast<int>(Count(req));
        res.set_content("not here", "text/plain");
    });
    server.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(Count(req), 'x'), "text/plain");
    });
    server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t total = Count(req);
        res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= total) {
                sink.done();
                return true;
            }
            const std::string chunk(std::min<std::size_t>(256, total - offset), 'x');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    server.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const std::size_t left = Count(req);
        if (left == 0) {
            res.set_content("arrived", "text/plain");
        } else {
            res.set_redirect("/redirect/" + std::to_string(left - 1));
        }
    });
    server.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://127.0.0.1:" + std::to_string(port_) + "/text");
    });
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
        while (!Released()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.status = 503;
    });
    server.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 20 && !Released(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return !Released() && sink.write("tick", 4);
        });
    });
    port_ = server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server could not bind 127.0.0.1");
    thread_ = std::thread([&server] { server.listen_after_bind(); });
}

TestHttpsServer::~TestHttpsServer() {
    released_ = true;
    server_->stop();
    thread_.join();
}

std::string TestHttpsServer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace engine::net::test
