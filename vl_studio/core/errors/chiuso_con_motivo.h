#pragma once
// The shape every "closed for a known reason" failure shares: a reason, an optional message and
// the text "<Class>(<reason>[: <message>])". Each service names its own instantiation, so a
// catch site still tells the envelopes, the keys and the roster apart.
//
//   enum class MotivoRosterChiuso { scrignoAssente, ... };
//   QString nomeDi(MotivoRosterChiuso motivo);   // found by argument-dependent lookup
//   using RosterChiusoException = ChiusoConMotivo<MotivoRosterChiuso, "RosterChiusoException">;
//
// The refusal by a relay (an error code and an HTTP status, 0 when it could not be reached)
// has the same kind of shape: RifiutoConStato.

#include <QString>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace vl {

// A class name given as a template argument.
template<std::size_t N>
struct NomeEccezione {
    constexpr NomeEccezione(const char (&testo)[N]) { std::copy_n(testo, N, this->testo); }
    char testo[N];
};

namespace detail {
// "<classe>(<motivo>[: <messaggio>])".
QString testoChiuso(const char* classe, const QString& motivo, const QString& messaggio);
// "<classe>(<codice>, stato: <status>)".
QString testoRifiuto(const char* classe, const QString& codice, int status);
} // namespace detail

template<typename MotivoT, NomeEccezione Classe>
class ChiusoConMotivo : public std::runtime_error {
public:
    using Motivo = MotivoT;

    explicit ChiusoConMotivo(Motivo motivo, QString messaggio = {})
        : std::runtime_error(detail::testoChiuso(Classe.testo, nomeDi(motivo), messaggio).toStdString())
        , m_motivo(motivo)
        , m_messaggio(std::move(messaggio))
    {
    }

    Motivo motivo() const { return m_motivo; }
    const QString& messaggio() const { return m_messaggio; }
    QString toString() const { return detail::testoChiuso(Classe.testo, nomeDi(m_motivo), m_messaggio); }

private:
    Motivo m_motivo;
    QString m_messaggio;
};

template<NomeEccezione Classe>
class RifiutoConStato : public std::runtime_error {
public:
    RifiutoConStato(QString codice, int status)
        : std::runtime_error(detail::testoRifiuto(Classe.testo, codice, status).toStdString())
        , m_codice(std::move(codice))
        , m_status(status)
    {
    }

    const QString& codice() const { return m_codice; }
    int status() const { return m_status; }
    QString toString() const { return detail::testoRifiuto(Classe.testo, m_codice, m_status); }

private:
    QString m_codice;
    int m_status;
};

} // namespace vl
