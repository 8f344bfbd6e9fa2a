#pragma once
// A fake back end for the invoice template: GET and POST of "/dash/finance/invoice-template"
// answer with what the test set, and a container whose ApiClient talks to it.

#include "tests/support/fake_back_end.h"
#include "vl_studio/core/api/api_client_provider.h"

#include "platform/state/provider_container.h"

#include <memory>
#include <mutex>
#include <string>

namespace invoice_template_back_end {

inline const std::string kPath = "/dash/finance/invoice-template";

class TemplateBackEnd {
public:
    void rispondiGet(int status, std::string body)
    {
        const std::lock_guard lock(m_mutex);
        m_get = {status, std::move(body)};
    }
    void rispondiPost(int status, std::string body)
    {
        const std::lock_guard lock(m_mutex);
        m_post = {status, std::move(body)};
    }

    int richieste(const std::string& method) const
    {
        int n = 0;
        for (const veltest::SeenRequest& seen : server.seen())
            n += seen.method == method && seen.path == kPath ? 1 : 0;
        return n;
    }

    // The body of the last POST, parsed keeping key order.
    nlohmann::ordered_json ultimoPost() const
    {
        nlohmann::ordered_json body;
        for (const veltest::SeenRequest& seen : server.seen())
            if (seen.method == "POST" && seen.path == kPath)
                body = nlohmann::ordered_json::parse(seen.body);
        return body;
    }

    std::unique_ptr<velplat::ProviderContainer> contenitore()
    {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = server.origin();
        auto client = std::make_shared<vl::ApiClient>(config);
        client->setSession(QStringLiteral("tok"), QStringLiteral("studio-nord"), QStringLiteral("admin"));
        return std::make_unique<velplat::ProviderContainer>(
            std::vector<velplat::ProviderOverride>{vl::apiClientProvider.overrideWithValue(client)});
    }

private:
    mutable std::mutex m_mutex;
    std::pair<int, std::string> m_get{200, "{}"};
    std::pair<int, std::string> m_post{200, "{}"};

public:
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& request, int) {
        const std::lock_guard lock(m_mutex);
        if (request.path != kPath)
            return veltest::answer(404, R"({"error":"not_found"})");
        const auto& [status, body] = request.method == "POST" ? m_post : m_get;
        return veltest::answer(status, body);
    }};
};

} // namespace invoice_template_back_end
