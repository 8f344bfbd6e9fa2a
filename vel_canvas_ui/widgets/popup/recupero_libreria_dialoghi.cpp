#include "vel_canvas_ui/widgets/popup/recupero_libreria_dialoghi.h"

#include "vel_canvas_ui/widgets/popup/canvas_dialogs.h"

#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vel_kit/dialogs/vel_tasti.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velui {

namespace {

// The icon set has no moving folder nor person search: the nearest shapes it has.
const QString kIconaDomandaRecupero = vl::VelIcone::arrowForward;
const QString kIconaAltrove = vl::VelIcone::group;

QString testoRecupero(const QWidget* ambito, const char* key)
{
    return CanvasI18n::of(ambito).t(QString::fromLatin1(key));
}

QLabel* rigaRecupero(QWidget* parent, const QString& text, bool small, const QString& name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(vl::VelTheme::of(parent)->font(small ? 12 : 14));
    return label;
}

struct CorpoRecupero {
    QWidget* widget;
    QVBoxLayout* column;
};

CorpoRecupero corpoRecupero(QWidget* ambito)
{
    auto* body = new QWidget(ambito);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return {body, column};
}

vl::VelDialogShell* dialogoRecupero(QWidget* ambito, const char* titleKey, const QString& icon, QWidget* body,
                                    QList<QWidget*> actions)
{
    vl::VelDialogShellDati dati;
    dati.title = testoRecupero(ambito, titleKey);
    dati.content = body;
    dati.icon = icon;
    dati.actions = std::move(actions);
    dati.maxWidth = 400;
    return new vl::VelDialogShell(std::move(dati), ambito);
}

} // namespace

QCoro::Task<bool> chiediRecuperoLibreria(QWidget* context, CanvasRecuperoProposta proposta)
{
    CanvasContenuto<bool> builder = [proposta](velplat::ModalController<bool>& controller, QWidget* ambito) -> QWidget* {
        CorpoRecupero body = corpoRecupero(ambito);
        const char* intro = proposta.sorgenteLegacy ? "migration.body_legacy" : "migration.body";
        body.column->addWidget(rigaRecupero(body.widget, testoRecupero(ambito, intro), false,
                                            QStringLiteral("migration_corpo")));
        body.column->addSpacing(12);
        body.column->addWidget(rigaRecupero(body.widget,
                                            testoRecupero(ambito, "migration.source") + QLatin1Char(' ') +
                                                proposta.etichettaSorgente(),
                                            true, QStringLiteral("migration_sorgente")));
        body.column->addSpacing(12);
        body.column->addWidget(rigaRecupero(body.widget, testoRecupero(ambito, "migration.safety"), true,
                                            QStringLiteral("migration_sicurezza")));
        body.column->addSpacing(8);
        body.column->addWidget(rigaRecupero(body.widget, testoRecupero(ambito, "migration.one_way"), true,
                                            QStringLiteral("migration_senso_unico")));
        auto* later = new vl::VelTastoPopup(testoRecupero(ambito, "migration.later"), vl::VelTastoPopup::Tipo::testo,
                                            std::nullopt, 0, QStringLiteral("migration_later"));
        auto* confirm = new vl::VelTastoPopup(testoRecupero(ambito, "migration.confirm"),
                                              vl::VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                              QStringLiteral("migration_confirm"));
        QObject::connect(later, &QAbstractButton::clicked, later, [&controller]() { controller.close(false); });
        QObject::connect(confirm, &QAbstractButton::clicked, confirm, [&controller]() { controller.close(true); });
        return dialogoRecupero(ambito, "migration.title", kIconaDomandaRecupero, body.widget, {later, confirm});
    };
    CanvasDialogOpzioni opzioni;
    opzioni.barrierDismissible = false;
    std::optional<bool> answer = co_await showCanvasDialog<bool>(context, builder, opzioni);
    co_return answer.value_or(false);
}

