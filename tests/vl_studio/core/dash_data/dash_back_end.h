#pragma once
// A fake back end answering the dashboard paths from a table, and a container whose ApiClient
// and session point at it.

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"

#include "platform/state/provider_container.h"
#include "tests/support/fake_back_end.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace dash_back_end {

class SessioneFissa : public vl::AuthNotifier {
public:
    explicit SessioneFissa(vl::AuthState stato)
        : m_stato(std::move(stato))
    {
    }
    vl::AuthState build(velplat::Ref&) override { return m_stato; }

private:
    vl::AuthState m_stato;
};

inline vl::AuthState sessioneStudio(const QString& studioId = QStringLiteral("studio-nord"),
                                    vl::AuthRole ruolo = vl::AuthRole::admin)
{
    vl::AuthState stato;
    stato.isAuthenticated = true;
    stato.role = ruolo;
    stato.studioId = studioId;
    stato.email = QStringLiteral("ada@example.com");
    return stato;
}

// Answers "/dash<path>" with the body set for the path (404 otherwise); counts every request.
class DashBackEnd {
public:
    void rispondi(const std::string& path, std::string body, int status = 200)
    {
        const std::lock_guard lock(m_mutex);
        m_risposte[path] = {status, std::move(body)};
    }

    int richiesteA(const std::string& path) const
    {
        int n = 0;
        for (const veltest::SeenRequest& seen : server.seen())
            n += seen.path == "/dash" + path ? 1 : 0;
        return n;
    }

    // The query of the last request to `path` ("" when none).
    std::string ultimaQuery(const std::string& path) const
    {
        std::string query;
        for (const veltest::SeenRequest& seen : server.seen())
            if (seen.path == "/dash" + path)
                query = seen.query;
        return query;
    }

    std::shared_ptr<vl::ApiClient> client(const QString& userType = QStringLiteral("admin"), bool conSessione = true)
    {
        vl::ApiClient::Config config;
        config.builtInBaseUrl = server.origin();
        auto made = std::make_shared<vl::ApiClient>(config);
        if (conSessione)
            made->setSession(QStringLiteral("tok"), QStringLiteral("studio-nord"), userType);
        return made;
    }

    std::unique_ptr<velplat::ProviderContainer> contenitore(vl::AuthState stato = sessioneStudio(),
                                                            std::shared_ptr<vl::ApiClient> api = nullptr)
    {
        if (!api)
            api = client();
        return std::make_unique<velplat::ProviderContainer>(std::vector<velplat::ProviderOverride>{
            vl::apiClientProvider.overrideWithValue(api),
            vl::authProvider.overrideWith([stato] { return std::make_unique<SessioneFissa>(stato); })});
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::pair<int, std::string>> m_risposte;

public:
    veltest::FakeBackEnd server{[this](const veltest::SeenRequest& request, int) {
        const std::lock_guard lock(m_mutex);
        const auto it = request.path.rfind("/dash", 0) == 0 ? m_risposte.find(request.path.substr(5)) : m_risposte.end();
        if (it == m_risposte.end())
            return veltest::answer(404, R"({"error":"not_found"})");
        return veltest::answer(it->second.first, it->second.second);
    }};
};

} // namespace dash_back_end
