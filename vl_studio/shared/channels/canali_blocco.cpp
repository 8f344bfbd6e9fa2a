#include "vl_studio/shared/channels/canali_blocco.h"

#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QVBoxLayout>

namespace vl::canali {

CanaliBlocco::CanaliBlocco(const QString& caption, bool first, std::vector<QWidget*> rows, QWidget* parent)
    : QWidget(parent)
    , m_rows(std::move(rows))
{
    setObjectName(QStringLiteral("canali_blocco"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, first ? kSopraPrimo : kSopra, 0, 0);
    column->setSpacing(0);
    m_caption = new VelTesto(caption, {13, 400}, velTextMuted, this);
    column->addWidget(m_caption);
    column->addSpacing(4);
    for (QWidget* row : m_rows)
        column->addWidget(row);
}

} // namespace vl::canali

#include "moc_canali_blocco.cpp"
