#pragma once
// A fake back end on 127.0.0.1 for HTTP tests: answers every method and path through one
// responder function and remembers what it was sent. Starts on a free port in the
// constructor and stops in the destructor.

#include <httplib.h>

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace veltest {

struct SeenRequest {
    std::string method;
    std::string path; // without the query
    std::string target; // the request target as sent, still percent-encoded
    std::string query;
    std::string body;
    httplib::Headers headers;

    bool hasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
    std::string header(const std::string& name) const
    {
        const auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

struct FakeAnswer {
    int status = 200;
    std::string body = "{}";
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // Held back this long (or until the back end stops) before answering.
    std::chrono::milliseconds delay{0};
};

inline FakeAnswer answer(int status, std::string body,
                         std::vector<std::pair<std::string, std::string>> headers = {})
{
    FakeAnswer made;
    made.status = status;
    made.body = std::move(body);
    made.headers = std::move(headers);
    return made;
}

class FakeBackEnd {
public:
    // `index` counts the requests seen so far, from 0.
    using Responder = std::function<FakeAnswer(const SeenRequest& request, int index)>;

    explicit FakeBackEnd(Responder responder = {})
        : m_responder(std::move(responder))
    {
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            handle(request, response);
        };
        const char* any = ".*";
        m_server.Get(any, handler);
        m_server.Post(any, handler);
        m_server.Put(any, handler);
        m_server.Patch(any, handler);
        m_server.Delete(any, handler);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this]() { m_server.listen_after_bind(); });
        // stop() is lost on a server that has not started listening yet.
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~FakeBackEnd()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_server.stop();
        m_thread.join();
    }

    FakeBackEnd(const FakeBackEnd&) = delete;
    FakeBackEnd& operator=(const FakeBackEnd&) = delete;

    int port() const { return m_port; }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    std::vector<SeenRequest> seen() const
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    void handle(const httplib::Request& request, httplib::Response& response)
    {
        SeenRequest seen;
        seen.method = request.method;
        seen.path = request.path;
        seen.target = request.target;
        seen.body = request.body;
        seen.headers = request.headers;
        for (const auto& [key, value] : request.params)
            seen.query += (seen.query.empty() ? "" : "&") + key + "=" + value;
        int index = 0;
        {
            std::lock_guard lock(m_mutex);
            index = static_cast<int>(m_seen.size());
            m_seen.push_back(seen);
        }
        const FakeAnswer answer = m_responder ? m_responder(seen, index) : FakeAnswer{};
        if (answer.delay.count() > 0) {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, answer.delay, [this]() { return m_stopping; });
        }
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers)
            response.set_header(name, value);
        response.set_content(answer.body, answer.contentType);
    }

    Responder m_responder;
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::vector<SeenRequest> m_seen;
};

} // namespace veltest
