#include "vl_studio/core/vault/vlsbak_pezzi_in_volo.h"

#include "platform/crypto/sha256.h"
#include "vl_studio/core/vault/vlsbak_chiavi.h"
#include "vl_studio/core/vault/vlsbak_intestazione.h"
#include "vl_studio/core/vault/vlsbak_lavoro.h"

#include <stdexcept>
#include <vector>

namespace vl {

struct VlsbakPezziInVolo::Comune {
    velplat::SecretBytes chiave;
    qint64 serie = 0;
    qint64 numeroPezzi = 0;
    // One chunk and its tag each, made on first use.
    std::vector<std::unique_ptr<char[]>> buffer;
};

namespace {

constexpr qsizetype kByteBuffer = kVlsbakDimensionePezzo + kVlsbakLunghezzaTag;

// Seals one chunk into its buffer and answers the digest of the stored bytes.
QByteArray sigillaPezzo(const VlsbakPezziInVolo::Comune& comune, char* buffer, qint64 indice, const QByteArray& pezzo,
                        qsizetype inizio, qsizetype lunghezza)
{
    const char* chiaro = pezzo.isNull() ? buffer : pezzo.constData() + inizio;
    vlsbakCifraIn(vlsbakAadPezzo(comune.numeroPezzi, indice, comune.serie), QByteArrayView(chiaro, lunghezza),
                  comune.chiave, vlsbakNoncePezzoSulPosto(comune.chiave, indice), buffer);
    return velplat::sha256(QByteArrayView(buffer, lunghezza + kVlsbakLunghezzaTag));
}

} // namespace

VlsbakPezziInVolo::VlsbakPezziInVolo(velplat::SecretBytes chiaveSnapshot, qint64 serie, qint64 numeroPezzi,
                                     int inVolo)
    : m_comune(std::make_shared<Comune>())
{
    if (inVolo < 1)
        throw std::logic_error("almeno un pezzo in volo");
    m_comune->chiave = std::move(chiaveSnapshot);
    m_comune->serie = serie;
    m_comune->numeroPezzi = numeroPezzi;
    m_comune->buffer.resize(size_t(inVolo));
}

// Seals still running keep the shared state alive and end on their own.
VlsbakPezziInVolo::~VlsbakPezziInVolo() = default;

bool VlsbakPezziInVolo::pieni() const
{
    return m_inVolo.size() >= m_comune->buffer.size();
}

bool VlsbakPezziInVolo::vuoti() const
{
    return m_inVolo.empty();
}

char* VlsbakPezziInVolo::raccolta()
{
    if (pieni())
        throw std::logic_error("nessun buffer libero");
    std::unique_ptr<char[]>& buffer = m_comune->buffer[size_t(m_prossimoPosto)];
    if (!buffer)
        buffer = std::make_unique_for_overwrite<char[]>(size_t(kByteBuffer));
    return buffer.get();
}

void VlsbakPezziInVolo::avvia(qint64 indice, QByteArray pezzo, qsizetype inizio, qsizetype lunghezza)
{
    if (lunghezza < 0 || lunghezza > kVlsbakDimensionePezzo
        || (!pezzo.isNull() && (inizio < 0 || inizio + lunghezza > pezzo.size())))
        throw std::logic_error("pezzo fuori misura");
    char* buffer = raccolta();
    const int posto = m_prossimoPosto;
    m_prossimoPosto = (m_prossimoPosto + 1) % int(m_comune->buffer.size());
    auto lavoro = [comune = m_comune, buffer, indice, pezzo = std::move(pezzo), inizio, lunghezza] {
        return sigillaPezzo(*comune, buffer, indice, pezzo, inizio, lunghezza);
    };
    QCoro::Task<QByteArray> impronta = detail::vlsbakLavoro(lunghezza, std::move(lavoro));
    m_inVolo.push_back(InVolo{indice, posto, lunghezza, std::move(impronta)});
}

QCoro::Task<VlsbakPezzoSigillato> VlsbakPezziInVolo::primo()
{
    if (m_inVolo.empty())
        throw std::logic_error("nessun pezzo in volo");
    InVolo primo = std::move(m_inVolo.front());
    m_inVolo.pop_front();
    QByteArray impronta = co_await primo.impronta;
    const char* buffer = m_comune->buffer[size_t(primo.posto)].get();
    co_return VlsbakPezzoSigillato{primo.indice, QByteArrayView(buffer, primo.lunghezza + kVlsbakLunghezzaTag),
                                   std::move(impronta)};
}

} // namespace vl
