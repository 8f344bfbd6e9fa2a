#include "vl_studio/features/auth/segni_accesso.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme_link.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QRegularExpression>

namespace vl::auth {

namespace {

constexpr int kLatoOcchio = 18;

// The anchors' text wrapped in a span of `colore`: rich text labels take a span's colour over
// the palette's link colour.
QString colora(const QString& html, QRgb colore)
{
    static const QRegularExpression ancora(QStringLiteral("(<a [^>]*>)(.*?)(</a>)"));
    QString out = html;
    out.replace(ancora, QStringLiteral("\\1<span style=\"color:%1;\">\\2</span>\\3").arg(QColor::fromRgba(colore).name()));
    return out;
}

} // namespace

void mettiOcchio(QAbstractButton* tasto, bool nascosta)
{
    tasto->setText(QString());
    tasto->setIcon(QIcon(velIcon(nascosta ? VelIcone::visibility : VelIcone::visibilityOff,
                                 QColor::fromRgba(velTextSecondary(tasto)), kLatoOcchio)));
    tasto->setIconSize(QSize(kLatoOcchio, kLatoOcchio));
}

void frasiConCollegamenti(QLabel* label, QString html)
{
    const auto aggiorna = [label, html] { label->setText(colora(html, velAccent(label))); };
    label->setTextFormat(Qt::RichText);
    aggiorna();
    new VelThemeLink(label, aggiorna);
}

} // namespace vl::auth
