#include "vl_studio/core/envelopes/durata_buste.h"

#include "vl_studio/core/local_store/righe_buste_nel_deposito.h"

#include <QDebug>

#include <algorithm>

namespace vl {

namespace {

RigaBustaAperta comeAperta(const RigaDaBusta& riga)
{
    RigaBustaAperta aperta;
    aperta.idBusta = riga.idBusta;
    aperta.seq = riga.seq;
    aperta.convRef = riga.convRef;
    aperta.dispositivoMittente = riga.dispositivoMittente;
    aperta.idMessaggioCliente = riga.idMessaggioCliente;
    aperta.epoca = riga.epoca;
    aperta.genere = codiceDi(riga.genere);
    aperta.creataIl = riga.creataIl;
    aperta.aperta = riga.aperta;
    aperta.contenuto = riga.contenuto;
    aperta.motivoChiusa = riga.motivo;
    return aperta;
}

RigaDaBusta daAperta(const RigaBustaAperta& aperta)
{
    RigaDaBusta riga;
    riga.idBusta = aperta.idBusta;
    riga.seq = aperta.seq;
    riga.convRef = aperta.convRef;
    riga.dispositivoMittente = aperta.dispositivoMittente;
    riga.idMessaggioCliente = aperta.idMessaggioCliente;
    riga.epoca = aperta.epoca;
    riga.genere = genereDaCodice(aperta.genere).value_or(GenereBusta::testo);
    riga.creataIl = aperta.creataIl;
    riga.aperta = aperta.aperta;
    riga.contenuto = aperta.contenuto;
    riga.motivo = aperta.motivoChiusa;
    return riga;
}

class DepositoDelleRighe final : public DepositoRigheBuste {
public:
    explicit DepositoDelleRighe(std::shared_ptr<RigheBusteNelDeposito> righe)
        : m_righe(std::move(righe))
    {
    }

    QCoro::Task<> deposita(QList<RigaDaBusta> righe, QString studioId) override
    {
        QList<RigaBustaAperta> aperte;
        for (const RigaDaBusta& riga : righe)
            aperte << comeAperta(riga);
        co_await m_righe->deposita(std::move(aperte), std::move(studioId));
    }

    QCoro::Task<QList<RigaDaBusta>> idrata(QString studioId) override
    {
        const QList<RigaBustaAperta> aperte = co_await m_righe->idrata(std::move(studioId));
        QList<RigaDaBusta> righe;
        for (const RigaBustaAperta& aperta : aperte)
            righe << daAperta(aperta);
        co_return righe;
    }

private:
    std::shared_ptr<RigheBusteNelDeposito> m_righe;
};

} // namespace

std::shared_ptr<DepositoRigheBuste> depositoRigheDa(std::shared_ptr<RigheBusteNelDeposito> righe)
{
    return std::make_shared<DepositoDelleRighe>(std::move(righe));
}

DurataBuste::DurataBuste(Apertura apertura)
    : m_apertura(std::move(apertura))
{
}

QCoro::Task<std::shared_ptr<DepositoRigheBuste>> DurataBuste::porta()
{
    if (!m_aperto) {
        m_aperto = true;
        std::shared_ptr<DepositoRigheBuste> aperto;
        try {
            if (m_apertura)
                aperto = co_await m_apertura();
        } catch (const std::exception& guasto) {
            qWarning() << "[buste] deposito non disponibile:" << typeid(guasto).name();
            aperto.reset();
        }
        m_deposito = aperto;
    }
    std::shared_ptr<DepositoRigheBuste> copia = m_deposito;
    co_return copia;
}

QCoro::Task<int> DurataBuste::idrata(MemoriaBuste& memoria, QString studioId)
{
    const QString studio = studioId.trimmed();
    if (studio.isEmpty())
        co_return 0;
    QList<RigaDaBusta> righe;
    bool riuscito = false;
    try {
        const auto deposito = co_await porta();
        if (deposito) {
            righe = co_await deposito->idrata(studio);
            riuscito = true;
        }
    } catch (const std::exception& guasto) {
        qWarning() << "[buste] righe durevoli non lette:" << typeid(guasto).name();
    }
    if (!riuscito)
        co_return 0;
    memoria.deposita(righe);
    for (const RigaDaBusta& riga : std::as_const(righe))
        m_seqMassimaDepositata = std::max(m_seqMassimaDepositata, riga.seq);
    co_return int(righe.size());
}

QCoro::Task<bool> DurataBuste::deposita(QList<RigaDaBusta> righe, QString studioId)
{
    const auto deposito = co_await porta();
    if (!deposito) {
        m_inAttesa.clear();
        co_return true;
    }
    QList<RigaDaBusta> unite;
    QHash<QString, qsizetype> posizioni;
    const QList<RigaDaBusta> tutte = m_inAttesa + righe;
    for (const RigaDaBusta& riga : tutte) {
        if (!riga.aperta || riga.idBusta.isEmpty())
            continue;
        const auto it = posizioni.constFind(riga.idBusta);
        if (it == posizioni.constEnd()) {
            posizioni.insert(riga.idBusta, unite.size());
            unite << riga;
        } else if (riga.seq >= unite.at(*it).seq) {
            unite[*it] = riga;
        }
    }
    if (unite.isEmpty())
        co_return true;
    bool riuscito = false;
    try {
        co_await deposito->deposita(unite, studioId);
        riuscito = true;
    } catch (const std::exception& guasto) {
        qWarning() << "[buste] righe in attesa del deposito:" << typeid(guasto).name();
    }
    if (!riuscito) {
        m_inAttesa = unite;
        co_return false;
    }
    for (const RigaDaBusta& riga : std::as_const(unite))
        m_seqMassimaDepositata = std::max(m_seqMassimaDepositata, riga.seq);
    m_inAttesa.clear();
    co_return true;
}

qint64 DurataBuste::limita(qint64 n) const
{
    if (m_inAttesa.isEmpty())
        return n;
    qint64 limite = std::min(n, m_seqMassimaDepositata);
    for (const RigaDaBusta& riga : m_inAttesa)
        limite = std::min(limite, riga.seq - 1);
    return limite;
}

} // namespace vl
