#include "vl_studio/shared/page/vel_barra_di_sezione.h"

#include <QVBoxLayout>

namespace vl {

void VelCodaSlot::metti(QWidget* coda)
{
    if (m_coda == coda)
        return;
    m_coda = coda;
    Q_EMIT changed();
}

void VelCodaSlot::svuota()
{
    metti(nullptr);
}

void VelSegnale::set(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    Q_EMIT changed(on);
}

VelBarraDiSezione::VelBarraDiSezione(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

VelBarraDiSezione::~VelBarraDiSezione()
{
    m_closing = true;
    delete m_content.data();
}

VelBarraDiSezione* VelBarraDiSezione::maybeOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* bar = qobject_cast<VelBarraDiSezione*>(const_cast<QWidget*>(w)))
            return bar;
    }
    return nullptr;
}

void VelBarraDiSezione::setContent(QWidget* content)
{
    if (content == m_content)
        return;
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (m_content)
        layout()->addWidget(m_content);
}

void VelBarraDiSezione::set(const QString& sectionTitle, bool barOpen, VelCodaSlot* tailSlot,
                            std::optional<VelPilloleDati> pills, VelSegnale* pillsInHeader)
{
    const bool same = sectionTitle == m_sectionTitle && barOpen == m_barOpen && tailSlot == m_tailSlot &&
                      pillsInHeader == m_pillsInHeader && !pills && !m_pills;
    m_sectionTitle = sectionTitle;
    m_barOpen = barOpen;
    m_tailSlot = tailSlot;
    m_pills = std::move(pills);
    m_pillsInHeader = pillsInHeader;
    if (!same)
        Q_EMIT changed();
}

} // namespace vl

#include "moc_vel_barra_di_sezione.cpp"
