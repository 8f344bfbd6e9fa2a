#include "vl_studio/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vl {

PlaceholderPage::PlaceholderPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vl_placeholder_page"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xFF0F1115));
    palette.setColor(QPalette::WindowText, QColor(0xFFF5F5F7));
    setPalette(palette);

    auto* title = new QLabel(QStringLiteral("Velarion Studio"), this);
    title->setObjectName(QStringLiteral("vl_placeholder_title"));
    QFont titleFont(QStringLiteral("Inter"), 28, QFont::DemiBold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* subtitle = new QLabel(this);
    subtitle->setObjectName(QStringLiteral("vl_placeholder_subtitle"));
    subtitle->setFont(QFont(QStringLiteral("Inter"), 12));
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setText(QString::fromUtf8("Studio \u00b7 Editor \u00b7 Scuola"));
    QPalette muted = subtitle->palette();
    muted.setColor(QPalette::WindowText, QColor(0xFF9CA3AF));
    subtitle->setPalette(muted);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addStretch();
}

} // namespace vl
