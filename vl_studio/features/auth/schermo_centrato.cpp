#include "vl_studio/features/auth/schermo_centrato.h"

#include <QScrollArea>

namespace vl::auth {

QVBoxLayout* colonnaCentrata(QWidget* pagina)
{
    auto* outer = new QVBoxLayout(pagina);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scorre = new QScrollArea;
    scorre->setWidgetResizable(true);
    scorre->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scorre);
    auto* corpo = new QWidget;
    scorre->setWidget(corpo);
    auto* centro = new QVBoxLayout(corpo);
    centro->addStretch(1);
    auto* colonna = new QWidget;
    colonna->setMaximumWidth(460);
    centro->addWidget(colonna, 0, Qt::AlignHCenter);
    centro->addStretch(1);
    auto* col = new QVBoxLayout(colonna);
    col->setSpacing(14);
    return col;
}

QLabel* rigaCentrata(const QString& text, const QString& key, int pixelSize, bool bold)
{
    auto* label = new QLabel(text);
    label->setObjectName(key);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace vl::auth
