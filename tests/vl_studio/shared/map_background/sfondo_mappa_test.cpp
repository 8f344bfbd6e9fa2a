#include "vl_studio/shared/map_background/sfondo_mappa.h"

#include "platform/maps/vector_tile_layer.h"
#include "platform/prefs/preferences.h"
#include "tests/support/test_support.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace sfondo_mappa_test {

using namespace std::chrono_literals;
using vl::SfondoMappa;
using vl::StileMappa;

namespace {

// One reading of a style document that the test ends by hand.
struct Lettura {
    QUrl indirizzo;
    vl::CaricoCondiviso fine;
    vl::StileMappaLetto stile;
};

QCoro::Task<vl::StileMappaLetto> attendiLettura(std::shared_ptr<Lettura> lettura)
{
    auto attesa = lettura->fine.attendi();
    co_await attesa;
    if (lettura->fine.errore())
        std::rethrow_exception(lettura->fine.errore());
    // A copy: co_return of a member moves from it.
    vl::StileMappaLetto letto = lettura->stile;
    co_return letto;
}

// The retry's timer, fired by the test instead of by the clock.
struct Sveglia {
    bool attiva = false;
    std::chrono::milliseconds attesa{0};
    std::function<void()> allaScadenza;

    void suona()
    {
        ASSERT_TRUE(attiva);
        attiva = false;
        const std::function<void()> azione = allaScadenza;
        azione();
    }
};

class TimerFinto final : public velplat::DebounceTimer {
public:
    explicit TimerFinto(std::shared_ptr<Sveglia> sveglia)
        : m_sveglia(std::move(sveglia))
    {
    }
    void start(std::chrono::milliseconds wait, std::function<void()> done) override
    {
        m_sveglia->attiva = true;
        m_sveglia->attesa = wait;
        m_sveglia->allaScadenza = std::move(done);
    }
    void stop() override
    {
        m_sveglia->attiva = false;
        m_sveglia->allaScadenza = nullptr;
    }

private:
    std::shared_ptr<Sveglia> m_sveglia;
};

// The log lines written while it lives.
struct Registro {
    static inline QStringList righe;
    static void raccogli(QtMsgType, const QMessageLogContext&, const QString& riga) { righe << riga; }

    QtMessageHandler precedente;
    Registro()
        : precedente(qInstallMessageHandler(&raccogli))
    {
        righe.clear();
    }
    ~Registro() { qInstallMessageHandler(precedente); }
};

class SfondoMappaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::StiliMappa::setInstance(&m_stili);
        m_letturaPrima = vl::leggiStileMappa;
        vl::leggiStileMappa = [letture = &m_letture](QUrl indirizzo) {
            auto lettura = std::make_shared<Lettura>();
            lettura->indirizzo = indirizzo;
            letture->push_back(lettura);
            return attendiLettura(lettura);
        };
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
    }

    void TearDown() override
    {
        vl::leggiStileMappa = m_letturaPrima;
        vl::StiliMappa::setInstance(nullptr);
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
    }

    void riesce(std::size_t i)
    {
        auto stile = std::make_shared<velplat::MapStyle>();
        stile->name = "prova";
        m_letture.at(i)->stile = stile;
        m_letture.at(i)->fine.concludi(nullptr);
    }

    void fallisce(std::size_t i)
    {
        m_letture.at(i)->fine.concludi(std::make_exception_ptr(std::runtime_error("servizio irraggiungibile")));
    }

    std::unique_ptr<SfondoMappa> mappa(bool grigia, std::shared_ptr<Sveglia> sveglia = std::make_shared<Sveglia>())
    {
        auto fatta = std::make_unique<SfondoMappa>(grigia, nullptr, std::make_unique<TimerFinto>(std::move(sveglia)));
        fatta->resize(200, 120);
        fatta->show();
        return fatta;
    }

    static velplat::VectorTileLayer* strato(const SfondoMappa& sfondo, const QString& chiave)
    {
        return veltest::waitForWidget<velplat::VectorTileLayer>(&sfondo, chiave, [](const auto&) { return true; });
    }

    static QWidget* vuoto(const SfondoMappa& sfondo)
    {
        return sfondo.findChild<QWidget*>(QStringLiteral("sfondo_mappa_vuoto"));
    }

    vl::StiliMappa m_stili;
    vl::LetturaStileMappa m_letturaPrima;
    std::vector<std::shared_ptr<Lettura>> m_letture;
};

} // namespace

