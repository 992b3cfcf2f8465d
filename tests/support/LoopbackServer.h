#pragma once
// A web server on 127.0.0.1 for tests where HTTP is the point: every GET is answered with the
// status and body the test sets, and the last request's path and query are kept.
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace orvane::testing {

class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            std::string query;
            for (const auto& [name, value] : request.params) query += (query.empty() ? "?" : "&") + name + "=" + value;
            lastTarget_ = request.path + query;
            ++requests_;
            response.status = status_;
            response.set_content(body_, "text/plain; charset=utf-8");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    // "http://127.0.0.1:PORT" + path.
    std::string Address(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string LastTarget() {
        std::lock_guard lock(mutex_);
        return lastTarget_;
    }
    int Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    std::mutex mutex_;
    int status_ = 200;
    std::string body_;
    std::string lastTarget_;
    int requests_ = 0;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace orvane::testing
