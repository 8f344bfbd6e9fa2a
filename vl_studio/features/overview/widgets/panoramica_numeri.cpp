#include "vl_studio/features/overview/widgets/panoramica_numeri.h"

#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/features/overview/widgets/panoramica_dissolvenza.h"

namespace vl::overview {

namespace {

constexpr int kSottoNota = 12;

} // namespace

PanoramicaNumeri::PanoramicaNumeri(std::vector<PanoramicaNumero> numeri, std::optional<int> colonne, std::optional<QString> nota,
                                   QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setNumeri(std::move(numeri), colonne, std::move(nota));
}

void PanoramicaNumeri::setNumeri(std::vector<PanoramicaNumero> numeri, std::optional<int> colonne, std::optional<QString> nota)
{
    m_colonne = colonne;
    if (nota && !m_nota) {
        m_nota = new PanoramicaDissolvenza(*nota, {13, 400}, velTextSecondary, this);
        m_nota->show();
    } else if (nota) {
        m_nota->setText(*nota);
    } else if (m_nota) {
        delete m_nota;
        m_nota = nullptr;
    }
    while (m_tessere.size() > numeri.size()) {
        delete m_tessere.back();
        m_tessere.pop_back();
    }
    for (std::size_t i = 0; i < numeri.size(); ++i) {
        if (i < m_tessere.size()) {
            m_tessere[i]->setNumero(numeri[i]);
        } else {
            m_tessere.push_back(new PanoramicaCifra(numeri[i], this));
            m_tessere.back()->show();
        }
    }
    updateGeometry();
    disponi(width(), true);
}

int PanoramicaNumeri::colonnePer(int larghezza, std::optional<int> colonne, int numeri)
{
    if (numeri <= 0)
        return 0;
    if (larghezza < kLarghezzaStretta)
        return 2;
    return std::clamp(colonne.value_or(numeri), 1, numeri);
}

int PanoramicaNumeri::disponi(int width, bool applica) const
{
    int y = 0;
    if (m_nota) {
        const int altezza = m_nota->heightForWidth(width);
        if (applica)
            m_nota->setGeometry(0, 0, width, altezza);
        y = altezza + kSottoNota;
    }
    const int n = int(m_tessere.size());
    const int c = colonnePer(width, m_colonne, n);
    if (c == 0)
        return m_nota ? y - kSottoNota : 0;
    const double larghezza = (width - (c - 1) * double(kDistanza)) / c;
    for (int inizio = 0; inizio < n; inizio += c) {
        int altezzaRiga = 0;
        for (int i = inizio; i < std::min(n, inizio + c); ++i)
            altezzaRiga = std::max(altezzaRiga, m_tessere[std::size_t(i)]->heightForWidth(int(larghezza)));
        if (applica) {
            for (int i = inizio; i < std::min(n, inizio + c); ++i) {
                const int colonna = i - inizio;
                const int x = int(std::lround(colonna * (larghezza + kDistanza)));
                m_tessere[std::size_t(i)]->setGeometry(x, y, int(larghezza), altezzaRiga);
            }
        }
        y += altezzaRiga + (inizio + c < n ? kDistanza : 0);
    }
    return y;
}

int PanoramicaNumeri::heightForWidth(int width) const
{
    return disponi(width, false);
}

QSize PanoramicaNumeri::sizeHint() const
{
    return {kLarghezzaStretta, heightForWidth(kLarghezzaStretta)};
}

QSize PanoramicaNumeri::minimumSizeHint() const
{
    return {120, heightForWidth(120)};
}

void PanoramicaNumeri::resizeEvent(QResizeEvent*)
{
    disponi(width(), true);
}

} // namespace vl::overview

#include "moc_panoramica_numeri.cpp"
