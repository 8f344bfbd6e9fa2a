#pragma once
// A session notifier that is signed in as the test says, from its first build: the state is
// given whole, and the notifier's own start-up (attaching to its container) still runs.

#include "vl_studio/core/auth/auth_notifier.h"

namespace veltest {

class SessioneData : public vl::AuthNotifier {
public:
    explicit SessioneData(vl::AuthState stato)
        : m_stato(std::move(stato))
    {
    }
    vl::AuthState build(velplat::Ref& ref) override
    {
        vl::AuthNotifier::build(ref);
        return m_stato;
    }

private:
    vl::AuthState m_stato;
};

} // namespace veltest
