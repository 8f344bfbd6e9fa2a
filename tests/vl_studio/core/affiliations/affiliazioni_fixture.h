#pragma once
// Shared by the affiliation tests: a session in a given state, a container with a client aimed
// at a fake back end, and build counters for providers replaced in the container.

#include "vl_studio/core/api/api_client_provider.h"
#include "vl_studio/core/auth/auth_provider.h"

#include "platform/state/future_provider.h"
#include "platform/state/provider_container.h"
#include "tests/support/banco_relay.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace affiliazioni_fixture {

using Json = nlohmann::ordered_json;

class SessioneFissa : public vl::AuthNotifier {
public:
    explicit SessioneFissa(vl::AuthState stato)
        : m_stato(std::move(stato))
    {
    }
    vl::AuthState build(velplat::Ref&) override { return m_stato; }
    void cambia(vl::AuthState stato) { setState(std::move(stato)); }

private:
    vl::AuthState m_stato;
};

inline vl::AuthState sessioneStudio(vl::AuthRole role = vl::AuthRole::admin)
{
    vl::AuthState stato;
    stato.isAuthenticated = true;
    stato.role = role;
    return stato;
}

// The studio these tests sign in to.
inline std::shared_ptr<vl::ApiClient> clientVerso(const QString& origin)
{
    return veltest::clientVerso(origin, QStringLiteral("studio-nord"));
}

// The overrides of a session and a client; the test adds its own.
inline std::vector<velplat::ProviderOverride> baseOverrides(const vl::AuthState& stato, const QString& origin)
{
    return {vl::apiClientProvider.overrideWithValue(clientVerso(origin)),
            vl::authProvider.overrideWith([stato] { return std::make_unique<SessioneFissa>(stato); })};
}

// Counts the builds of replaced providers by name.
class Conteggi {
public:
    velplat::ProviderOverride futuro(const std::string& nome, const velplat::FutureProvider<Json>& provider,
                                     Json valore = Json::array())
    {
        m_conti[nome] = 0;
        return provider.overrideWith([this, nome, valore](velplat::Ref&) {
            ++m_conti[nome];
            return velplat::detail::readyTask<Json>(valore);
        });
    }
    velplat::ProviderOverride intero(const std::string& nome, const velplat::Provider<int>& provider)
    {
        m_conti[nome] = 0;
        return provider.overrideWith([this, nome](velplat::Ref&) { return ++m_conti[nome]; });
    }
    int operator[](const std::string& nome) const { return m_conti.at(nome); }
    const std::map<std::string, int>& tutti() const { return m_conti; }

private:
    std::map<std::string, int> m_conti;
};

} // namespace affiliazioni_fixture
