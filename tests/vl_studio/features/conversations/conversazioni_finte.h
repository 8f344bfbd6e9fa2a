#pragma once
// Shared by the thread, send, repository and translation tests: a signed-in client pointed at
// a fake back end, a container that uses it, and the in-memory preferences the read marks and
// settings need.

#include "vl_studio/core/api/api_client.h"
#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/notifications/chat_unread_signal.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"
#include "tests/support/fake_back_end.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace conversazioni_finte {

class ConBackEnd : public ::testing::Test {
protected:
    void SetUp() override { vl::DevicePreferences::setInstance(m_prefs.get()); }
    void TearDown() override
    {
        for (const QString& id : vl::ChatUnreadSignal::pending())
            vl::ChatUnreadSignal::markRead(id);
        m_container.reset();
        m_server.reset();
        vl::DevicePreferences::setInstance(nullptr);
    }

    // Starts the fake back end and a container whose client is signed in to it.
    velplat::ProviderContainer& avvia(veltest::FakeBackEnd::Responder risponde,
                                      std::vector<velplat::ProviderOverride> altri = {},
                                      std::optional<velplat::HttpTimeouts> tempi = std::nullopt)
    {
        m_server = std::make_unique<veltest::FakeBackEnd>(std::move(risponde));
        vl::ApiClient::Config config;
        config.builtInBaseUrl = m_server->origin();
        if (tempi)
            config.timeouts = *tempi;
        m_client = std::make_shared<vl::ApiClient>(config);
        m_client->setSession(QStringLiteral("t"), QStringLiteral("s1"), QStringLiteral("admin"));
        altri.push_back(vl::apiClientProvider.overrideWithValue(m_client));
        m_container = std::make_unique<velplat::ProviderContainer>(std::move(altri));
        return *m_container;
    }

    // The requests seen with this method whose path (still encoded) ends with `coda`.
    std::vector<veltest::SeenRequest> viste(const std::string& metodo, const std::string& coda) const
    {
        std::vector<veltest::SeenRequest> trovate;
        for (const veltest::SeenRequest& r : m_server->seen()) {
            const std::string percorso = r.target.substr(0, r.target.find('?'));
            if (r.method == metodo && percorso.size() >= coda.size()
                && percorso.compare(percorso.size() - coda.size(), coda.size(), coda) == 0)
                trovate.push_back(r);
        }
        return trovate;
    }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    std::unique_ptr<veltest::FakeBackEnd> m_server;
    std::shared_ptr<vl::ApiClient> m_client;
    std::unique_ptr<velplat::ProviderContainer> m_container;
};

} // namespace conversazioni_finte
