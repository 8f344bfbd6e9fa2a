#include "vl_studio/features/conversations/calls/controlli_chiamata.h"

#include "vl_studio/features/conversations/calls/tasto_chiamata.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

namespace vl::conversations {

ControlliChiamata::ControlliChiamata(const QString& prefisso, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(prefisso + QStringLiteral("_controlli"));
    const S testi = S::current();
    m_muto = new TastoChiamata(prefisso + QStringLiteral("_muto"), VelIcone::micOff, VelIcone::mic,
                               testi.t(QStringLiteral("conversations.chiamata_muto")), this);
    m_riaggancia = new TastoChiamata(prefisso + QStringLiteral("_riaggancia"), VelIcone::callEnd, kVelRosso,
                                     testi.t(QStringLiteral("conversations.chiamata_riaggancia")), this);
    m_altoparlante = new TastoChiamata(prefisso + QStringLiteral("_altoparlante"), VelIcone::volumeUp,
                                       VelIcone::volumeDown,
                                       testi.t(QStringLiteral("conversations.chiamata_altoparlante")), this);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addStretch(1);
    fila->addWidget(m_muto);
    fila->addStretch(1);
    fila->addWidget(m_riaggancia);
    fila->addStretch(1);
    fila->addWidget(m_altoparlante);
    fila->addStretch(1);
    // The call decides the toggles' state: a click only asks.
    connect(m_muto, &QAbstractButton::clicked, this, [this] {
        m_muto->setChecked(!m_muto->isChecked());
        Q_EMIT mutoRichiesto();
    });
    connect(m_riaggancia, &QAbstractButton::clicked, this, &ControlliChiamata::riagganciaRichiesto);
    connect(m_altoparlante, &QAbstractButton::clicked, this, [this] {
        m_altoparlante->setChecked(!m_altoparlante->isChecked());
        Q_EMIT altoparlanteRichiesto();
    });
}

void ControlliChiamata::imposta(bool muto, bool altoparlante, bool mutoAbilitato)
{
    const QSignalBlocker bloccoMuto(m_muto);
    const QSignalBlocker bloccoAltoparlante(m_altoparlante);
    m_muto->setChecked(muto);
    m_muto->setEnabled(mutoAbilitato);
    m_altoparlante->setChecked(altoparlante);
    m_muto->update();
    m_altoparlante->update();
}

} // namespace vl::conversations

#include "moc_controlli_chiamata.cpp"
