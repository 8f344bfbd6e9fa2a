#include "vel_impronta/account/elenco_account_ricordati.h"

#include "vel_impronta/lock/icona_impronta.h"

#include "platform/async/zone_handler.h"
#include "platform/ui/overlay_host.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velimp {

namespace {

constexpr int kAvatar = 36;
const char* const kChiaveRiga = "velimp_chiave";

// One line, cut with an ellipsis when it does not fit.
class EtichettaTroncata final : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
};

QLabel* avatar(const QString& iniziale, QWidget* parent)
{
    auto* label = new QLabel(iniziale, parent);
    label->setObjectName(QStringLiteral("account_avatar"));
    label->setFixedSize(kAvatar, kAvatar);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("border-radius: %1px; background: palette(mid); color: palette(base);"
                                        " font-weight: 600;")
                             .arg(kAvatar / 2));
    return label;
}

QWidget* lineaOppure(const QString& testo, QWidget* parent)
{
    auto* linea = new QWidget(parent);
    auto* layout = new QHBoxLayout(linea);
    layout->setContentsMargins(0, 4, 0, 4);
    for (int i = 0; i < 2; ++i) {
        auto* divisore = new QFrame(linea);
        divisore->setFrameShape(QFrame::HLine);
        divisore->setFrameShadow(QFrame::Sunken);
        layout->addWidget(divisore, 1);
        if (i == 0) {
            auto* label = new QLabel(testo, linea);
            label->setObjectName(QStringLiteral("account_oppure"));
            QFont small = label->font();
            small.setPointSizeF(small.pointSizeF() * 0.85);
            label->setFont(small);
            label->setForegroundRole(QPalette::PlaceholderText);
            layout->addWidget(label);
        }
    }
    return linea;
}

} // namespace

ElencoAccountRicordati::ElencoAccountRicordati(Azione entra, Azione dimentica, QWidget* parent)
    : QWidget(parent)
    , m_entra(std::move(entra))
    , m_dimentica(std::move(dimentica))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setVisible(false);
}

void ElencoAccountRicordati::setDati(QList<ChiaveImpronta> chiavi, TestiAccountRicordati testi,
                                     std::optional<QString> chiaveInCorso)
{
    m_chiavi = std::move(chiavi);
    m_testi = std::move(testi);
    m_inCorso = std::move(chiaveInCorso);
    ricostruisci();
}

void ElencoAccountRicordati::setChiediConferma(ChiediConferma chiedi)
{
    m_chiedi = std::move(chiedi);
}

void ElencoAccountRicordati::ricostruisci()
{
    delete m_colonna;
    m_colonna = nullptr;
    if (m_chiavi.isEmpty()) {
        setVisible(false);
        return;
    }
    m_colonna = new QWidget(this);
    m_colonna->setObjectName(QStringLiteral("account_ricordati"));
    auto* colonna = new QVBoxLayout(m_colonna);
    colonna->setContentsMargins(0, 0, 0, 0);
    auto* titolo = new QLabel(m_testi.titolo, m_colonna);
    titolo->setObjectName(QStringLiteral("account_titolo"));
    titolo->setForegroundRole(QPalette::PlaceholderText);
    colonna->addWidget(titolo);
    for (const ChiaveImpronta& chiave : std::as_const(m_chiavi))
        colonna->addWidget(riga(chiave));
    colonna->addWidget(lineaOppure(m_testi.oppure, m_colonna));
    layout()->addWidget(m_colonna);
    setVisible(true);
}

