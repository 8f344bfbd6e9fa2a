#pragma once
// This device's role in the signed-in studio: not linked, the principal, a companion (linked by
// invitation or through the cloud) or simply linked. Screens show their linking empty state on
// a device known to be not linked. The role is remembered per studio account, learnt once from
// the back end by enrolling when nothing better is remembered, and follows the roster's
// "principale" declarations.
//
//   velplat::NotifierProvider<vl::RuoloNotifier> ruolo("ruolo", [=] {
//       return std::make_unique<vl::RuoloNotifier>(memoria, fabbricaAzioni); });
//   container.read(ruolo).ruolo;                 // a VistaRuolo
//   container.readNotifier(ruolo).segna(vl::RuoloDispositivo::compagno);
//
// The notifier never fails outward: preference and back-end failures leave the view as it was.

#include "vl_studio/core/devices/riga_roster.h"

#include "platform/state/notifier.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace vl {

class PortachiaviDispositivo;
class ServizioRoster;
class ApiClient;

enum class RuoloDispositivo { nonCollegato, principale, compagno, collegato };

QString nomeDi(RuoloDispositivo ruolo);
// Trimmed and compared with the names; an unknown text gives nonCollegato.
RuoloDispositivo ruoloDaValore(const QString& valore);

struct VistaRuolo {
    RuoloDispositivo ruolo = RuoloDispositivo::nonCollegato;
    // From a stored value, the back end or a declaration; false while only the first guess.
    bool noto = false;
    // The first reading has finished, whatever its outcome.
    bool caricato = false;

    VistaRuolo copiaCon() const { return VistaRuolo{ruolo, noto, true}; }
    bool operator==(const VistaRuolo&) const = default;
};

// The role named by an enrolment answer, or none when it names none.
std::optional<RuoloDispositivo> ruoloDaEsito(const EsitoArruolamento& esito);
// ruoloDaEsito, else collegato for an active device and nonCollegato otherwise.
RuoloDispositivo ruoloDaLettura(const EsitoArruolamento& esito);

// Preference key of the remembered role (studio-scoped).
inline const QString kChiaveRuoloDispositivo = QStringLiteral("dispositivo_ruolo_v1");

class MemoriaRuolo {
public:
    virtual ~MemoriaRuolo() = default;
    virtual QCoro::Task<std::optional<RuoloDispositivo>> leggi() = 0;
    virtual QCoro::Task<> scrivi(RuoloDispositivo ruolo) = 0;
};

// The studio-scoped preference "dispositivo_ruolo_v1".
class MemoriaRuoloPrefs final : public MemoriaRuolo {
public:
    QCoro::Task<std::optional<RuoloDispositivo>> leggi() override;
    QCoro::Task<> scrivi(RuoloDispositivo ruolo) override;
};

class AzioniCollegamentoDispositivo {
public:
    virtual ~AzioniCollegamentoDispositivo() = default;
    virtual QCoro::Task<EsitoArruolamento> arruola(QString invitoId = {}) = 0;
};

// Enrols in the client's current studio (an empty one when signed out).
class AzioniCollegamentoDispositivoVere final : public AzioniCollegamentoDispositivo {
public:
    // `portachiavi` must outlive the actions.
    AzioniCollegamentoDispositivoVere(std::shared_ptr<ApiClient> client, PortachiaviDispositivo& portachiavi);
    ~AzioniCollegamentoDispositivoVere() override;
    QCoro::Task<EsitoArruolamento> arruola(QString invitoId = {}) override;

private:
    std::shared_ptr<ApiClient> m_client;
    std::unique_ptr<ServizioRoster> m_roster;
};

class RuoloNotifier final : public velplat::Notifier<VistaRuolo> {
public:
    using FabbricaAzioni = std::function<std::shared_ptr<AzioniCollegamentoDispositivo>()>;

    RuoloNotifier(std::shared_ptr<MemoriaRuolo> memoria, FabbricaAzioni azioni);
    ~RuoloNotifier() override;

    // The first build starts the first reading on the next loop turn.
    VistaRuolo build(velplat::Ref& ref) override;

    // Reads the remembered role and, when none other than nonCollegato is remembered, asks the
    // back end (once in the notifier's life).
    QCoro::Task<> rileggi();
    void segna(RuoloDispositivo ruolo);
    void daDichiarazione(std::optional<bool> principale);

    // The first reading has finished.
    bool pronto() const { return m_pronto; }

private:
    QCoro::Task<> chiedi();
    void imposta(VistaRuolo vista);

    std::shared_ptr<MemoriaRuolo> m_memoria;
    FabbricaAzioni m_azioni;
    bool m_chiesto = false;
    bool m_avviato = false;
    bool m_pronto = false;
    VistaRuolo m_vista;
    // Cleared by the destructor: a reading that outlives the notifier stops there.
    std::shared_ptr<bool> m_vivo = std::make_shared<bool>(true);
};

} // namespace vl
