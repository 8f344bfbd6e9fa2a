#pragma once
// A shown window holding a LoginScreen wired to a fake door that records every call and
// answers what the test sets; helpers to find, type into and click the screen's controls.

#include "platform/async/zone_handler.h"
#include "platform/ui/motion.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/pill_notice.h"
#include "tests/support/test_support.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/api/scelta_studio_richiesta.h"
#include "vl_studio/features/auth/login_screen.h"
#include "vl_studio/shared/notices/porta_avvisi.h"
#include "vl_studio/shared/dialogs/vel_dialoghi.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace veltest {

struct ChiamataPorta {
    QString email;
    QString password;
    QString studioId;
    std::optional<vl::PostoAccesso> scelta;
};

// What the screen sends and what it is answered. Shared with the door's functions, so it
// outlives a screen that closes during a test.
struct FintaPorta {
    vl::AuthState stato;
    std::vector<std::function<void()>> ascoltatori;
    int erroriCancellati = 0;

    std::deque<vl::EsitoEntra> esiti;
    std::vector<ChiamataPorta> porta;
    std::optional<nlohmann::ordered_json> rispostaRegistrazione;
    std::vector<vl::AuthApi::RegisterStudio> registrazioni;
    bool codiceValido = false;
    QStringList codici;
    bool dentroDopoVerifica = true;
    QStringList dopoVerifica;
    bool rimandaFallisce = false;
    int rimandati = 0;
    QStringList dimenticate;
    vl::EsitoEntra esitoReset;
    QStringList reset;
    std::optional<nlohmann::ordered_json> avvioGoogle;
    QStringList avviiGoogle;
    std::optional<bool> permesso;
    QStringList navigazioni;
    bool browserOk = true;
    QList<QUrl> aperti;
    std::deque<std::optional<vl::PostoAccesso>> sceltePosto;
    QList<QList<vl::PostoAccesso>> postiMostrati;
    QString paeseDispositivo;

    // The Google return: the exchange and the creation answer, or ask for a studio choice, or
    // fail when neither is set; the session then opens unless `sessioneRifiutata`.
    std::optional<nlohmann::ordered_json> rispostaScambio;
    std::optional<vl::SceltaStudioRichiesta> sceltaScambio;
    QStringList scambi;
    // While set, an exchange waits before answering.
    bool scambioSospeso = false;
    std::optional<nlohmann::ordered_json> rispostaCreazione;
    std::optional<vl::SceltaStudioRichiesta> sceltaCreazione;
    QStringList creazioni;
    bool sessioneRifiutata = false;
    QList<QStringList> sessioni;
    // Quick sign-ins handed over by the remembered accounts, and the list's maker.
    bool improntaOk = true;
    QList<nlohmann::ordered_json> impronte;
    std::function<QWidget*(std::function<QCoro::Task<bool>(nlohmann::ordered_json)>)> ricordati;
    // The shop hand-over, when a test wires one (a real shop session, for instance).
    std::function<QCoro::Task<>(nlohmann::ordered_json)> entraNegozio;

    void cambia(const vl::AuthState& nuovo)
    {
        stato = nuovo;
        for (const auto& ascolta : ascoltatori)
            ascolta();
    }
};

vl::auth::PortaAccesso portaFinta(std::shared_ptr<FintaPorta> f);

class LoginTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the screen (after the test set the fake's answers that the opening reads).
    void apri(bool crea = false);

    template<typename W = QWidget>
    W* trova(const QString& name) const
    {
        // A key can exist on a hidden face too: the one shown wins.
        W* any = nullptr;
        for (W* widget : m_root->findChildren<W*>(name)) {
            if (widget->isVisible())
                return widget;
            any = widget;
        }
        return any;
    }
    template<typename W = QWidget>
    W* aspetta(const QString& name) const
    {
        W* found = nullptr;
        veltest::waitUntil([&] {
            found = trova<W>(name);
            return found && found->isVisible();
        });
        return found;
    }
    void scrivi(const QString& field, const QString& text);
    void premi(const QString& button);
    // The text of the notice on screen, empty when none.
    QString avviso() const;
    // Spins the loop until `done` or a generous limit.
    bool finche(const std::function<bool()>& done) { return veltest::waitUntil(done); }
    static QString t(const QString& key, const vl::S::Params& params = {}) { return vl::S::current().t(key, params); }

    std::shared_ptr<FintaPorta> finta = std::make_shared<FintaPorta>();
    QPointer<vl::auth::LoginScreen> screen;

private:
    std::unique_ptr<QWidget> m_root;
};

} // namespace veltest
