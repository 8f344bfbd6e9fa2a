#include "vl_studio/shared/demo/popup_livia.h"

#include "vl_studio/core/demo/media_della_prova.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/shared/kit/vel_panel.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/panels/vel_popup_cornice.h"
#include "vl_studio/shared/qr/qr_accoppiamento.h"
#include "vl_studio/shared/text/vel_testo.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace vl {

namespace {

const QString kSitoDelProdotto = QStringLiteral("https://velarion.studio");
const QString kNomeDelCliente = QStringLiteral("Ettore R.");

QString t(const QString& key)
{
    return S::current().t(key);
}

ApriIndirizzo& apriInstallato()
{
    static ApriIndirizzo apri;
    return apri;
}

QWidget* spazio(int altezza)
{
    auto* w = new QWidget;
    w->setFixedSize(1, altezza);
    return w;
}

// The round avatar with the persona's initial.
class Avatar : public QWidget {
public:
    explicit Avatar(QWidget* parent)
        : QWidget(parent)
        , m_theme(new VelThemeLink(this, [this] { update(); }))
    {
        setFixedSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(velAccent(this)));
        p.drawEllipse(rect());
        p.setPen(QColor::fromRgba(velOnAccent(this)));
        p.setFont(m_theme->theme()->font(12, 700));
        p.drawText(rect(), Qt::AlignCenter, t("prova_guidata.livia").left(1).toUpper());
    }

private:
    VelThemeLink* m_theme;
};

// The forward block: an optional progress bar filling over the step's wait, then the button.
class Attesa : public QWidget {
public:
    explicit Attesa(QWidget* parent)
        : QWidget(parent)
        , m_theme(new VelThemeLink(this, [this] { update(); }))
    {
        setObjectName(QStringLiteral("giro_attesa"));
        setFixedHeight(8);
    }
    void setValore(double valore)
    {
        m_valore = valore;
        update();
    }
    double valore() const { return m_valore; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(velSurfaceVariant(this)));
        p.drawRoundedRect(rect(), 10, 10);
        QRectF pieno = rect();
        pieno.setWidth(pieno.width() * m_valore);
        p.setClipRect(pieno);
        p.setBrush(QColor::fromRgba(velAccent(this)));
        p.drawRoundedRect(rect(), 10, 10);
    }

private:
    VelThemeLink* m_theme;
    double m_valore = 0;
};