QCoro::Task<> mostraEsitoRecupero(QWidget* context, CanvasRecuperoEsito esito)
{
    CanvasContenuto<bool> builder = [esito](velplat::ModalController<bool>& controller, QWidget* ambito) -> QWidget* {
        CorpoRecupero body = corpoRecupero(ambito);
        const bool altrove = esito.codiceSalto == kRecuperoGiaReclamataAltrove;
        const char* title = altrove ? "migration.elsewhere_title" : "migration.done_title";
        const QString icon = altrove ? kIconaAltrove : vl::VelIcone::checkCircle;
        if (altrove) {
            const QString principal = esito.principalAltrove().value_or(QString());
            const QString text = CanvasI18n::of(ambito).t(QStringLiteral("migration.elsewhere_body"),
                                                          {{QStringLiteral("principal"), principal}});
            body.column->addWidget(rigaRecupero(body.widget, text, false, QStringLiteral("migration_altrove")));
        } else {
            body.column->addWidget(rigaRecupero(body.widget,
                                                testoRecupero(ambito, "migration.done_body") + QLatin1Char(' ') +
                                                    QString::number(esito.migrazione.cartelleSpostate),
                                                false, QStringLiteral("migration_fatto")));
            if (esito.migrazione.collisioni > 0) {
                body.column->addSpacing(12);
                body.column->addWidget(rigaRecupero(body.widget,
                                                    testoRecupero(ambito, "migration.renamed") + QLatin1Char(' ') +
                                                        QString::number(esito.migrazione.collisioni),
                                                    true, QStringLiteral("migration_rinominate")));
            }
        }
        auto* ok = new vl::VelTastoPopup(testoRecupero(ambito, "migration.ok"), vl::VelTastoPopup::Tipo::pieno,
                                         std::nullopt, 0, QStringLiteral("migration_ok"));
        QObject::connect(ok, &QAbstractButton::clicked, ok, [&controller]() { controller.close(true); });
        return dialogoRecupero(ambito, title, icon, body.widget, {ok});
    };
    const CanvasDialogOpzioni opzioni;
    co_await showCanvasDialog<bool>(context, builder, opzioni);
}

QCoro::Task<> mostraErroreRecupero(QWidget* context, QString chiaveMessaggio, std::function<void()> riprova)
{
    CanvasContenuto<bool> builder = [chiaveMessaggio, hasRetry = bool(riprova)](
                                        velplat::ModalController<bool>& controller, QWidget* ambito) -> QWidget* {
        CorpoRecupero body = corpoRecupero(ambito);
        body.column->addWidget(rigaRecupero(body.widget, CanvasI18n::of(ambito).t(chiaveMessaggio), false,
                                            QStringLiteral("migration_errore")));
        QList<QWidget*> actions;
        auto* ok = new vl::VelTastoPopup(testoRecupero(ambito, "migration.ok"), vl::VelTastoPopup::Tipo::testo,
                                         std::nullopt, 0, QStringLiteral("migration_ok"));
        QObject::connect(ok, &QAbstractButton::clicked, ok, [&controller]() { controller.close(false); });
        actions.append(ok);
        if (hasRetry) {
            auto* retry = new vl::VelTastoPopup(testoRecupero(ambito, "tenancy.retry"), vl::VelTastoPopup::Tipo::pieno,
                                                std::nullopt, 0, QStringLiteral("tenancy_retry"));
            QObject::connect(retry, &QAbstractButton::clicked, retry, [&controller]() { controller.close(true); });
            actions.append(retry);
        }
        return dialogoRecupero(ambito, "migration.failed_title", vl::VelIcone::errorOutline, body.widget, actions);
    };
    const CanvasDialogOpzioni opzioni;
    const std::optional<bool> answer = co_await showCanvasDialog<bool>(context, builder, opzioni);
    // The retry starts once this dialog has gone.
    if (answer.value_or(false) && riprova)
        riprova();
}

} // namespace velui
