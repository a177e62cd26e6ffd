#include "tests/platform/net/raw_server.h"

#include <algorithm>
#include <chrono>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

bool RawServer::Connection::Send(std::string_view bytes) {
    while (!bytes.empty() && !stopping_) {
        pollfd ready{socket_, POLLOUT, 0};
        if (poll(&ready, 1, 50) <= 0) continue;
        const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return !stopping_;
}

bool RawServer::Connection::Pause(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
        // The client's leaving ends the pause, or the next connection would wait for it and meet only silence.
        pollfd readable{socket_, POLLIN, 0};
        if (poll(&readable, 1, std::min(milliseconds, 10)) <= 0) continue;
        char ignored[4096];
        if (recv(socket_, ignored, sizeof ignored, 0) <= 0) return false;
    }
    return !stopping_;
}

RawServer::RawServer(std::function<void(Connection&)> answer) : answer_(std::move(answer)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
    listen(listener_, 16);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::jthread([this] { Serve(); });
}

RawServer::~RawServer() {
    stopping_ = true;
    thread_.join();
    close(listener_);
}

std::string RawServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// One connection at a time, which is all that a client of these tests opens.
void RawServer::Serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) continue;
        const int socket = accept(listener_, nullptr, nullptr);
        if (socket < 0) continue;
        // The request: everything up to the blank line, and a body that comes with it is ignored.
        std::string request;
        char piece[4096];
        while (!stopping_ && request.find("\r\n\r\n") == std::string::npos) {
            pollfd readable{socket, POLLIN, 0};
            if (poll(&readable, 1, 50) <= 0) continue;
            const ssize_t got = recv(socket, piece, sizeof piece, 0);
            if (got <= 0) break;
            request.append(piece, static_cast<size_t>(got));
        }
        Connection connection(socket, stopping_);
        if (!stopping_) answer_(connection);
        close(socket);
    }
}

}  // namespace testing_support
