#include "vl_studio/features/conversations/calls/errore_chiamata_testo.h"

#include "vel_kit/dialogs/vel_tasti.h"
#include "vel_kit/theme/vel_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vl::conversations {

ErroreChiamataTesto::ErroreChiamataTesto(ErroreChiamataWa errore, QWidget* parent)
    : QWidget(parent)
    , m_errore(std::move(errore))
{
    setObjectName(QStringLiteral("chiamata_errore_blocco"));
    const S testi = S::current();
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(4);
    auto* testo = new QLabel(testoErrore(testi, m_errore.motivo()), this);
    testo->setObjectName(QStringLiteral("chiamata_errore"));
    testo->setTextFormat(Qt::PlainText);
    testo->setWordWrap(true);
    // The label follows the theme like the rest of the call screens, dark included.
    QPalette tavolozza = testo->palette();
    tavolozza.setColor(QPalette::WindowText, QColor::fromRgba(VelTheme::of(this)->data().scheme.onSurface));
    testo->setPalette(tavolozza);
    colonna->addWidget(testo);
    const QString traccia = m_errore.rispostaMeta();
    if (traccia.isEmpty())
        return;
    m_tastoDettagli = new VelTastoPopup(testi.t(QStringLiteral("conversations.chiamata_err_mostra_dettagli")),
                                        VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                        QStringLiteral("chiamata_errore_dettagli"), this);
    m_tastoDettagli->setAccessibleName(m_tastoDettagli->text());
    colonna->addWidget(m_tastoDettagli, 0, Qt::AlignLeft);
    connect(m_tastoDettagli, &QAbstractButton::clicked, this, &ErroreChiamataTesto::mostraDettagli);
}

QString ErroreChiamataTesto::testoErrore(const S& testi, MotivoNoChiamata motivo)
{
    switch (motivo) {
    case MotivoNoChiamata::nonCollegato:
        return testi.t(QStringLiteral("conversations.chiamata_err_non_collegato"));
    case MotivoNoChiamata::metaRifiuta:
        return testi.t(QStringLiteral("conversations.chiamata_err_meta"));
    case MotivoNoChiamata::altro:
        break;
    }
    return testi.t(QStringLiteral("conversations.chiamata_err_altro"));
}

void ErroreChiamataTesto::mostraDettagli()
{
    if (m_dettagliVisibili)
        return;
    m_dettagliVisibili = true;
    const VelThemeData& tema = VelTheme::of(this)->data();
    m_dettagli = new QLabel(S::current().t(QStringLiteral("conversations.chiamata_err_dettaglio"),
                                           {{QStringLiteral("detail"), m_errore.rispostaMeta()}}),
                            this);
    m_dettagli->setObjectName(QStringLiteral("chiamata_errore_meta"));
    m_dettagli->setTextFormat(Qt::PlainText);
    m_dettagli->setWordWrap(true);
    m_dettagli->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_dettagli->setFont(VelTheme::of(this)->font(tema.nuovo() ? 11 : 12));
    QPalette tavolozza = m_dettagli->palette();
    tavolozza.setColor(QPalette::WindowText, QColor::fromRgba(tema.field.hint));
    m_dettagli->setPalette(tavolozza);
    layout()->replaceWidget(m_tastoDettagli, m_dettagli);
    m_tastoDettagli->hide();
    m_tastoDettagli->deleteLater();
    m_tastoDettagli = nullptr;
}

} // namespace vl::conversations

#include "moc_errore_chiamata_testo.cpp"
