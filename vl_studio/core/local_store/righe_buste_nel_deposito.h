#pragma once
// Opened relayed envelopes kept on the device, one sealed row per message (rows of one message
// share its client message id), at most 500 per conversation.
//
// The rows are taken and given as RigaBustaAperta, the stored shape of an opened envelope row;
// the envelope service's own row type converts to and from it.

#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace vl {

class DepositoLocale;

inline constexpr int kRigheBustePerConversazione = 500;

struct RigaBustaAperta {
    QString idBusta;
    qint64 seq = 0;
    QString convRef;
    QString dispositivoMittente;
    QString idMessaggioCliente;
    qint64 epoca = 0;
    // The envelope kind's code: 0 text, 1 media, 2 service.
    int genere = 0;
    QString creataIl;
    bool aperta = true;
    nlohmann::ordered_json contenuto = nlohmann::ordered_json::object();
    QString motivoChiusa;
};

// "cmid=" + the trimmed client message id when there is one, else "env=" + the envelope id.
QString giunturaDurevole(const RigaBustaAperta& riga);

class RigheBusteNelDeposito {
public:
    // `deposito` must be open and outlive this object.
    explicit RigheBusteNelDeposito(DepositoLocale& deposito);

    // Stores the opened rows (one transaction), then keeps the newest 500 of each conversation.
    QCoro::Task<> deposita(QList<RigaBustaAperta> righe, QString studioId);
    // The studio's stored rows; rows that do not open are skipped.
    QCoro::Task<QList<RigaBustaAperta>> idrata(QString studioId);
    // Removes the conversation's rows; gives the media blob references they pointed to.
    QCoro::Task<QSet<QString>> dimenticaConversazione(QString studioId, QString convRef);
    // Every row of every studio.
    QCoro::Task<> svuotaTutto();

private:
    QCoro::Task<QString> convOpaca(const QString& studioId, const QString& convRef);

    DepositoLocale& m_deposito;
};

// At sign-out; never fails. Nothing without a store.
QCoro::Task<> dimenticaBusteDelDeposito(DepositoLocale* deposito);

} // namespace vl
