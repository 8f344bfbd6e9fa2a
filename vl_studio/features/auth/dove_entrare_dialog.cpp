#include "vl_studio/features/auth/dove_entrare_dialog.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/dialogs/vel_scelta_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace vl::auth {

namespace {

constexpr int kSceltaLarghezzaTesto = 280;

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
    std::vector<VelVoceScelta<PostoAccesso>> voci;
    for (const PostoAccesso& posto : posti) {
        voci.push_back({posto, [posto] {
                            return tastoSceltaAccesso(chiave(posto), iconaPosto(posto.tipo), posto.nome, etichetta(posto));
                        }});
    }
    // A long list scrolls; title and cancel stay in view.
    VelSceltaOpzioni opzioni{.chiave = QStringLiteral("dove-entrare-dialog"),
                             .titolo = t("accesso_unico.dove_titolo"),
                             .corpo = t("accesso_unico.dove_corpo"),
                             .uscita = t("common.cancel"),
                             .chiaveUscita = QStringLiteral("dove-entrare-annulla"),
                             .altezzaLista = 420};
    std::optional<PostoAccesso> scelta = co_await showVelSceltaDialog(contesto, std::move(opzioni), std::move(voci));
    co_return scelta;
}

QCoro::Task<std::optional<NuovoAccesso>> NuovoAccessoDialog::mostra(QWidget* contesto)
{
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
    std::vector<VelVoceScelta<NuovoAccesso>> voci;
    for (const auto& via : vie) {
        voci.push_back({via.via, [via] {
                            return tastoSceltaAccesso(QStringLiteral("nuovo-accesso-") + nomeNuovoAccesso(via.via),
                                                      via.icon, t(via.key));
                        }});
    }
    VelSceltaOpzioni opzioni{.chiave = QStringLiteral("nuovo-accesso-dialog"),
                             .titolo = t("accesso_unico.non_hai_account"),
                             .uscita = t("common.cancel"),
                             .chiaveUscita = QStringLiteral("nuovo-accesso-annulla")};
    std::optional<NuovoAccesso> scelta = co_await showVelSceltaDialog(contesto, std::move(opzioni), std::move(voci));
    co_return scelta;
}

} // namespace vl::auth
