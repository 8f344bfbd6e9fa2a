#include "vl_studio/shared/guide/guida_di_sezione.h"

#include "vl_studio/shared/guide/luce_e_fumetto.h"
#include "vl_studio/shared/guide/memoria_guida_prefs.h"
#include "vl_studio/shared/page/vel_page_header.h"

namespace vl {

GuidaDiSezione::GuidaDiSezione(QString sectionId, std::vector<PassoGuida> passi, QWidget* child, QWidget* parent)
    : QWidget(parent)
    , m_sectionId(std::move(sectionId))
    , m_passi(std::move(passi))
    , m_child(child)
{
    setObjectName(QStringLiteral("guida_di_sezione"));
    VelPageHeader::setGuidaLookup([](const QWidget* widget) { return AmbitoGuida::di(widget); });
    if (m_child) {
        m_child->setParent(this);
        m_child->show();
        // Headers built before the page was wrapped learn about the guide now.
        for (VelPageHeader* header : m_child->findChildren<VelPageHeader*>())
            header->refresh();
        if (auto* header = qobject_cast<VelPageHeader*>(m_child.data()))
            header->refresh();
    }
}

void GuidaDiSezione::riapri()
{
    m_indice = 0;
    m_aperta = true;
    mostra();
}

void GuidaDiSezione::avanti()
{
    if (!m_aperta)
        return;
    if (m_indice < static_cast<int>(m_passi.size()) - 1) {
        ++m_indice;
        mostra();
    } else {
        chiudi();
    }
}

void GuidaDiSezione::indietro()
{
    if (!m_aperta || m_indice <= 0)
        return;
    --m_indice;
    mostra();
}

void GuidaDiSezione::chiudi()
{
    if (!m_aperta)
        return;
    m_aperta = false;
    mostra();
    MemoriaGuidaPrefs::segnaVista(m_sectionId);
}

void GuidaDiSezione::mostra()
{
    if (!m_aperta || m_passi.empty()) {
        // Deleted later: the press that closed the tour is still being delivered to the card.
        if (m_strato) {
            m_strato->hide();
            m_strato->setParent(nullptr);
            m_strato->deleteLater();
            m_strato = nullptr;
        }
        Q_EMIT cambiata();
        return;
    }
    const PassoGuida& passo = m_passi[static_cast<std::size_t>(m_indice)];
    const int totale = static_cast<int>(m_passi.size());
    QPointer<GuidaDiSezione> guard(this);
    AzioniCartaGuida azioni;
    azioni.avanti = [guard] {
        if (guard)
            guard->avanti();
    };
    azioni.chiudi = [guard] {
        if (guard)
            guard->chiudi();
    };
    if (m_indice > 0) {
        azioni.indietro = [guard] {
            if (guard)
                guard->indietro();
        };
    }
    if (m_strato) {
        m_strato->setPasso(passo, m_indice, totale, std::move(azioni));
    } else {
        m_strato = new LuceEFumetto(this, passo, m_indice, totale, std::move(azioni));
        m_strato->setGeometry(rect());
        m_strato->show();
        m_strato->raise();
    }
    Q_EMIT cambiata();
}

QSize GuidaDiSezione::sizeHint() const
{
    return m_child ? m_child->sizeHint() : QWidget::sizeHint();
}

QSize GuidaDiSezione::minimumSizeHint() const
{
    return m_child ? m_child->minimumSizeHint() : QWidget::minimumSizeHint();
}

void GuidaDiSezione::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
    if (m_strato)
        m_strato->setGeometry(rect());
}

GuidaDiSezione* AmbitoGuida::guidaDi(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* guida = qobject_cast<GuidaDiSezione*>(const_cast<QWidget*>(w)))
            return guida;
    }
    return nullptr;
}

std::function<void()> AmbitoGuida::di(const QWidget* widget)
{
    GuidaDiSezione* guida = guidaDi(widget);
    if (!guida)
        return {};
    QPointer<GuidaDiSezione> guard(guida);
    return [guard] {
        if (guard)
            guard->riapri();
    };
}

} // namespace vl

#include "moc_guida_di_sezione.cpp"