// The picture of a step, 220 x 220 cropped to fill, corners of 10; none when it cannot be read.
QWidget* immagine(const QString& percorso)
{
    QPixmap pixmap(fileDiAsset(percorso));
    if (pixmap.isNull()) {
        qInfo().noquote() << "[giro] immagine non disponibile:" << percorso;
        return nullptr;
    }
    pixmap = pixmap.scaled(220, 220, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap tagliata(220, 220);
    tagliata.fill(Qt::transparent);
    {
        QPainter p(&tagliata);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forma;
        forma.addRoundedRect(QRectF(0, 0, 220, 220), 10, 10);
        p.setClipPath(forma);
        p.drawPixmap((220 - pixmap.width()) / 2, (220 - pixmap.height()) / 2, pixmap);
    }
    auto* figura = new QLabel;
    figura->setObjectName(QStringLiteral("giro_immagine"));
    figura->setFixedSize(220, 220);
    figura->setPixmap(tagliata);
    return figura;
}

using Chiudi = std::function<void(std::optional<EsitoLivia>)>;

QWidget* corpoLivia(const TappaGiro& tappa, bool primo, const Chiudi& chiudi)
{
    auto* corpo = new QWidget;
    auto* colonna = new QVBoxLayout(corpo);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(new TestaLivia);
    colonna->addWidget(spazio(4));
    for (const QString& chiave : tappa.testi)
        colonna->addWidget(new FumettoLivia(t(chiave)), 0, Qt::AlignLeft);
    if (tappa.consenso == ConsensoTappa::qr) {
        colonna->addWidget(spazio(12));
        auto* qr = new QrAccoppiamento(paginaConsensoProva(linguaDelConsenso()), 200);
        qr->setObjectName(QStringLiteral("giro_consenso_qr"));
        colonna->addWidget(qr, 0, Qt::AlignHCenter);
    }
    if (tappa.consenso == ConsensoTappa::firma) {
        colonna->addWidget(spazio(12));
        auto* apriConsenso = new VelTastoPopup(t("prova_guidata.apri_consenso"), VelTastoPopup::Tipo::testo,
                                               std::nullopt, 0, QStringLiteral("giro_consenso_apri"));
        const QString indirizzo = paginaConsensoProva(linguaDelConsenso());
        QObject::connect(apriConsenso, &QAbstractButton::clicked, apriConsenso, [indirizzo] { apri(indirizzo); });
        colonna->addWidget(apriConsenso, 0, Qt::AlignLeft);
    }
    if (tappa.immagine) {
        if (QWidget* figura = immagine(*tappa.immagine)) {
            colonna->addWidget(spazio(12));
            colonna->addWidget(figura, 0, Qt::AlignHCenter);
        }
    }
    colonna->addWidget(spazio(16));
    if (tappa.tipo == TipoTappa::domanda) {
        const std::pair<ComeLavori, const char*> scelte[] = {{ComeLavori::solo, "prova_guidata.c_solo"},
                                                             {ComeLavori::studio, "prova_guidata.c_studio"},
                                                             {ComeLavori::artistaInStudio, "prova_guidata.c_artista"}};
        for (const auto& [come, chiave] : scelte) {
            auto* tasto = new VelTastoPopup(t(chiave), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                            QStringLiteral("giro_scelta_") + nomeComeLavori(come));
            QObject::connect(tasto, &QAbstractButton::clicked, tasto,
                             [chiudi, come] { chiudi(EsitoLivia::conScelta(come)); });
            colonna->addWidget(tasto);
            colonna->addWidget(spazio(8));
        }
    } else {
        auto* avanti = new VelTastoPopup(t(tappa.bottone), VelTastoPopup::Tipo::pieno, std::nullopt, 0,
                                         QStringLiteral("giro_avanti"));
        QObject::connect(avanti, &QAbstractButton::clicked, avanti,
                         [chiudi] { chiudi(EsitoLivia{QStringLiteral("avanti"), std::nullopt}); });
        if (tappa.attesa) {
            auto* barra = new Attesa(corpo);
            colonna->addWidget(barra);
            colonna->addWidget(spazio(12));
            avanti->setEnabled(false);
            auto* animazione = new QVariantAnimation(barra);
            animazione->setStartValue(0.0);
            animazione->setEndValue(1.0);
            animazione->setDuration(static_cast<int>(tappa.attesa->count()));
            QObject::connect(animazione, &QVariantAnimation::valueChanged, barra, [barra, avanti](const QVariant& v) {
                barra->setValore(v.toDouble());
                avanti->setEnabled(v.toDouble() >= 1.0);
            });
            animazione->start(QAbstractAnimation::DeleteWhenStopped);
        }
        colonna->addWidget(avanti);
    }
    colonna->addWidget(spazio(4));
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(0, 0, 0, 0);
    if (!primo) {
        auto* indietro = new VelTastoPopup(t("prova_guidata.indietro"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                           QStringLiteral("giro_indietro"));
        QObject::connect(indietro, &QAbstractButton::clicked, indietro,
                         [chiudi] { chiudi(EsitoLivia{QStringLiteral("indietro"), std::nullopt}); });
        riga->addWidget(indietro);
    }
    riga->addStretch(1);
    auto* ferma = new VelTastoPopup(t("prova_guidata.ferma"), VelTastoPopup::Tipo::testo, std::nullopt, 0,
                                    QStringLiteral("giro_ferma"));
    QObject::connect(ferma, &QAbstractButton::clicked, ferma,
                     [chiudi] { chiudi(EsitoLivia{QStringLiteral("ferma"), std::nullopt}); });
    riga->addWidget(ferma);
    colonna->addLayout(riga);
    return corpo;
}

} // namespace

QString testoSceltaRiprendi(SceltaRiprendi scelta)
{
    switch (scelta) {
    case SceltaRiprendi::riprendi:
        return QStringLiteral("SceltaRiprendi.riprendi");
    case SceltaRiprendi::daCapo:
        return QStringLiteral("SceltaRiprendi.daCapo");
    case SceltaRiprendi::mai:
        break;
    }
    return QStringLiteral("SceltaRiprendi.mai");
}

TestaLivia::TestaLivia(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("giro_testa_livia"));
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(8);
    riga->addWidget(new Avatar(this), 0, Qt::AlignVCenter);
    auto* colonna = new QVBoxLayout;
    colonna->setSpacing(0);
    colonna->addWidget(new VelTesto(t("prova_guidata.livia"), VelStileTesto{14, 600}, &velTextPrimary, this));
    colonna->addWidget(new VelTesto(t("prova_guidata.sotto"), VelStileTesto{12, 400}, &velTextMuted, this));
    riga->addLayout(colonna, 1);
}

FumettoLivia::FumettoLivia(const QString& testo, QWidget* parent)
    : QWidget(parent)
    , m_testo(testo)
    , m_theme(new VelThemeLink(this, [this] { update(); }))
{
    setObjectName(QStringLiteral("giro_fumetto_livia"));
    setAccessibleName(testo);
    // 8 above the bubble, 12 x 8 inside it.
    setContentsMargins(12, 16, 12, 8);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(new VelTesto(testo, VelStileTesto{14, 400}, &velTextPrimary, this));
}

