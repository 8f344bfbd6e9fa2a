#include "vl_studio/shared/dialogs/vel_dialoghi.h"

#include "platform/async/exception_text.h"
#include "platform/async/zone_handler.h"
#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_aspetto_nuovo.h"
#include "vl_studio/shared/kit/vel_chiudi_con_domanda.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/shared/kit/vel_panel.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/kit/vel_info_button.h"
#include "vel_kit/widgets/vel_spinner.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace vl {

namespace {

QString oppure(const QString& text, const char* key)
{
    return text.isEmpty() ? t(key) : text;
}

bool nuovoDi(const QWidget* context)
{
    return VelAspetto::of(context).nuovo;
}

// Cancel and confirm: 4 px apart in the classic look, 8 in the new one.
QList<QWidget*> spaziati(QWidget* cancel, QWidget* confirm, bool nuovo)
{
    if (!nuovo)
        return {cancel, confirm};
    auto* gap = new QWidget;
    gap->setFixedSize(0, 1);
    return {cancel, gap, confirm};
}

// A turning ring of a given size, in the secondary text colour.
class Anello : public QWidget {
public:
    explicit Anello(int size, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_clock(new VelSpinnerClock(this))
    {
        setFixedSize(size, size);
        m_clock->setRunning(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintVelSpinner(painter, QRectF(rect()).adjusted(1, 1, -1, -1), QColor::fromRgba(velTextSecondary(this)), 2,
                        m_clock->angle());
    }

private:
    VelSpinnerClock* m_clock;
};

template<typename T>
QCoro::Task<std::optional<T>> mostra(QWidget* context, std::function<QWidget*(velplat::ModalController<T>&)> build,
                                     bool barrierDismissible)
{
    return showVelDialogUntilGone<T>(context, std::move(build), barrierDismissible);
}

// The waiting confirmation's content and buttons, moving between ready, busy and failed.
class ConfermaConAttesa : public QObject {
public:
    ConfermaConAttesa(velplat::ModalController<bool>& controller, QString confirmLabel, QString waitingText,
                      QString errorText, std::function<QCoro::Task<bool>()> action, QObject* parent)
        : QObject(parent)
        , m_controller(controller)
        , m_confirmLabel(std::move(confirmLabel))
        , m_action(std::move(action))
    {
        m_content = new QWidget;
        auto* column = new QVBoxLayout(m_content);
        column->setContentsMargins(0, 0, 0, 0);
        m_attesa = new QWidget(m_content);
        m_attesa->setObjectName(QStringLiteral("vel_conferma_attesa"));
        auto* row = new QHBoxLayout(m_attesa);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        row->addWidget(new Anello(16, m_attesa));
        auto* waiting = new QLabel(waitingText, m_attesa);
        waiting->setTextFormat(Qt::PlainText);
        waiting->setWordWrap(true);
        waiting->setFont(VelTheme::application()->font(15));
        row->addWidget(waiting, 1);
        column->addWidget(m_attesa);
        m_errore = new QLabel(errorText, m_content);
        m_errore->setObjectName(QStringLiteral("vel_conferma_errore"));
        m_errore->setTextFormat(Qt::PlainText);
        m_errore->setWordWrap(true);
        m_errore->setFont(VelTheme::application()->font(15));
        QPalette red = m_errore->palette();
        red.setColor(QPalette::WindowText, QColor::fromRgba(kVelRossoDialogo));
        m_errore->setPalette(red);
        column->addWidget(m_errore);

        m_annulla = new VelTastoPopup(t("common.cancel"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                      QStringLiteral("vel_conferma_annulla"));
        m_vai = new VelTastoPopup(m_confirmLabel, VelTastoPopup::Tipo::pieno, kVelRossoDialogo, 96,
                                  QStringLiteral("vel_conferma_vai"));
        connect(m_annulla, &QAbstractButton::clicked, this, [this]() { m_controller.close(false); });
        connect(m_vai, &QAbstractButton::clicked, this, [this]() { velplat::start(conferma()); });
        if (auto* layer = m_controller.layer())
            layer->setCloseGuard([self = QPointer<ConfermaConAttesa>(this)]() { return !self || !self->m_occupato; });
        aggiorna();
    }

    QWidget* content() const { return m_content; }
    QList<QWidget*> actions() const { return {m_annulla, m_vai}; }

private:
    void aggiorna()
    {
        m_attesa->setVisible(m_occupato);
        m_errore->setVisible(m_fallito && !m_occupato);
        m_annulla->setEnabled(!m_occupato);
        m_vai->setEnabled(!m_occupato);
        const QString label = m_fallito ? t("common.retry") : m_confirmLabel;
        m_vai->setText(label);
        m_vai->setAccessibleName(label);
        m_vai->updateGeometry();
    }

    QCoro::Task<> conferma()
    {
        if (m_occupato)
            co_return;
        m_occupato = true;
        m_fallito = false;
        aggiorna();
        QPointer<ConfermaConAttesa> self(this);
        bool riuscito = false;
        try {
            riuscito = m_action ? co_await m_action() : false;
        } catch (...) {
            qWarning().noquote() << "[popup] conferma con attesa:"
                                 << velplat::exceptionText(std::current_exception());
        }
        if (!self)
            co_return;
        m_occupato = false;
        if (riuscito) {
            m_controller.close(true);
            co_return;
        }
        m_fallito = true;
        aggiorna();
    }

    velplat::ModalController<bool>& m_controller;
    QString m_confirmLabel;
    std::function<QCoro::Task<bool>()> m_action;
    QWidget* m_content;
    QWidget* m_attesa;
    QLabel* m_errore;
    VelTastoPopup* m_annulla;
    VelTastoPopup* m_vai;
    bool m_occupato = false;
    bool m_fallito = false;
};

} // namespace

namespace detail {

velplat::ModalOptions velDialogModalOptions(bool barrierDismissible)
{
    velplat::ModalOptions options;
    options.barrierDismissible = barrierDismissible;
    options.margin = 20;
    return options;
}

QWidget* velDialogVestito(const QWidget* context, QWidget* dialog)
{
    if (!dialog || !context || !nuovoDi(context))
        return dialog;
    return new VelAspettoNuovo(dialog);
}

} // namespace detail

QCoro::Task<bool> showVelConfirm(QWidget* context, QString title, QString message, VelConfirmOpzioni opzioni)
{
    const bool nuovo = nuovoDi(context);
    const QRgb colore =
        opzioni.destructive ? kVelRossoDialogo : velColoreTastoPopup(context, opzioni.accentColor);
    const QString icon =
        !opzioni.icon.isEmpty() ? opzioni.icon : (opzioni.destructive ? VelIcone::warning : VelIcone::checkCircle);
    std::function<QWidget*(velplat::ModalController<bool>&)> build = [=](velplat::ModalController<bool>& controller) {
        auto* cancel = new VelTastoPopup(oppure(opzioni.cancelLabel, "common.cancel"), VelTastoPopup::Tipo::testo,
                                         std::nullopt, 0, QStringLiteral("vel_conferma_no"));
        auto* confirm = new VelTastoPopup(oppure(opzioni.confirmLabel, "common.confirm"), VelTastoPopup::Tipo::pieno,
                                          colore, 96,
                                          opzioni.confirmKey.isEmpty() ? QStringLiteral("vel_conferma_si") : opzioni.confirmKey);
        auto* shell = new VelDialogShell({title, message, nullptr, icon, spaziati(cancel, confirm, nuovo), 360});
        QObject::connect(cancel, &QAbstractButton::clicked, shell, [&controller]() { controller.close(false); });
        QObject::connect(confirm, &QAbstractButton::clicked, shell, [&controller]() { controller.close(true); });
        return shell;
    };
    const std::optional<bool> answer = co_await mostra<bool>(context, build, true);
    co_return answer.value_or(false);
}

QCoro::Task<> showVelInfoDialog(QWidget* context, QString title, QString message, VelInfoOpzioni opzioni)
{
    const bool nuovo = nuovoDi(context);
    const QRgb colore = velColoreTastoPopup(context, opzioni.accentColor);
    const QString icon = opzioni.icon.isEmpty() ? VelIcone::lightbulb : opzioni.icon;
    std::function<QWidget*(velplat::ModalController<bool>&)> build = [=](velplat::ModalController<bool>& controller) {
        auto* ok = new VelTastoPopup(t(nuovo ? "common.got_it" : "common.ok"), VelTastoPopup::Tipo::pieno, colore,
                                     nuovo ? 112 : 0, QStringLiteral("vel_info_ok"));
        auto* shell = new VelDialogShell({title, message, nullptr, icon, {ok}, 360});
        QObject::connect(ok, &QAbstractButton::clicked, shell, [&controller]() { controller.close(true); });
        return shell;
    };
    co_await mostra<bool>(context, build, true);
}

QCoro::Task<> showVelContentDialog(QWidget* context, QString title, QWidget* content, VelContentOpzioni opzioni)
{
    const QRgb colore = velColoreTastoPopup(context, opzioni.accentColor);
    const QString icon = opzioni.icon.isEmpty() ? VelIcone::info : opzioni.icon;
    QPointer<QWidget> body(content);
    std::function<QWidget*(velplat::ModalController<bool>&)> build = [=](velplat::ModalController<bool>& controller) {
        QList<QWidget*> actions;
        VelTastoPopup* close = nullptr;
        if (!opzioni.closeLabel.isEmpty()) {
            close = new VelTastoPopup(opzioni.closeLabel, VelTastoPopup::Tipo::pieno, colore, 96,
                                      QStringLiteral("vel_contenuto_chiudi"));
            actions << close;
        }
        auto* shell = new VelDialogShell({title, {}, body, icon, actions, opzioni.maxWidth, false, actions.isEmpty()});
        if (close)
            QObject::connect(close, &QAbstractButton::clicked, shell, [&controller]() { controller.close(true); });
        return shell;
    };
    co_await mostra<bool>(context, build, true);
}

QCoro::Task<std::optional<bool>> showVelFormDialog(QWidget* context, QString title, QWidget* content,
                                                   VelFormDialogOpzioni opzioni)
{
    const bool nuovo = nuovoDi(context);
    const QRgb colore = velColoreTastoPopup(context, opzioni.accentColor);
    const QString icon = opzioni.icon.isEmpty() ? VelIcone::edit : opzioni.icon;
    QPointer<QWidget> body(content);
    VelPanelBuilder<bool> build = [=](velplat::ModalController<bool>& controller) {
        auto* cancel = new VelTastoPopup(oppure(opzioni.cancelLabel, "common.cancel"), VelTastoPopup::Tipo::testo,
                                         std::nullopt, 0, QStringLiteral("vel_modulo_annulla"));
        auto* confirm = new VelTastoPopup(oppure(opzioni.confirmLabel, "common.confirm"), VelTastoPopup::Tipo::pieno,
                                          colore, 112, QStringLiteral("vel_modulo_conferma"));
        auto* shell = new VelDialogShell({title, {}, body, icon, spaziati(cancel, confirm, nuovo), opzioni.maxWidth, true});
        shell->setContentsMargins(20, 18, 20, 16);
        QObject::connect(cancel, &QAbstractButton::clicked, shell, [&controller]() { controller.close(false); });
        const auto onConfirm = opzioni.onConfirm;
        QObject::connect(confirm, &QAbstractButton::clicked, shell, [&controller, onConfirm, shell]() {
            // A named task: the lambda must outlive the coroutine frame it starts.
            auto conferma = [](velplat::ModalController<bool>* panel, std::function<QCoro::Task<bool>()> check,
                               QPointer<QWidget> guard) -> QCoro::Task<> {
                if (check) {
                    bool ok = false;
                    try {
                        ok = co_await check();
                    } catch (...) {
                        qWarning().noquote() << "[popup] conferma del modulo:"
                                             << velplat::exceptionText(std::current_exception());
                    }
                    if (!ok || !guard)
                        co_return;
                }
                panel->close(true);
            };
            velplat::start(conferma(&controller, onConfirm, QPointer<QWidget>(shell)));
        });
        return shell;
    };
    VelPanelOptions panel;
    panel.maxWidth = std::max(opzioni.maxWidth, 440);
    panel.showDragHandle = false;
    std::optional<bool> answer = co_await showVelPanel<bool>(context, build, panel);
    co_return answer;
}

QCoro::Task<bool> showVelConfirmConAttesa(QWidget* context, QString title, QString message, QString confirmLabel,
                                          QString waitingText, QString errorText,
                                          std::function<QCoro::Task<bool>()> action)
{
    std::function<QWidget*(velplat::ModalController<bool>&)> build = [=](velplat::ModalController<bool>& controller) {
        auto* logic = new ConfermaConAttesa(controller, confirmLabel, waitingText, errorText, action, nullptr);
        auto* frame = new VelDialogShell({title, message, logic->content(), VelIcone::warning, logic->actions(), 360});
        logic->setParent(frame);
        return frame;
    };
    const std::optional<bool> answer = co_await mostra<bool>(context, build, false);
    co_return answer.value_or(false) == true;
}

QCoro::Task<bool> chiediEsciSenzaSalvare(QWidget* context)
{
    std::function<QWidget*(velplat::ModalController<bool>&)> build = [](velplat::ModalController<bool>& controller) {
        auto* resta = new VelTastoPopup(t("common.esci_senza_salvare_no"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                        QStringLiteral("vel_chiudi_domanda_resta"));
        auto* esci = new VelTastoPopup(t("common.esci_senza_salvare_si"), VelTastoPopup::Tipo::pieno, kVelRossoDialogo,
                                       96, QStringLiteral("vel_chiudi_domanda_esci"));
        auto* shell = new VelDialogShell({t("common.esci_senza_salvare_titolo"), t("common.esci_senza_salvare_testo"),
                                          nullptr, VelIcone::warning, {resta, esci}, 360});
        shell->setObjectName(QStringLiteral("vel_chiudi_domanda"));
        QObject::connect(resta, &QAbstractButton::clicked, shell, [&controller]() { controller.close(false); });
        QObject::connect(esci, &QAbstractButton::clicked, shell, [&controller]() { controller.close(true); });
        return shell;
    };
    const std::optional<bool> answer = co_await mostra<bool>(context, build, true);
    co_return answer.value_or(false);
}

void installaDialoghiKit()
{
    VelInfoButton::setApriInfo([](QWidget* from, const QString& title, const QString& message) {
        velplat::start(showVelInfoDialog(from, title, message));
    });
    VelChiudiConDomanda::setDomanda([](QWidget* context) { return chiediEsciSenzaSalvare(context); });
}

} // namespace vl
