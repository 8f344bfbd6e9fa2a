#include "vl_studio/shared/sites/multi_sede_picker.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QComboBox>
#include <QPointer>
#include <QVBoxLayout>

namespace vl {

namespace {

QString nomeColore(QRgb colour)
{
    return QColor::fromRgba(colour).name(QColor::HexArgb);
}

} // namespace

MultiSedePicker::MultiSedePicker(PortaSedi porta, QString studioId, std::function<void(const QString&)> onChanged,
                                 QWidget* parent)
    : QWidget(parent)
    , m_porta(std::move(porta))
    , m_studioId(std::move(studioId))
    , m_onChanged(std::move(onChanged))
    , m_label(new VelTesto(S::current().t(QStringLiteral("settings.multi_sede_pick_location")), {12, 500},
                           velTextSecondary))
    , m_combo(new QComboBox)
    , m_theme(new VelThemeLink(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("multi_sede_picker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(6);
    column->addWidget(m_label);
    column->addWidget(m_combo);
    m_combo->setAccessibleName(m_label->text());
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        const QString id = m_combo->itemData(index).toString();
        if (m_onChanged)
            m_onChanged(id);
        // The caller passes its new choice back in; until then the field shows what it was given.
        refresh();
    });
    if (m_porta.ascolta) {
        QPointer<MultiSedePicker> self(this);
        m_ascolto = m_porta.ascolta([self] {
            if (self)
                self->refresh();
        });
    }
    refresh();
}

void MultiSedePicker::setStudioId(const QString& studioId)
{
    m_studioId = studioId;
    refresh();
}

QString MultiSedePicker::shownStudioId() const
{
    const std::optional<VistaSedi> vista = m_porta.vista ? m_porta.vista() : std::nullopt;
    if (!vista)
        return {};
    for (const VoceSede& sede : vista->sedi) {
        if (!m_studioId.isEmpty() && sede.studioId == m_studioId)
            return m_studioId;
    }
    return vista->currentStudioId;
}

void MultiSedePicker::refresh()
{
    const std::optional<VistaSedi> vista = m_porta.vista ? m_porta.vista() : std::nullopt;
    const bool shown = vista && vista->visibile();
    setVisible(shown);
    if (!shown)
        return;
    m_combo->clear();
    for (const VoceSede& sede : vista->sedi)
        m_combo->addItem(sede.label.isEmpty() ? sede.name : sede.label, sede.studioId);
    m_combo->setCurrentIndex(m_combo->findData(shownStudioId()));
    VelTheme* theme = m_theme->theme();
    QFont font = theme->font(14);
    font.setFamily(QStringLiteral("Inter"));
    m_combo->setFont(font);
    m_combo->setStyleSheet(QStringLiteral("QComboBox { color: %1; background: transparent; border: 1px solid %2;"
                                          " border-radius: 4px; padding: 10px 12px; }")
                               .arg(nomeColore(velTextPrimary(this)), nomeColore(velBorder(this))));
}

} // namespace vl

#include "moc_multi_sede_picker.cpp"
