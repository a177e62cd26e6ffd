/*
 * Runs web requests against servers on the loopback address and checks how each ends: with a body,
 * with a network error or by time-out. Ordinary answers and redirects come from httplib servers,
 * each held by an object that listens on a thread for as long as it lives; replies that break HTTP
 * come from the raw server. A request is polled to its end, with a collecting handler where the
 * body is to be streamed. A server is declared before the object that listens on it, so that it
 * outlives the thread.
 */
#include "platform/net/web_request.h"

#include <future>
#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "tests/platform/net/raw_server.h"
#include "tests/support/folders.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using tf::WebRequest;

// Serves on a free port of the loopback address while it exists.
class Listening {
public:
    // The members' order matters: binding yields the port before the thread begins to accept. The
    // wait makes sure that the destructor's stop() meets a running server, even if a test ends at
    // once.
    explicit Listening(httplib::Server& server)
        : server_(server), port_(server.bind_to_any_port("127.0.0.1")), thread_([&] { server.listen_after_bind(); }) {
        while (!server.is_running()) std::this_thread::yield();
    }
    // Stopping makes listen_after_bind() return, and the jthread, destroyed after this body, then
    // joins. Without the stop, that join would wait for ever.
    ~Listening() { server_.stop(); }

    std::string Url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server& server_;
    int port_;
    std::jthread thread_;
};

struct Collector final : tf::ResponseHandler {
    void Begin(const WebRequest&) override {}
    void ReceiveContentLength(int64_t length) override { announced = length; }
    // True as soon as a byte is held, so only an empty piece before any data gives false.
    bool ReceiveData(std::string_view bytes) override { return !data.append(bytes).empty(); }
    void CompleteContent() override { complete = true; }
    float GetProgress() const override { return 0.0f; }

    // Stays negative when no length is announced, which tells that case from a length of zero.
    int64_t announced = -1;
    std::string data;
    bool complete = false;
};

// Answers the number of polls.
int Finish(WebRequest& request) {
    // One for the poll that ends the loop. Nothing sleeps here, so Poll() itself has to set the
    // pace, and the time-out tests count on that: they allow fewer than 100 or 200 polls for a
    // time-out of one second.
    int polls = 1;
    while (!request.Poll()) ++polls;
    return polls;
}

TEST(WebRequests, FollowRedirectsToTheWebOnly) {
    const testing_support::TempFolder folder;
    // The file really exists, so a request that did read it would show its text as the body
    // instead of failing for want of a file.
    testing_support::WriteFile(folder / "secret", "secret");
    const std::string file = "file://" + (folder / "secret").string();
    httplib::Server server;
    server.Get("/here", [](auto&, auto& reply) { reply.set_content("hello", "text/plain"); });
    server.Get("/moved", [](auto&, auto& reply) { reply.set_redirect("/here"); });
    server.Get("/round", [](auto&, auto& reply) { reply.set_redirect("/round"); });
    server.Get("/file", [&](auto&, auto& reply) { reply.set_redirect(file); });
    const Listening site(server);

    const std::pair<std::string, std::string> cases[] = {
        {site.Url("/moved"), "hello"}, {site.Url("/round"), ""}, {site.Url("/file"), ""}, {file, ""}, {"", ""}};
    // An empty body stands for an expected failure, so each case checks the body and the error
    // flag together.
    for (const auto& [url, body] : cases) {
        WebRequest request({.url = url});
        Finish(request);
        EXPECT_EQ(request.Body(), body) << url;
        EXPECT_EQ(request.IsNetworkError(), body.empty()) << url;
    }
}

TEST(WebRequests, EscapeWhatAFileNameMayHoldAndKeepWhatIsEscaped) {
    httplib::Server server;
    // Echoes the target as it came over the wire; the request's path would already be decoded.
    server.Get(".*", [](auto& request, auto& reply) { reply.set_content(request.target, "text/plain"); });
    const Listening site(server);
    // The space and the two UTF-8 bytes of the accented letter get escaped, while %2F stays and
    // does not become %252F. The comparison ignores case because %c3 and %C3 mean the same.
    for (const auto& [path, sent] :
         {std::pair{"/new set/é.txt", "/new%20set/%C3%A9.txt"}, {"/a%2Fb?c=d&e=%3D", "/a%2Fb?c=d&e=%3D"}}) {
        WebRequest request({.url = site.Url(path)});
        Finish(request);
        EXPECT_STRCASEEQ(request.Body().c_str(), sent);
    }
}