QWidget* ElencoAccountRicordati::riga(const ChiaveImpronta& chiave)
{
    const QString nome = nomeAccount(chiave);
    const bool bloccato = m_inCorso.has_value();
    auto* tile = new QFrame(m_colonna);
    tile->setObjectName(QStringLiteral("entra_account_") + chiave.keyId);
    tile->setProperty(kChiaveRiga, chiave.keyId);
    tile->setFrameShape(QFrame::StyledPanel);
    tile->setCursor(bloccato ? Qt::ArrowCursor : Qt::PointingHandCursor);
    tile->setFocusPolicy(Qt::StrongFocus);
    tile->setAccessibleName(nome);
    tile->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid palette(mid); border-radius: 10px;"
                                       " background: palette(alternate-base); }")
                            .arg(tile->objectName()));
    tile->installEventFilter(this);

    auto* nomeLabel = new EtichettaTroncata(nome, tile);
    nomeLabel->setObjectName(QStringLiteral("account_nome"));
    QFont grassetto = nomeLabel->font();
    grassetto.setBold(true);
    nomeLabel->setFont(grassetto);
    auto* badge = new QLabel(m_testi.tipo ? m_testi.tipo(chiave.tipo) : chiave.tipo, tile);
    badge->setObjectName(QStringLiteral("account_tipo"));
    badge->setStyleSheet(QStringLiteral("border: 1px solid palette(mid); border-radius: 4px; padding: 0 4px;"));
    auto* email = new EtichettaTroncata(chiave.email, tile);
    email->setObjectName(QStringLiteral("account_email"));
    email->setForegroundRole(QPalette::PlaceholderText);

    auto* sotto = new QHBoxLayout;
    sotto->addWidget(badge);
    sotto->addWidget(email, 1);
    auto* testi = new QVBoxLayout;
    testi->addWidget(nomeLabel);
    testi->addLayout(sotto);

    QWidget* stato = nullptr;
    if (m_inCorso == chiave.keyId) {
        auto* anello = new QProgressBar(tile);
        anello->setObjectName(QStringLiteral("account_in_corso"));
        anello->setRange(0, 0);
        anello->setTextVisible(false);
        anello->setFixedSize(22, 8);
        stato = anello;
    } else {
        stato = new IconaImpronta(22, tile);
        stato->setObjectName(QStringLiteral("account_impronta"));
    }

    auto* menuButton = new QToolButton(tile);
    menuButton->setObjectName(QStringLiteral("menu_account_") + chiave.keyId);
    menuButton->setText(QStringLiteral("\u22EE"));
    menuButton->setAutoRaise(true);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setEnabled(!bloccato);
    auto* menu = new QMenu(menuButton);
    QAction* togli = menu->addAction(m_testi.togli);
    const QPointer<ElencoAccountRicordati> vivo(this);
    connect(togli, &QAction::triggered, this, [vivo, chiave] {
        if (vivo && !vivo->m_inCorso)
            velplat::start(vivo->chiediDiTogliere(chiave));
    });
    menuButton->setMenu(menu);

    auto* layout = new QHBoxLayout(tile);
    layout->addWidget(avatar(inizialeAccount(nome), tile));
    layout->addLayout(testi, 1);
    layout->addWidget(stato);
    layout->addWidget(menuButton);
    return tile;
}

bool ElencoAccountRicordati::eventFilter(QObject* watched, QEvent* event)
{
    const QVariant keyId = watched->property(kChiaveRiga);
    bool tocco = event->type() == QEvent::MouseButtonRelease;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        tocco = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    }
    if (!keyId.isValid() || !tocco)
        return QWidget::eventFilter(watched, event);
    // One sign-in at a time: taps wait until the running one ends.
    if (!m_inCorso && m_entra) {
        for (const ChiaveImpronta& chiave : std::as_const(m_chiavi)) {
            if (chiave.keyId == keyId.toString()) {
                const ChiaveImpronta scelta = chiave;
                m_entra(scelta);
                break;
            }
        }
    }
    return true;
}

QCoro::Task<> ElencoAccountRicordati::chiediDiTogliere(ChiaveImpronta chiave)
{
    const QPointer<ElencoAccountRicordati> vivo(this);
    const QString corpo = m_testi.togliConferma ? m_testi.togliConferma(nomeAccount(chiave)) : nomeAccount(chiave);
    ChiediConferma chiedi = m_chiedi;
    if (!chiedi) {
        chiedi = [vivo](QString titolo, QString testo, QString annulla, QString conferma) -> QCoro::Task<bool> {
            if (!vivo)
                return [] () -> QCoro::Task<bool> { co_return false; }();
            return vivo->dialogoNellaFinestra(titolo, testo, annulla, conferma);
        };
    }
    const bool si = co_await chiedi(m_testi.togli, corpo, m_testi.annulla, m_testi.togliSi);
    if (si && vivo && vivo->m_dimentica)
        vivo->m_dimentica(chiave);
}

QCoro::Task<bool> ElencoAccountRicordati::dialogoNellaFinestra(QString titolo, QString corpo, QString annulla,
                                                              QString conferma)
{
    velplat::OverlayHost* host = velplat::OverlayHost::of(this);
    std::function<QWidget*(velplat::ModalController<bool>&)> build =
        [titolo, corpo, annulla, conferma](velplat::ModalController<bool>& controller) -> QWidget* {
        auto* dialog = new QFrame;
        dialog->setObjectName(QStringLiteral("togli_account_dialogo"));
        dialog->setAutoFillBackground(true);
        auto* title = new QLabel(titolo, dialog);
        QFont grassetto = title->font();
        grassetto.setBold(true);
        title->setFont(grassetto);
        auto* body = new QLabel(corpo, dialog);
        body->setWordWrap(true);
        auto* no = new QPushButton(annulla, dialog);
        no->setObjectName(QStringLiteral("togli_account_annulla"));
        auto* si = new QPushButton(conferma, dialog);
        si->setObjectName(QStringLiteral("togli_account_conferma"));
        QObject::connect(no, &QPushButton::clicked, dialog, [&controller] { controller.close(false); });
        QObject::connect(si, &QPushButton::clicked, dialog, [&controller] { controller.close(true); });
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(no);
        buttons->addWidget(si);
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(title);
        layout->addWidget(body);
        layout->addLayout(buttons);
        return dialog;
    };
    const std::optional<bool> answer = co_await host->showModal<bool>(std::move(build));
    // Dismissing the dialog counts as no.
    co_return answer.value_or(false);
}

} // namespace velimp

#include "moc_elenco_account_ricordati.cpp"
