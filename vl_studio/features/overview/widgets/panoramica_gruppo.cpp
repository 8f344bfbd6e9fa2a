#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QVBoxLayout>

namespace vl::overview {

namespace {

constexpr int kTraTitoloEAzione = 12;
constexpr int kTraRighe = 8;
constexpr int kSottoIntestazione = 12;

// The title and the action on one line, the action at the far end; the action wraps under the
// title when both do not fit.
class Intestazione : public QWidget {
public:
    Intestazione(VelTesto* titolo, QWidget* azione, QWidget* parent)
        : QWidget(parent)
        , m_titolo(titolo)
        , m_azione(azione)
    {
        titolo->setParent(this);
        if (azione)
            azione->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return disponi(width, false); }
    QSize sizeHint() const override
    {
        const int larghezza = m_titolo->sizeHint().width() + (m_azione ? kTraTitoloEAzione + m_azione->sizeHint().width() : 0);
        return {larghezza, heightForWidth(larghezza)};
    }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent*) override { disponi(width(), true); }

private:
    bool inLinea(int width) const
    {
        return !m_azione || m_titolo->sizeHint().width() + kTraTitoloEAzione + m_azione->sizeHint().width() <= width;
    }

    int disponi(int width, bool applica) const
    {
        const QSize azione = m_azione ? m_azione->sizeHint() : QSize();
        if (inLinea(width)) {
            const int larghezzaTitolo = m_azione ? width - kTraTitoloEAzione - azione.width() : width;
            const int altezzaTitolo = m_titolo->heightForWidth(larghezzaTitolo);
            const int altezza = std::max(altezzaTitolo, azione.height());
            if (applica) {
                m_titolo->setGeometry(0, (altezza - altezzaTitolo) / 2, larghezzaTitolo, altezzaTitolo);
                if (m_azione)
                    m_azione->setGeometry(width - azione.width(), (altezza - azione.height()) / 2, azione.width(), azione.height());
            }
            return altezza;
        }
        const int altezzaTitolo = m_titolo->heightForWidth(width);
        const int larghezzaAzione = std::min(width, azione.width());
        const int altezzaAzione = m_azione->hasHeightForWidth() ? m_azione->heightForWidth(larghezzaAzione) : azione.height();
        if (applica) {
            m_titolo->setGeometry(0, 0, width, altezzaTitolo);
            m_azione->setGeometry(0, altezzaTitolo + kTraRighe, larghezzaAzione, altezzaAzione);
        }
        return altezzaTitolo + kTraRighe + altezzaAzione;
    }

    VelTesto* m_titolo;
    QWidget* m_azione;
};

} // namespace

PanoramicaGruppo::PanoramicaGruppo(const std::optional<QString>& titolo, QWidget* azione, QWidget* contenuto, QWidget* parent)
    : QWidget(parent)
    , m_contenuto(contenuto)
{
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    if (titolo) {
        m_titolo = new VelTesto(*titolo, {17, 600}, velTextPrimary);
        m_azione = azione;
        colonna->addWidget(new Intestazione(m_titolo, m_azione, this));
        colonna->addSpacing(kSottoIntestazione);
    } else if (azione) {
        // Not shown without a title; owned all the same, so the caller never leaks it.
        azione->setParent(this);
        azione->hide();
    }
    colonna->addWidget(contenuto);
}

PanoramicaTotale::PanoramicaTotale(const QString& testo, QWidget* parent)
    : VelTesto(testo, {17, 600}, velTextPrimary, parent)
{
    setMaxLines(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

PanoramicaVuoto::PanoramicaVuoto(const QString& testo, QWidget* parent)
    : VelTesto(testo, {17, 400}, velTextSecondary, parent)
{
    new VelThemeLink(this, [this] { seguiAspetto(); });
    seguiAspetto();
}

void PanoramicaVuoto::seguiAspetto()
{
    const double dimensione = VelAspetto::of(this).nuovo ? 15 : 17;
    if (stile().size != dimensione)
        setStile({dimensione, 400});
}

} // namespace vl::overview

#include "moc_panoramica_gruppo.cpp"
