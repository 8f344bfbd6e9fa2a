#pragma once
// The vault's restore-at-start object: brings the backup keys in line (four attempts, five
// seconds apart), proposes a restore when this installation lacks data a backup holds (once per
// installation: "vel_ripristino_controllato_v1"), and asks the user. The question itself is the
// settings side's dialog, handed in.

#include "vl_studio/core/vault/ripristino_dopo_reinstallazione.h"
#include "vl_studio/core/vault/ripristino_poi_backup.h"

#include <chrono>
#include <functional>
#include <optional>

namespace vl {

class AllineaChiave;

inline constexpr char kPrefRipristinoControllato[] = "vel_ripristino_controllato_v1";

class RipristinoAllAvvioVault final : public RipristinoAllAvvio {
public:
    using Allineamento = std::function<QCoro::Task<bool>()>;
    // The proposal for this installation (the settings pass codes and identities), or nothing.
    using Valutazione = std::function<QCoro::Task<std::optional<PropostaRipristino>>()>;
    using Esecuzione = std::function<QCoro::Task<EsitoRipristinoAggiuntivo>(PropostaRipristino)>;
    // The restore question: true to restore, false to decline, nothing when closed unanswered.
    using Domanda = std::function<QCoro::Task<std::optional<bool>>(QWidget* contesto, PropostaRipristino proposta)>;
    using Pausa = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

    RipristinoAllAvvioVault(Allineamento allineamento, Valutazione valutazione, Esecuzione esecuzione,
                            Domanda domanda, Pausa pausa);
    // `allinea` runs `chiave->allinea()`; `chiave` must stay alive while it runs.
    static Allineamento allineamentoDi(std::shared_ptr<AllineaChiave> chiave);

    QCoro::Task<bool> allinea() override;
    QCoro::Task<bool> daProporre() override;
    QCoro::Task<Risposta> chiediRipristino(QWidget* contesto) override;
    void segnaControllato() override;

    const std::optional<PropostaRipristino>& proposta() const { return m_proposta; }

private:
    Allineamento m_allineamento;
    Valutazione m_valutazione;
    Esecuzione m_esecuzione;
    Domanda m_domanda;
    Pausa m_pausa;
    std::optional<PropostaRipristino> m_proposta;
};

} // namespace vl