// A key and a certificate of its own for the loopback address.
struct SelfSigned {
    SelfSigned() {
        // The name still belongs to the certificate, so it isn't freed here. Setting it as the
        // issuer too makes the certificate its own authority.
        X509_NAME* name = X509_get_subject_name(certificate.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const uint8_t*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate.get(), name);
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
        X509_set_pubkey(certificate.get(), key.get());
        X509V3_CTX context;
        X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
        // The URLs name a bare address, which is matched against an IP entry among the alternative
        // names.
        X509_EXTENSION* address = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
        // The certificate takes a copy of the extension, hence the free that follows.
        X509_add_ext(certificate.get(), address, -1);
        X509_EXTENSION_free(address);
        // Comes last because the signature covers the fields set above; a later change to them
        // would make it invalid.
        X509_sign(certificate.get(), key.get(), EVP_sha256());
    }

    // A file that names it as an authority.
    std::string Written(const testing_support::TempFolder& folder) const {
        const std::string path = folder / "authority.pem";
        // Freed on return, which flushes and closes the file before the caller passes its path on.
        const std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(path.c_str(), "w"), &BIO_free);
        PEM_write_bio_X509(file.get(), certificate.get());
        return path;
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), &EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> certificate{X509_new(), &X509_free};
};

TEST(WebRequests, RefuseACertificateThatNobodyVouchesFor) {
    const SelfSigned own;
    httplib::SSLServer server(own.certificate.get(), own.key.get());
    server.Get("/", [](auto&, auto& reply) { reply.set_content("hello", "text/plain"); });
    const Listening site(server);

    WebRequest refused({.url = site.Url("/", "https")});
    Finish(refused);
    // The second request meets the same server and certificate and differs only in its
    // authorities, so what fails here is the trust, not the connection.
    EXPECT_THAT(refused.Error(), HasSubstr("certificate"));

    const testing_support::TempFolder folder;
    WebRequest vouched({.url = site.Url("/", "https"), .authorities = own.Written(folder)});
    Finish(vouched);
    EXPECT_EQ(vouched.Body(), "hello");
}

// What came over HTTPS may be relied on where the rest would not be, so a redirect never leaves it.
TEST(WebRequests, FollowNoRedirectFromHttpsToHttp) {
    httplib::Server plain;
    plain.Get("/here", [](auto&, auto& reply) { reply.set_content("plain", "text/plain"); });
    const Listening open(plain);
    const SelfSigned own;
    httplib::SSLServer server(own.certificate.get(), own.key.get());
    server.Get("/here", [](auto&, auto& reply) { reply.set_content("sealed", "text/plain"); });
    server.Get("/within", [](auto&, auto& reply) { reply.set_redirect("/here"); });
    server.Get("/out", [&](auto&, auto& reply) { reply.set_redirect(open.Url("/here")); });
    const Listening site(server);
    httplib::Server back;
    back.Get("/in", [&](auto&, auto& reply) { reply.set_redirect(site.Url("/here", "https")); });
    const Listening before(back);

    const testing_support::TempFolder folder;
    // Staying on HTTPS and moving up to it both work. Only the step down fails, although the plain
    // server would have answered with a body of its own, so an empty body shows that the redirect
    // wasn't followed.
    const std::pair<std::string, std::string> cases[] = {
        {site.Url("/within", "https"), "sealed"}, {site.Url("/out", "https"), ""}, {before.Url("/in"), "sealed"}};
    for (const auto& [url, body] : cases) {
        WebRequest request({.url = url, .authorities = own.Written(folder)});
        Finish(request);
        EXPECT_EQ(request.Body(), body) << url;
        EXPECT_EQ(request.IsNetworkError(), body.empty()) << url;
    }
}

