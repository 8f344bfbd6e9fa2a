#include "vl_studio/shared/dialogs/vel_scelta_dialog.h"

#include "vel_kit/dialogs/vel_tasti.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl {

QLabel* velTitoloDialogo(const QString& testo)
{
    auto* label = new QLabel(testo);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(17);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

namespace detail {

QWidget* velSceltaContenuto(const VelSceltaOpzioni& opzioni, const std::vector<QAbstractButton*>& tasti,
                            const std::function<void(std::size_t)>& scegli, const std::function<void()>& esci)
{
    auto* content = new QWidget;
    content->setObjectName(opzioni.chiave);
    auto* col = new QVBoxLayout(content);
    col->addWidget(velTitoloDialogo(opzioni.titolo));
    if (!opzioni.corpo.isEmpty()) {
        auto* corpo = new QLabel(opzioni.corpo);
        corpo->setWordWrap(true);
        col->addWidget(corpo);
    }
    for (std::size_t i = 0; i < tasti.size(); ++i)
        QObject::connect(tasti[i], &QAbstractButton::clicked, content, [scegli, i] { scegli(i); });
    if (opzioni.altezzaLista > 0) {
        auto* lista = new QWidget;
        auto* righe = new QVBoxLayout(lista);
        righe->setContentsMargins(0, 0, 0, 0);
        for (QAbstractButton* tasto : tasti)
            righe->addWidget(tasto);
        auto* scorre = new QScrollArea;
        scorre->setWidget(lista);
        scorre->setWidgetResizable(true);
        scorre->setFrameShape(QFrame::NoFrame);
        scorre->setMaximumHeight(opzioni.altezzaLista);
        col->addWidget(scorre, 1);
    } else {
        for (QAbstractButton* tasto : tasti)
            col->addWidget(tasto);
    }
    auto* uscita = new VelTastoPopup(opzioni.uscita, VelTastoPopup::Tipo::testo, std::nullopt, 0, opzioni.chiaveUscita);
    QObject::connect(uscita, &QAbstractButton::clicked, content, esci);
    col->addWidget(uscita, 0, Qt::AlignRight);
    return content;
}

} // namespace detail

} // namespace vl
