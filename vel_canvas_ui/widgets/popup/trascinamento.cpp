#include "vel_canvas_ui/widgets/popup/trascinamento.h"

#include <QWidget>

namespace velui {

namespace {
const QString kTrascinamentoName = QStringLiteral("velui_trascinamento");
}

Trascinamento::Trascinamento(QWidget* owner)
    : QObject(owner)
{
    setObjectName(kTrascinamentoName);
}

Trascinamento* Trascinamento::installa(QWidget* owner, Aggiorna aggiorna, Fine fine)
{
    auto* carrier = owner->findChild<Trascinamento*>(kTrascinamentoName, Qt::FindDirectChildrenOnly);
    if (!carrier)
        carrier = new Trascinamento(owner);
    carrier->m_aggiorna = std::move(aggiorna);
    carrier->m_fine = std::move(fine);
    return carrier;
}

Trascinamento* Trascinamento::di(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* carrier = w->findChild<Trascinamento*>(kTrascinamentoName, Qt::FindDirectChildrenOnly))
            return carrier;
    }
    return nullptr;
}

void Trascinamento::aggiorna(QPoint movimento) const
{
    if (m_aggiorna)
        m_aggiorna(movimento);
}

void Trascinamento::fine() const
{
    if (m_fine)
        m_fine();
}

} // namespace velui

#include "moc_trascinamento.cpp"
