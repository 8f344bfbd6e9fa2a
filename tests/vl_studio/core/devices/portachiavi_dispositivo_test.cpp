#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/devices/portachiavi_dispositivo.h"
#include "vl_studio/core/devices/secure_key_unavailable_exception.h"

#include "platform/crypto/ed25519_key_pair.h"
#include "tests/support/scrigno_di_prova.h"
#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace portachiavi_dispositivo_test {

using namespace vl;

namespace {

using veltest::ScrignoDiProva;

// The seed as stored.
std::optional<QString> semeDi(const ScrignoDiProva& scrigno)
{
    const auto it = scrigno.valori.find(kChiaveSemeDispositivo);
    return it == scrigno.valori.end() ? std::nullopt : std::optional<QString>(it->second);
}

QString base64Di(int lunghezza, char riempi)
{
    return inBase64(QByteArray(lunghezza, riempi));
}

QString messaggioDi(const std::function<void()>& azione)
{
    try {
        azione();
    } catch (const SecureKeyUnavailableException& error) {
        return error.message();
    }
    return QStringLiteral("<nessun errore>");
}

} // namespace

TEST(PortachiaviDispositivoTest, FirstUseCreatesAndStoresOneSeedThenReusesIt)
{
    ScrignoDiProva scrigno;
    PortachiaviDispositivo portachiavi(scrigno);
    const auto prima = veltest::waitOrThrow(portachiavi.identita());
    const auto seconda = veltest::waitOrThrow(portachiavi.identita());
    EXPECT_EQ(prima.get(), seconda.get());
    ASSERT_TRUE(semeDi(scrigno).has_value());
    EXPECT_EQ(daBase64(*semeDi(scrigno))->size(), 32);
    EXPECT_EQ(scrigno.scritture, 1);

    PortachiaviDispositivo altro(scrigno);
    const auto terza = veltest::waitOrThrow(altro.identita());
    EXPECT_NE(terza.get(), prima.get());
    EXPECT_EQ(terza->chiaviPubbliche().ikPub(), prima->chiaviPubbliche().ikPub());
    EXPECT_EQ(scrigno.scritture, 1);
}

TEST(PortachiaviDispositivoTest, SimultaneousFirstUsesEndWithOneSeed)
{
    ScrignoDiProva scrigno;
    scrigno.lento = true;
    PortachiaviDispositivo a(scrigno), b(scrigno);
    auto primo = veltest::outcomeOf(a.identita());
    auto secondo = veltest::outcomeOf(b.identita());
    auto terzo = veltest::outcomeOf(a.identita());
    const auto ra = QCoro::waitFor(std::move(primo));
    const auto rb = QCoro::waitFor(std::move(secondo));
    const auto rc = QCoro::waitFor(std::move(terzo));
    ASSERT_FALSE(ra.error || rb.error || rc.error);
    EXPECT_EQ(scrigno.scritture, 1);
    EXPECT_EQ((*ra.value)->chiaviPubbliche().ikPub(), (*rb.value)->chiaviPubbliche().ikPub());
    EXPECT_EQ(ra.value->get(), rc.value->get());
}

TEST(PortachiaviDispositivoTest, StoredSeedFormsLoadTheSameIdentity)
{
    const QByteArray grezzo(32, '\x11');
    struct Caso {
        const char* nome;
        QString salvato;
    };
    const Caso casi[] = {
        {"plain", inBase64(grezzo)},
        {"blanks around", QStringLiteral("  ") + inBase64(grezzo) + QStringLiteral("\n")},
        {"44-byte DER form", inBase64(QByteArray(12, '\x30') + grezzo)},
    };
    IdentitaDispositivo atteso{velplat::SecretBytes::copyOf(grezzo)};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ScrignoDiProva scrigno;
        scrigno.valori[kChiaveSemeDispositivo] = caso.salvato;
        PortachiaviDispositivo portachiavi(scrigno);
        const auto identita = veltest::waitOrThrow(portachiavi.identita());
        EXPECT_EQ(identita->chiaviPubbliche().ikPub(), atteso.chiaviPubbliche().ikPub());
        EXPECT_EQ(identita->chiaviPubbliche().ekPub(), atteso.chiaviPubbliche().ekPub());
        EXPECT_EQ(scrigno.scritture, 0);
    }
}

TEST(PortachiaviDispositivoTest, DamagedSeedFailsEveryTimeAndIsNeverReplaced)
{
    for (const QString& danneggiato : {base64Di(31, 'a'), base64Di(33, 'a'), QStringLiteral("non è base64!")}) {
        SCOPED_TRACE(danneggiato.toStdString());
        ScrignoDiProva scrigno;
        scrigno.valori[kChiaveSemeDispositivo] = danneggiato;
        PortachiaviDispositivo portachiavi(scrigno);
        for (int volta = 0; volta < 2; ++volta) {
            EXPECT_EQ(messaggioDi([&] { veltest::waitOrThrow(portachiavi.identita()); }),
                      QStringLiteral("seme_dispositivo_malformato"));
        }
        EXPECT_EQ(semeDi(scrigno), danneggiato);
        EXPECT_EQ(scrigno.scritture, 0);
    }
}

TEST(PortachiaviDispositivoTest, StoreFailuresCarryTheirCauseAndKeepNothing)
{
    ScrignoDiProva scrigno;
    PortachiaviDispositivo portachiavi(scrigno);
    scrigno.rifiutaLettura = true;
    EXPECT_EQ(messaggioDi([&] { veltest::waitOrThrow(portachiavi.identita()); }), QStringLiteral("read_failed: locked"));
    scrigno.rifiutaLettura = false;
    scrigno.rifiutaScrittura = true;
    EXPECT_EQ(messaggioDi([&] { veltest::waitOrThrow(portachiavi.identita()); }),
              QStringLiteral("write_failed: disk full"));
    EXPECT_FALSE(semeDi(scrigno).has_value());
    scrigno.rifiutaScrittura = false;
    EXPECT_NE(veltest::waitOrThrow(portachiavi.identita()), nullptr);
    EXPECT_TRUE(semeDi(scrigno).has_value());
}

TEST(PortachiaviDispositivoTest, RosterViewForwardsToTheIdentity)
{
    ScrignoDiProva scrigno;
    PortachiaviDispositivo portachiavi(scrigno);
    IdentitaDaPortachiavi vista(portachiavi);
    const auto identita = veltest::waitOrThrow(portachiavi.identita());
    EXPECT_EQ(veltest::waitOrThrow(vista.impronta()), identita->impronta());
    EXPECT_EQ(veltest::waitOrThrow(vista.deviceId(QStringLiteral("studio-1"))),
              identita->deviceId(QStringLiteral("studio-1")));
    EXPECT_EQ(veltest::waitOrThrow(vista.chiaviPubbliche()).ekSig(), identita->chiaviPubbliche().ekSig());
}

} // namespace portachiavi_dispositivo_test
