// A server on a free port of the loopback address that answers every connection with bytes of its own making, as a
// broken or hostile one would: no HTTP library in between.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace testing_support {

class RawServer {
public:
    class Connection {
    public:
        // False once the client has gone or the server stops.
        bool Send(std::string_view bytes);
        // Waits in small steps while the server runs and the client stays; false when either ends.
        bool Pause(int milliseconds);

    private:
        friend class RawServer;
        Connection(int socket, const std::atomic<bool>& stopping) : socket_(socket), stopping_(stopping) {}
        int socket_;
        const std::atomic<bool>& stopping_;
    };

    // `answer` runs on the server's thread for each connection, once its request has been read.
    explicit RawServer(std::function<void(Connection&)> answer);
    ~RawServer();

    std::string Url(const std::string& path = "/") const;

private:
    void Serve();

    std::function<void(Connection&)> answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::jthread thread_;
};

}  // namespace testing_support