TEST_F(SfondoMappaTest, TwoMapsOfOneStyleShareOneReadingAndEachStyleHasItsDocument)
{
    const auto prima = mappa(true);
    const auto seconda = mappa(true);
    ASSERT_EQ(m_letture.size(), 1u);
    EXPECT_EQ(m_letture[0]->indirizzo, QUrl(QStringLiteral("https://tiles.openfreemap.org/styles/positron")));
    ASSERT_NE(vuoto(*prima), nullptr);
    EXPECT_EQ(QColor(vuoto(*prima)->grab().toImage().pixel(10, 10)).rgb(), QColor::fromRgba(vl::velSurfaceVariant(prima.get())).rgb());
    EXPECT_NE(vuoto(*seconda), nullptr);

    riesce(0);
    ASSERT_NE(strato(*prima, QStringLiteral("sfondo_mappa_grigia")), nullptr);
    ASSERT_NE(strato(*seconda, QStringLiteral("sfondo_mappa_grigia")), nullptr);
    EXPECT_EQ(vuoto(*prima), nullptr);
    EXPECT_EQ(strato(*prima, QStringLiteral("sfondo_mappa_grigia"))->mapStyle(), m_letture[0]->stile);

    const auto aColori = mappa(false);
    ASSERT_EQ(m_letture.size(), 2u);
    EXPECT_EQ(m_letture[1]->indirizzo, QUrl(QStringLiteral("https://tiles.openfreemap.org/styles/liberty")));
    riesce(1);
    EXPECT_NE(strato(*aColori, QStringLiteral("sfondo_mappa_colori")), nullptr);
    EXPECT_EQ(m_letture.size(), 2u);
}

TEST_F(SfondoMappaTest, TheTileServiceComesFromItsPreferenceWhenUsable)
{
    velplat::Preferences& preferenze = vl::DevicePreferences::instance();
    struct Caso {
        QString salvato;
        QString atteso;
    };
    const Caso casi[] = {
        {QStringLiteral("https://maps.example/base/"), QStringLiteral("https://maps.example/base/styles/dark")},
        {QStringLiteral("ftp://maps.example"), QStringLiteral("https://tiles.openfreemap.org/styles/dark")},
        {QStringLiteral("non un indirizzo"), QStringLiteral("https://tiles.openfreemap.org/styles/dark")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.salvato.toStdString());
        preferenze.setString(vl::kChiaveServizioMappe, caso.salvato);
        EXPECT_EQ(vl::indirizzoStileMappa(StileMappa::grigiaScura), QUrl(caso.atteso));
    }
    preferenze.remove(vl::kChiaveServizioMappe);
}

