#include "vl_studio/core/errors/errore_leggibile.h"

#include "platform/http/http_failure.h"
#include "vl_studio/core/errors/rifiuto_con_codice.h"
#include "vel_kit/i18n/s.h"

#include "platform/async/exception_text.h"

#include <QRegularExpression>

#include <utility>

namespace vl {

namespace {

constexpr qsizetype kMaxCodice = 60;
constexpr qsizetype kMaxTesto = 120;

// A text counts as a back-end code only when short and without spaces: a sentence in the
// "error" member is an explanation, not a code.
std::optional<QString> codiceValido(const QString& testo)
{
    const QString codice = testo.trimmed();
    static const QRegularExpression spazio(QStringLiteral("\\s"));
    if (codice.isEmpty() || codice.size() > kMaxCodice || codice.contains(spazio))
        return std::nullopt;
    return codice;
}

GenereErrore genereDelloStatus(int status)
{
    if (status == 401)
        return GenereErrore::scaduta;
    if (status == 403)
        return GenereErrore::permesso;
    if (status < 500)
        return GenereErrore::richiesta;
    return GenereErrore::server;
}

ErroreLeggibile conStatus(int status, const std::optional<QString>& codice)
{
    QString dettaglio = QStringLiteral("HTTP %1").arg(status);
    if (codice)
        dettaglio += QStringLiteral(" · ") + *codice;
    return ErroreLeggibile(dettaglio, genereDelloStatus(status), status, fraseDelCodice(codice));
}

ErroreLeggibile daHttp(const HttpFailure& failure)
{
    switch (failure.kind()) {
    case HttpFailureKind::ConnectionTimeout:
    case HttpFailureKind::SendTimeout:
    case HttpFailureKind::ReceiveTimeout:
        return ErroreLeggibile(QStringLiteral("tempo scaduto"), GenereErrore::rete);
    case HttpFailureKind::BadCertificate:
        return ErroreLeggibile(QStringLiteral("certificato non valido"), GenereErrore::rete);
    case HttpFailureKind::ConnectionError:
        return ErroreLeggibile(QStringLiteral("server non raggiungibile"), GenereErrore::rete);
    case HttpFailureKind::Cancel: {
        if (failure.error()) {
            try {
                std::rethrow_exception(failure.error());
            } catch (const ErroreLeggibile& refused) {
                return refused;
            } catch (...) {
            }
            return ErroreLeggibile(testoAccorciato(velplat::exceptionText(failure.error())),
                                   GenereErrore::richiesta);
        }
        return ErroreLeggibile(testoAccorciato(failure.message().value_or(QStringLiteral("annullata"))),
                               GenereErrore::richiesta);
    }
    case HttpFailureKind::BadResponse:
    case HttpFailureKind::Unknown:
        break;
    }
    const std::optional<int> status = failure.status();
    if (!status) {
        return ErroreLeggibile(testoAccorciato(failure.message().value_or(QStringLiteral("errore di rete"))),
                               GenereErrore::rete);
    }
    return conStatus(*status, codiceDelCorpo(failure.response()->body));
}

ErroreLeggibile daRifiuto(const RifiutoConCodice& rifiuto)
{
    const std::optional<QString> codice =
        rifiuto.code() ? codiceValido(*rifiuto.code()) : std::optional<QString>();
    if (rifiuto.statusCode())
        return conStatus(*rifiuto.statusCode(), codice);
    if (!codice)
        return ErroreLeggibile(QStringLiteral("errore"), GenereErrore::ignoto);
    return ErroreLeggibile(*codice, GenereErrore::ignoto);
}

} // namespace

ErroreLeggibile::ErroreLeggibile(QString dettaglio, GenereErrore genere, std::optional<int> status,
                                 std::optional<QString> chiave)
    : m_dettaglio(std::move(dettaglio))
    , m_genere(genere)
    , m_status(status)
    , m_chiave(std::move(chiave))
    , m_what(m_dettaglio.toUtf8())
{
}

QString ErroreLeggibile::chiaveFrase() const
{
    return m_chiave ? *m_chiave : chiaveDelGenere(m_genere);
}

bool ErroreLeggibile::operator==(const ErroreLeggibile& other) const
{
    return m_dettaglio == other.m_dettaglio && m_genere == other.m_genere && m_status == other.m_status
        && m_chiave == other.m_chiave;
}

QString chiaveDelGenere(GenereErrore genere)
{
    switch (genere) {
    case GenereErrore::rete: return QStringLiteral("errori.rete");
    case GenereErrore::scaduta: return QStringLiteral("errori.scaduta");
    case GenereErrore::permesso: return QStringLiteral("errori.permesso");
    case GenereErrore::server: return QStringLiteral("errori.server");
    case GenereErrore::richiesta: return QStringLiteral("errori.richiesta");
    case GenereErrore::ignoto: break;
    }
    return QStringLiteral("errori.ignoto");
}

ErroreLeggibile leggiErrore(const std::exception_ptr& errore)
{
    if (!errore)
        return ErroreLeggibile(QStringLiteral("errore"), GenereErrore::ignoto);
    try {
        std::rethrow_exception(errore);
    } catch (const ErroreLeggibile& leggibile) {
        return leggibile;
    } catch (const HttpFailure& failure) {
        return daHttp(failure);
    } catch (const RifiutoConCodice& rifiuto) {
        return daRifiuto(rifiuto);
    } catch (...) {
    }
    return ErroreLeggibile(testoAccorciato(velplat::exceptionText(errore)), GenereErrore::ignoto);
}

QString fraseErrore(const std::exception_ptr& errore)
{
    return S::current().t(leggiErrore(errore).chiaveFrase());
}

QString testoErrore(const std::exception_ptr& errore)
{
    return leggiErrore(errore).dettaglio();
}

ErroreLeggibile erroreDaEsito(const nlohmann::ordered_json& corpo)
{
    const std::optional<QString> codice = codiceDelCorpo(corpo);
    return ErroreLeggibile(codice.value_or(QString()), GenereErrore::ignoto, std::nullopt,
                           fraseDelCodice(codice));
}

std::optional<QString> fraseDelCodice(const std::optional<QString>& codice)
{
    if (!codice)
        return std::nullopt;
    static const std::pair<const char*, const char*> tabella[] = {
        {"photo_consent_denied", "errori.photo_consent_denied"},
        {"numeri_non_letti", "errori.numeri_non_letti"},
        {"commenti_non_letti", "errori.commenti_non_letti"},
        {"risposta_non_inviata", "errori.risposta_non_inviata"},
        {"anthropic_unavailable", "errori.agente_non_raggiungibile"},
        {"invoice_number_taken", "errori.numero_ricevuta_gia_usato"},
        {"artist_issues_receipt", "completion.doc_reason_artist"},
        {"file_too_large", "errori.file_troppo_grande"},
        {"unsupported_file_content", "errori.file_non_foto"},
        {"troppi_lavori", "errori.troppi_lavori"},
    };
    for (const auto& [code, key] : tabella) {
        if (*codice == QLatin1String(code))
            return QString::fromLatin1(key);
    }
    return std::nullopt;
}

std::optional<QString> codiceDelCorpo(const nlohmann::ordered_json& corpo)
{
    if (!corpo.is_object())
        return std::nullopt;
    const auto it = corpo.find("error");
    if (it == corpo.end())
        return std::nullopt;
    // A number or a flag counts by its text; null, lists and objects are no code.
    if (it->is_string())
        return codiceValido(QString::fromStdString(it->get<std::string>()));
    if (it->is_number() || it->is_boolean())
        return codiceValido(QString::fromStdString(it->dump()));
    return std::nullopt;
}

QString testoAccorciato(const QString& messaggio)
{
    static const QRegularExpression prefissi[] = {
        QRegularExpression(QStringLiteral("^\\w*(?:Exception|Error)(\\s*\\[[^\\]]*\\])?:\\s*")),
        QRegularExpression(QStringLiteral("^Bad state:\\s*")),
        QRegularExpression(QStringLiteral("^Invalid argument(?:\\(s\\))?(?:\\s*\\([^)]*\\))?:\\s*")),
        QRegularExpression(QStringLiteral("^Unsupported operation:\\s*")),
        QRegularExpression(QStringLiteral("^Assertion failed:\\s*")),
    };
    QString testo = messaggio.trimmed();
    for (const QRegularExpression& prefisso : prefissi)
        testo.remove(prefisso);
    testo = testo.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (testo.size() > kMaxTesto)
        testo = testo.left(kMaxTesto - 1) + QStringLiteral("…");
    if (testo.isEmpty())
        return QStringLiteral("errore");
    return testo;
}

} // namespace vl
