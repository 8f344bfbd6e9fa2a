#include "vl_studio/core/demo/disegno_della_prova.h"

#include "vl_studio/core/demo/server_di_prova.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <array>

namespace vl {

namespace {

const std::array<QRegularExpression, 3>& strumentiAi()
{
    static const std::array<QRegularExpression, 3> modelli = {
        QRegularExpression(QStringLiteral("/tools/")),
        QRegularExpression(QStringLiteral("/jobs$")),
        QRegularExpression(QStringLiteral("/mesh/(generate|text)$")),
    };
    return modelli;
}

velplat::HttpResponse identitaDellaProva()
{
    const nlohmann::ordered_json identita = {
        {"ok", true},
        {"principal", "usr:studio-di-prova"},
        {"kind", "studio_user"},
        {"studio_id", "studio-di-prova"},
        {"email_verified", true},
    };
    velplat::HttpResponse answer;
    answer.status = 200;
    answer.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    answer.body = QByteArray::fromStdString(identita.dump());
    return answer;
}

} // namespace

std::optional<PortaProva> portaDelDisegno(const QString& metodo, const QString& percorso)
{
    const QString m = metodo.toUpper();
    if (m == QLatin1String("GET") || m == QLatin1String("HEAD"))
        return std::nullopt;
    for (const QRegularExpression& modello : strumentiAi()) {
        if (modello.match(percorso).hasMatch())
            return PortaProva::ai;
    }
    return std::nullopt;
}

QCoro::Task<velplat::HttpResponse> DisegnoDellaProva::intercept(velplat::HttpRequest request, ProssimoHttp next)
{
    if (ModalitaProva::attiva()) {
        const QString metodo = QString::fromLatin1(request.method).toUpper();
        const QString percorso = request.url.path();
        if (metodo == QLatin1String("GET") && percorso.endsWith(QStringLiteral("/identity")))
            co_return identitaDellaProva();
        if (const std::optional<PortaProva> porta = portaDelDisegno(metodo, percorso)) {
            ModalitaProva::apriPorta(*porta);
            throw HttpFailure(HttpFailureKind::Cancel,
                              HttpFailureRequest{metodo, request.url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery),
                                                 {}, {}},
                              std::nullopt, QStringLiteral("prova"), erroreDellaPorta());
        }
    }
    velplat::HttpResponse answer = co_await next(std::move(request));
    co_return answer;
}

} // namespace vl