TEST_F(SfondoMappaTest, AFailedReadingLeavesTheCacheSoALaterMapStartsANewOneAtOnce)
{
    const auto sveglia = std::make_shared<Sveglia>();
    const auto prima = mappa(true, sveglia);
    {
        Registro registro;
        fallisce(0);
        ASSERT_TRUE(veltest::waitUntil([&] { return sveglia->attiva; }));
        EXPECT_TRUE(Registro::righe.contains(QStringLiteral("[mappa] stile grigia non letto: servizio irraggiungibile")))
            << Registro::righe.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(m_stili.voce(StileMappa::grigia), nullptr);
    EXPECT_NE(vuoto(*prima), nullptr);
    EXPECT_TRUE(sveglia->attiva);
    EXPECT_EQ(sveglia->attesa, 15s);
    EXPECT_TRUE(prima->riprovaInAttesa());

    const auto seconda = mappa(true);
    ASSERT_EQ(m_letture.size(), 2u) << "the later map does not wait for the first one's retry";

    // The first map's retry finds the second map's reading and joins it.
    sveglia->suona();
    EXPECT_EQ(m_letture.size(), 2u);
    riesce(1);
    EXPECT_NE(strato(*prima, QStringLiteral("sfondo_mappa_grigia")), nullptr);
    EXPECT_NE(strato(*seconda, QStringLiteral("sfondo_mappa_grigia")), nullptr);
    EXPECT_FALSE(sveglia->attiva);
}

TEST_F(SfondoMappaTest, AFailedStyleIsAskedAgainWhenTheRetryComes)
{
    const auto sveglia = std::make_shared<Sveglia>();
    const auto sfondo = mappa(false, sveglia);
    fallisce(0);
    ASSERT_TRUE(veltest::waitUntil([&] { return sveglia->attiva; }));
    sveglia->suona();
    ASSERT_EQ(m_letture.size(), 2u);
    EXPECT_EQ(m_letture[1]->indirizzo, m_letture[0]->indirizzo);
    fallisce(1);
    ASSERT_TRUE(veltest::waitUntil([&] { return sveglia->attiva; })) << "every failure waits for another retry";
    sveglia->suona();
    ASSERT_EQ(m_letture.size(), 3u);
    riesce(2);
    EXPECT_NE(strato(*sfondo, QStringLiteral("sfondo_mappa_colori")), nullptr);
}

TEST_F(SfondoMappaTest, SwitchingToTheDarkThemeReplacesTheGreyLayer)
{
    const auto sfondo = mappa(true);
    riesce(0);
    ASSERT_NE(strato(*sfondo, QStringLiteral("sfondo_mappa_grigia")), nullptr);

    vl::VelTheme::application()->setData(vl::AppTheme::darkTheme());
    ASSERT_EQ(m_letture.size(), 2u);
    EXPECT_EQ(m_letture[1]->indirizzo, QUrl(QStringLiteral("https://tiles.openfreemap.org/styles/dark")));
    EXPECT_NE(vuoto(*sfondo), nullptr) << "the dark style is not read yet";
    riesce(1);
    EXPECT_NE(strato(*sfondo, QStringLiteral("sfondo_mappa_grigiaScura")), nullptr);
    EXPECT_EQ(sfondo->findChild<QWidget*>(QStringLiteral("sfondo_mappa_grigia")), nullptr);

    // Back to light: the grey style is taken from the cache.
    vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
    EXPECT_NE(strato(*sfondo, QStringLiteral("sfondo_mappa_grigia")), nullptr);
    EXPECT_EQ(m_letture.size(), 2u);
}

TEST_F(SfondoMappaTest, ClosingAMapCancelsItsPendingRetry)
{
    const auto sveglia = std::make_shared<Sveglia>();
    auto sfondo = mappa(true, sveglia);
    fallisce(0);
    ASSERT_TRUE(veltest::waitUntil([&] { return sveglia->attiva; }));
    sfondo.reset();
    EXPECT_FALSE(sveglia->attiva);
    EXPECT_FALSE(sveglia->allaScadenza);
    veltest::processPostedEvents();
    EXPECT_EQ(m_letture.size(), 1u);
}

TEST_F(SfondoMappaTest, AStyleThatFailsAfterTheMapSwitchedAwayIsNotRetried)
{
    const auto sveglia = std::make_shared<Sveglia>();
    const auto sfondo = mappa(true, sveglia);
    vl::VelTheme::application()->setData(vl::AppTheme::darkTheme());
    ASSERT_EQ(m_letture.size(), 2u);

    fallisce(0);
    ASSERT_TRUE(veltest::waitUntil([&] { return m_stili.voce(StileMappa::grigia) == nullptr; }));
    veltest::processPostedEvents();
    EXPECT_FALSE(sveglia->attiva) << "the light style is no longer the one shown";
    EXPECT_NE(vuoto(*sfondo), nullptr);

    riesce(1);
    EXPECT_NE(strato(*sfondo, QStringLiteral("sfondo_mappa_grigiaScura")), nullptr);
    veltest::processPostedEvents();
    EXPECT_EQ(m_letture.size(), 2u);
}

} // namespace sfondo_mappa_test
