#pragma once
// The call sheet, the one way to call a client: it reads the client's call permission, then
// offers to call (when permitted) or to ask the client for permission, shows a refused
// request with its details on demand and, once the user calls, turns into the outgoing call
// panel inside the same dialog. With `chiamaSubito` the call starts by itself as soon as the
// permission allows it.
//
//   velplat::start(apriFoglioChiamataWa(this, container, waUserId));

#include "vl_studio/features/conversations/calls/dati_chiamate_wa.h"
#include "vl_studio/features/conversations/calls/errore_chiamata_wa.h"

#include "vel_kit/i18n/s.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace velplat {
class ProviderContainer;
}

namespace vl::conversations {

class PannelloChiamataUscita;

struct PannelloPermessoTesti {
    static QString testo(const S& testi, const PermessoChiamata& permesso);
};

class PannelloPermessoChiamata : public QWidget {
    Q_OBJECT
public:
    PannelloPermessoChiamata(velplat::ProviderContainer& container, QString waUserId, bool chiamaSubito,
                             QWidget* parent = nullptr);

    bool inChiamata() const { return m_inChiamata; }
    // The call panel once the user called; null before.
    PannelloChiamataUscita* pannelloChiamata() const { return m_chiamata; }

private:
    enum class Lettura { inCorso, letta, fallitaChiamata, fallitaAltro };

    QCoro::Task<> leggiPermesso();
    QCoro::Task<> chiedi();
    void chiama();
    void aggiorna();

    velplat::ProviderContainer& m_container;
    QString m_waUserId;
    bool m_chiamaSubito;
    Lettura m_lettura = Lettura::inCorso;
    PermessoChiamata m_permesso;
    std::optional<ErroreChiamataWa> m_erroreLettura;
    bool m_chiedendo = false;
    bool m_chiesto = false;
    bool m_inChiamata = false;
    std::optional<ErroreChiamataWa> m_erroreChiamata;
    QVBoxLayout* m_colonna;
    QWidget* m_corpo = nullptr;
    PannelloChiamataUscita* m_chiamata = nullptr;
};

// Shows the sheet in a content dialog titled "conversations.chiamata_titolo"; completes when
// the dialog has closed. Closing it during a call hangs the call up.
QCoro::Task<> apriFoglioChiamataWa(QWidget* contesto, velplat::ProviderContainer& container, QString waUserId,
                                   bool chiamaSubito = false);
// The same with the provider scope of `contesto`: the conversation header's call action.
QCoro::Task<> apriFoglioChiamataWa(QWidget* contesto, QString waUserId);

} // namespace vl::conversations
