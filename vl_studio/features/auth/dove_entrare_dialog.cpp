#include "vl_studio/features/auth/dove_entrare_dialog.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/dialoghi/vel_dialoghi.h"
#include "vel_kit/dialoghi/vel_tasti.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vl {

namespace {

constexpr int kSceltaLarghezzaTesto = 280;

QLabel* titoloSceltaAccesso(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(17);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// An outlined button holding an icon beside one or two lines of text.
QPushButton* tastoSceltaAccesso(const QString& key, const QString& icon, const QString& riga,
                                const QString& sotto = {})
{
    auto* button = new QPushButton;
    button->setObjectName(key);
    button->setAccessibleName(riga);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 10px; text-align: left; }")
                              .arg(QColor::fromRgba(velBorder(button)).name()));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    auto* figura = new QLabel;
    figura->setPixmap(velIcon(icon, QColor::fromRgba(velTextPrimary(button)), 20));
    figura->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(figura);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    auto* nome = new QLabel;
    nome->setObjectName(key + QStringLiteral("-nome"));
    nome->setText(QFontMetrics(nome->font()).elidedText(riga, Qt::ElideRight, kSceltaLarghezzaTesto));
    nome->setToolTip(riga);
    nome->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(nome);
    if (!sotto.isEmpty()) {
        auto* etichetta = new QLabel(sotto);
        etichetta->setObjectName(key + QStringLiteral("-tipo"));
        etichetta->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(velTextMuted(button)).name()));
        etichetta->setAttribute(Qt::WA_TransparentForMouseEvents);
        col->addWidget(etichetta);
    }
    row->addLayout(col, 1);
    const int altezza = row->sizeHint().height();
    button->setMinimumHeight(altezza);
    return button;
}

QString iconaPosto(const QString& tipo)
{
    if (tipo == QStringLiteral("negozio"))
        return VelIcone::storefront;
    if (tipo == QStringLiteral("artista"))
        return VelIcone::brush;
    // No mortarboard among the studio's icons: a school shows its people.
    if (tipo == QStringLiteral("scuola"))
        return VelIcone::group;
    return VelIcone::store;
}

} // namespace

QString nomeNuovoAccesso(NuovoAccesso via)
{
    switch (via) {
    case NuovoAccesso::codici:
        return QStringLiteral("codici");
    case NuovoAccesso::studio:
        return QStringLiteral("studio");
    case NuovoAccesso::negozio:
        return QStringLiteral("negozio");
    }
    return {};
}

QString DoveEntrareDialog::etichetta(const PostoAccesso& posto)
{
    if (posto.tipo == QStringLiteral("negozio"))
        return t("accesso_unico.tipo_negozio");
    if (posto.tipo == QStringLiteral("artista"))
        return t("accesso_unico.tipo_artista");
    if (posto.tipo == QStringLiteral("scuola"))
        return posto.ruolo == QStringLiteral("student") ? t("accesso_unico.tipo_studente")
                                                         : t("accesso_unico.tipo_insegnante");
    return t("accesso_unico.tipo_studio");
}

QString DoveEntrareDialog::chiave(const PostoAccesso& posto)
{
    return QStringLiteral("dove-entrare-") + posto.tipo + QLatin1Char('-') + posto.id;
}

QCoro::Task<std::optional<PostoAccesso>> DoveEntrareDialog::mostra(QWidget* contesto, QList<PostoAccesso> posti)
{
    std::function<QWidget*(velplat::ModalController<PostoAccesso>&)> costruisci =
        [posti](velplat::ModalController<PostoAccesso>& controller) -> QWidget* {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("dove-entrare-dialog"));
        auto* col = new QVBoxLayout(content);
        col->addWidget(titoloSceltaAccesso(t("accesso_unico.dove_titolo")));
        auto* corpo = new QLabel(t("accesso_unico.dove_corpo"));
        corpo->setWordWrap(true);
        col->addWidget(corpo);
        // A long list scrolls; title and cancel stay in view.
        auto* lista = new QWidget;
        auto* righe = new QVBoxLayout(lista);
        righe->setContentsMargins(0, 0, 0, 0);
        for (const PostoAccesso& posto : posti) {
            auto* tasto = tastoSceltaAccesso(chiave(posto), iconaPosto(posto.tipo), posto.nome, etichetta(posto));
            velplat::ModalController<PostoAccesso> chiudi = controller;
            QObject::connect(tasto, &QPushButton::clicked, content, [chiudi, posto]() mutable { chiudi.close(posto); });
            righe->addWidget(tasto);
        }
        auto* scorre = new QScrollArea;
        scorre->setWidget(lista);
        scorre->setWidgetResizable(true);
        scorre->setFrameShape(QFrame::NoFrame);
        scorre->setMaximumHeight(420);
        col->addWidget(scorre, 1);
        auto* annulla = new VelTastoPopup(t("common.cancel"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                          QStringLiteral("dove-entrare-annulla"));
        velplat::ModalController<PostoAccesso> chiudi = controller;
        QObject::connect(annulla, &QAbstractButton::clicked, content, [chiudi]() mutable { chiudi.dismiss(); });
        col->addWidget(annulla, 0, Qt::AlignRight);
        return content;
    };
    std::optional<PostoAccesso> scelta = co_await showVelDialogUntilGone<PostoAccesso>(contesto, costruisci);
    co_return scelta;
}

QCoro::Task<std::optional<NuovoAccesso>> NuovoAccessoDialog::mostra(QWidget* contesto)
{
    std::function<QWidget*(velplat::ModalController<NuovoAccesso>&)> costruisci =
        [](velplat::ModalController<NuovoAccesso>& controller) -> QWidget* {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("nuovo-accesso-dialog"));
        auto* col = new QVBoxLayout(content);
        col->addWidget(titoloSceltaAccesso(t("accesso_unico.non_hai_account")));
        const struct {
            NuovoAccesso via;
            QString icon;
            const char* key;
        } vie[] = {
            // No key icon among the studio's icons: the lock stands for the handed-out codes.
            {NuovoAccesso::codici, VelIcone::lock, "accesso_unico.nuovo_codici"},
            {NuovoAccesso::studio, VelIcone::store, "accesso_unico.nuovo_studio"},
            {NuovoAccesso::negozio, VelIcone::storefront, "accesso_unico.nuovo_negozio"},
        };
        for (const auto& via : vie) {
            auto* tasto = tastoSceltaAccesso(QStringLiteral("nuovo-accesso-") + nomeNuovoAccesso(via.via), via.icon,
                                             t(via.key));
            velplat::ModalController<NuovoAccesso> chiudi = controller;
            const NuovoAccesso scelta = via.via;
            QObject::connect(tasto, &QPushButton::clicked, content, [chiudi, scelta]() mutable { chiudi.close(scelta); });
            col->addWidget(tasto);
        }
        auto* annulla = new VelTastoPopup(t("common.cancel"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                          QStringLiteral("nuovo-accesso-annulla"));
        velplat::ModalController<NuovoAccesso> chiudi = controller;
        QObject::connect(annulla, &QAbstractButton::clicked, content, [chiudi]() mutable { chiudi.dismiss(); });
        col->addWidget(annulla, 0, Qt::AlignRight);
        return content;
    };
    std::optional<NuovoAccesso> scelta = co_await showVelDialogUntilGone<NuovoAccesso>(contesto, costruisci);
    co_return scelta;
}

} // namespace vl