// Replies that no HTTP library would send. Each fails within the time-out, without holding much, whether the body goes
// to memory or to a handler.
TEST(WebRequests, FailOnRepliesThatBreakTheProtocol) {
    using Connection = testing_support::RawServer::Connection;
    const std::string line(65536, 'a');
    const std::pair<const char*, std::function<void(Connection&)>> cases[] = {
        {"a header line without end",
         [&](Connection& c) {
             // The loop goes on until Send() fails, so it is the client that has to give up on the
             // endless line.
             c.Send("HTTP/1.1 200 OK\r\nX-A: ") && [&] {
                 while (c.Send(line)) {
                 }
                 return true;
             }();
         }},
        {"headers without end",
         [](Connection& c) {
             c.Send("HTTP/1.1 200 OK\r\n");
             for (int i = 0; c.Send("X-" + std::to_string(i) + ": v\r\n"); ++i) {
             }
         }},
        {"no status line", [](Connection& c) { c.Send("HELLO\r\n\r\nbody"); }},
        {"a body shorter than its length",
         [](Connection& c) { c.Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabcd"); }},
        {"a negative length", [](Connection& c) { c.Send("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nabcd"); }},
        {"a chunk longer than any",
         [](Connection& c) {
             // More hex digits than the sixteen that fit into 64 bits, so the size can't be held
             // in such an integer.
             c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFF\r\nabcd");
         }},
        {"no length and no end",
         [](Connection& c) {
             // Without a length the body ends when the connection closes, and the pause holds it
             // open far beyond the request's one second. The four bytes must not pass for a whole
             // body. Once the client leaves, the pause ends early and the server is free for the
             // next request.
             c.Send("HTTP/1.1 200 OK\r\n\r\nabcd");
             c.Pause(60000);
         }},
        {"a redirect to another scheme",
         [](Connection& c) {
             c.Send("HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/x\r\nContent-Length: 0\r\n\r\n");
         }},
    };
    for (const auto& [name, answer] : cases) {
        const testing_support::RawServer server(answer);
        Collector collector;
        // The cast gives both entries one type, which a braced list in a range-for needs.
        for (Collector* handler : {static_cast<Collector*>(nullptr), &collector}) {
            WebRequest request({.url = server.Url(), .timeout = 1, .handler = handler});
            Finish(request);
            EXPECT_TRUE(request.IsNetworkError()) << name;
            // Four bytes is the most that a case sends as its body; nothing of the endless headers
            // may turn up here.
            EXPECT_LE(request.Body().size() + collector.data.size(), 4u) << name;
            EXPECT_FALSE(collector.complete) << name;
        }
    }
}

// An answer that never comes ends at the request's time-out; with a handler, the download's own deadline ends it.
TEST(WebRequests, TimeOutOnInterimRepliesWithoutEnd) {
    const testing_support::RawServer server([](testing_support::RawServer::Connection& c) {
        while (c.Send("HTTP/1.1 102 Processing\r\n\r\n")) c.Pause(100);
    });
    WebRequest request({.url = server.Url(), .timeout = 1});
    EXPECT_LT(Finish(request), 200);
    EXPECT_THAT(request.Error(), HasSubstr("Timeout"));
}

TEST(WebRequests, TimeOutAfterAboutAsManyFramesAsInRealTime) {
    std::promise<void> release;
    httplib::Server server;
    // A shared future, because httplib stores the handler as a copyable function and both requests
    // wait on the same release.
    server.Get("/", [released = release.get_future().share()](auto&, auto&) { released.wait(); });
    const Listening site(server);

    Collector collector;
    for (Collector* handler : {static_cast<Collector*>(nullptr), &collector}) {
        WebRequest request({.url = site.Url("/"), .timeout = 1, .handler = handler});
        // A busy machine only makes them fewer.
        EXPECT_LT(Finish(request), 100);
        EXPECT_THAT(request.Error(), HasSubstr("Timeout"));
    }
    // Handlers may still be waiting, and the server's thread can't finish before they do, so
    // without this the test would hang at its end. The checks above are EXPECTs, which don't
    // return early and skip it.
    release.set_value();
}

TEST(WebRequests, ADownloadMayOutlastItsTimeoutWhileDataArrives) {
    httplib::Server server;
    server.Get("/", [](auto&, httplib::Response& reply) {
        // Twelve single bytes, 100 ms apart, take 1.2 s: longer than the time-out of 1 s, though
        // no gap between them comes near it.
        reply.set_content_provider(12, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(100ms);
            return sink.write("x", 1);
        });
    });
    const Listening site(server);

    Collector collector;
    WebRequest request({.url = site.Url("/"), .timeout = 1, .handler = &collector});
    Finish(request);
    EXPECT_EQ(request.Error(), "");
    EXPECT_TRUE(collector.complete);
}

TEST(WebRequests, AnnounceLengthsBeyond32BitsAndDoNotCompleteWhenAborted) {
    // 5 GiB, or 5368709120 bytes; cut to 32 bits it would read as 1 GiB. The shift is done on an
    // int64_t because it would overflow an int.
    constexpr int64_t kLength = int64_t{5} << 30;
    httplib::Server server;
    server.Get("/", [](auto&, httplib::Response& reply) {
        reply.set_content_provider(kLength, "text/plain",
                                   [](size_t, size_t, httplib::DataSink& sink) { return sink.write("data", 4); });
    });
    const Listening site(server);

    Collector collector;
    WebRequest request({.url = site.Url("/"), .handler = &collector});
    while (collector.data.empty()) ASSERT_FALSE(request.Poll());
    // Some data has arrived but far from all, so the abort meets a transfer in progress. The next
    // poll has to report the end as a network error, without CompleteContent() being called.
    request.Abort();
    EXPECT_EQ(collector.announced, kLength);
    EXPECT_TRUE(request.Poll() && request.IsNetworkError());
    EXPECT_FALSE(collector.complete);
}

}  // namespace
