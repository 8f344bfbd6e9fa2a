#include "vl_studio/responsive/shell/menu_telefono.h"

#include "vl_studio/responsive/shell/app_shell_nav_tile.h"
#include "vl_studio/responsive/shell/barra_in_basso.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/language/language_picker.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl {

namespace {

// One tile of the sheet: icon with badge over a two-line label, 1.15 times as wide as high.
class RiquadroAltro : public QAbstractButton {
public:
    RiquadroAltro(const NavItem& voce, int count, QWidget* parent)
        : QAbstractButton(parent)
        , m_icon(voce.icon)
        , m_label(S::current().t(labelI18nKey(voce.key)))
        , m_count(count)
    {
        setObjectName(QStringLiteral("altro_") + voce.key);
        setAccessibleName(m_label);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        new VelThemeLink(this, [this] { update(); });
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return int(w / 1.15); }
    QSize sizeHint() const override { return {104, 90}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractButton::resizeEvent(event);
        setFixedHeight(heightForWidth(width()));
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 10, 10);
        QColor fill = QColor::fromRgba(velSurfaceVariant(this));
        if (isDown())
            fill = fill.darker(108);
        p.fillPath(box, fill);
        const QFont font = VelTheme::of(this)->font(13, QFont::Medium);
        const QFontMetricsF metrics(font);
        const QRectF inner = QRectF(rect()).adjusted(8, 8, -8, -8);
        const double textHeight = std::min(2 * metrics.height(), inner.height() - 32);
        const double top = inner.top() + (inner.height() - 24 - 8 - textHeight) / 2;
        paintIconaConNumero(p, this, QPointF(inner.center().x() - 12, top), m_icon,
                            QColor::fromRgba(velTextPrimary(this)), m_count);
        p.setFont(font);
        p.setPen(QColor::fromRgba(velTextPrimary(this)));
        const QRectF text(inner.left(), top + 32, inner.width(), textHeight);
        QString label = m_label;
        if (VelTheme::textWidth(font, label) > 2 * text.width())
            label = QFontMetricsF(font).elidedText(label, Qt::ElideRight, 2 * text.width() - 8);
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, label);
    }

private:
    QString m_icon;
    QString m_label;
    int m_count;
};

} // namespace

MenuTelefono::MenuTelefono(const QList<NavItem>& voci, const QString& nomeStudio, const QString& lingua,
                           std::function<int(const QString&)> conti, QWidget* sede, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("menu_telefono"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 8, 16, 8);
    headerColumn->setSpacing(6);
    auto* row = new QHBoxLayout;
    auto* name = new QLabel(nomeStudio.isEmpty() ? QStringLiteral("Velarion Studio") : nomeStudio, header);
    name->setObjectName(QStringLiteral("menu_telefono_studio"));
    name->setWordWrap(true);
    name->setFont(VelTheme::of(this)->font(16, QFont::Bold));
    name->setMaximumHeight(2 * QFontMetrics(name->font()).height() + 2);
    row->addWidget(name, 1);
    auto* picker = new LanguagePicker(lingua, header);
    connect(picker, &LanguagePicker::selected, this, &MenuTelefono::sceltaLingua);
    row->addWidget(picker, 0, Qt::AlignTop);
    headerColumn->addLayout(row);
    if (sede) {
        sede->setParent(header);
        headerColumn->addWidget(sede);
    }
    column->addWidget(header);

    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    new VelThemeLink(divider, [divider] {
        QPalette palette = divider->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(velBorder(divider)));
        divider->setPalette(palette);
    });
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(velBorder(divider)));
    divider->setPalette(palette);
    column->addWidget(divider);

    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 8, 16, 16);
    bodyColumn->setSpacing(0);
    int start = 0;
    while (start < voci.size()) {
        int end = start;
        while (end < voci.size() && voci[end].group == voci[start].group)
            ++end;
        const QString heading = nomeGruppo(voci[start].group);
        if (!heading.isEmpty())
            bodyColumn->addWidget(new AppShellNavGroupLabel(heading, body));
        auto* grid = new QGridLayout;
        grid->setSpacing(8);
        for (int i = start; i < end; ++i) {
            const NavItem& voce = voci[i];
            auto* tile = new RiquadroAltro(voce, conti ? conti(voce.path) : 0, body);
            const QString path = voce.path;
            connect(tile, &QAbstractButton::clicked, this, [this, path] { Q_EMIT sceltaVoce(path); });
            grid->addWidget(tile, (i - start) / 3, (i - start) % 3);
        }
        for (int c = 0; c < 3; ++c)
            grid->setColumnStretch(c, 1);
        bodyColumn->addLayout(grid);
        bodyColumn->addSpacing(8);
        start = end;
    }
    column->addWidget(body);
}

} // namespace vl

#include "moc_menu_telefono.cpp"