void FumettoLivia::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(velSurfaceVariant(this)));
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 8, 0, 0), 10, 10);
}

QString paginaConsensoProva(const QString& lingua)
{
    // Form-data encoding: a space becomes "+", the point stays.
    QString nome = QString::fromUtf8(QUrl::toPercentEncoding(kNomeDelCliente, " "));
    nome.replace(QLatin1Char(' '), QLatin1Char('+'));
    return kSitoDelProdotto + QStringLiteral("/esempio/consenso/?lang=")
        + QString::fromUtf8(QUrl::toPercentEncoding(lingua)) + QStringLiteral("&nome=") + nome;
}

QString linguaDelConsenso()
{
    QString codice = S::current().language();
    const qsizetype taglio = codice.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    if (taglio >= 0)
        codice = codice.left(taglio);
    return codice;
}

void setApriIndirizzo(ApriIndirizzo apri)
{
    apriInstallato() = std::move(apri);
}

bool apri(const QString& indirizzo)
{
    try {
        if (apriInstallato())
            return apriInstallato()(indirizzo);
        return QDesktopServices::openUrl(QUrl(indirizzo));
    } catch (const std::exception& errore) {
        qWarning().noquote() << "[giro] pagina del consenso non aperta:" << errore.what();
        return false;
    }
}

QCoro::Task<std::optional<EsitoLivia>> apriLivia(QWidget* context, TappaGiro tappa, bool primo)
{
    VelPanelBuilder<EsitoLivia> build = [tappa, primo](velplat::ModalController<EsitoLivia>& controller) {
        Chiudi chiudi = [&controller](std::optional<EsitoLivia> esito) {
            if (esito)
                controller.close(*esito);
            else
                controller.dismiss();
        };
        auto* cornice = new VelPopupCornice(t("prova_guidata.titolo"), corpoLivia(tappa, primo, chiudi));
        cornice->setObjectName(QStringLiteral("giro_popup_") + tappa.id);
        return cornice;
    };
    VelPanelOptions opzioni;
    opzioni.maxWidth = 420;
    opzioni.sempreNuovo = true;
    std::optional<EsitoLivia> esito = co_await showVelPanel<EsitoLivia>(context, build, opzioni);
    co_return esito;
}

QCoro::Task<std::optional<SceltaRiprendi>> apriRiprendi(QWidget* context)
{
    VelPanelBuilder<SceltaRiprendi> build = [](velplat::ModalController<SceltaRiprendi>& controller) {
        auto* corpo = new QWidget;
        auto* colonna = new QVBoxLayout(corpo);
        colonna->setContentsMargins(0, 0, 0, 0);
        colonna->setSpacing(0);
        colonna->addWidget(new TestaLivia);
        colonna->addWidget(new FumettoLivia(t("prova_guidata.riprendi_testo")), 0, Qt::AlignLeft);
        colonna->addWidget(spazio(16));
        const std::tuple<SceltaRiprendi, const char*, const char*, VelTastoPopup::Tipo, int> tasti[] = {
            {SceltaRiprendi::riprendi, "prova_guidata.riprendi", "giro_riprendi", VelTastoPopup::Tipo::pieno, 8},
            {SceltaRiprendi::daCapo, "prova_guidata.da_capo", "giro_da_capo", VelTastoPopup::Tipo::testo, 4},
            {SceltaRiprendi::mai, "prova_guidata.chiudi_sempre", "giro_chiudi_sempre", VelTastoPopup::Tipo::testo, 0},
        };
        for (const auto& [scelta, testo, chiave, tipo, dopo] : tasti) {
            auto* tasto = new VelTastoPopup(t(testo), tipo, std::nullopt, 0, QString::fromLatin1(chiave));
            const SceltaRiprendi valore = scelta;
            QObject::connect(tasto, &QAbstractButton::clicked, tasto, [&controller, valore] { controller.close(valore); });
            colonna->addWidget(tasto);
            if (dopo > 0)
                colonna->addWidget(spazio(dopo));
        }
        auto* cornice = new VelPopupCornice(t("prova_guidata.riprendi_titolo"), corpo);
        cornice->setObjectName(QStringLiteral("giro_popup_riprendi"));
        return cornice;
    };
    VelPanelOptions opzioni;
    opzioni.maxWidth = 420;
    opzioni.sempreNuovo = true;
    std::optional<SceltaRiprendi> scelta = co_await showVelPanel<SceltaRiprendi>(context, build, opzioni);
    co_return scelta;
}

} // namespace vl

#include "moc_popup_livia.cpp"
