#include "vl_studio/features/overview/blocks/overview_recent_events_card.h"

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/vel_colors.h"
#include "vl_studio/features/overview/providers/overview_calculators.h"
#include "vl_studio/features/overview/widgets/panoramica_dettagli.h"
#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"
#include "vl_studio/shared/text/vel_testo.h"
#include "vl_studio/shared/empty_states/vel_sagome.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace vl::overview {

namespace {

constexpr int kPuntino = 8;

class Puntino : public QWidget {
public:
    explicit Puntino(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(kPuntino, kPuntino);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kVelAmbra));
        painter.drawEllipse(rect());
    }
};

QString testoEvento(const nlohmann::ordered_json& evento)
{
    for (const char* campo : {"message", "type"}) {
        if (evento.contains(campo) && !evento[campo].is_null())
            return overviewText(evento[campo]);
    }
    return overviewText(evento);
}

QWidget* rigaEvento(const nlohmann::ordered_json& evento)
{
    auto* riga = new QWidget;
    riga->setObjectName(QStringLiteral("panoramica_evento"));
    auto* layout = new QHBoxLayout(riga);
    layout->setContentsMargins(0, 12, 0, 12);
    layout->setSpacing(8);
    layout->addWidget(new Puntino(riga), 0, Qt::AlignVCenter);
    auto* testo = new VelTesto(testoEvento(evento), {15, 400}, velTextPrimary, riga);
    testo->setObjectName(QStringLiteral("panoramica_evento_testo"));
    testo->setMaxLines(2);
    layout->addWidget(testo, 1);
    if (evento.contains("created_at")) {
        auto* ora = new VelTesto(overviewOraBreve(evento["created_at"]), {13, 400}, velTextSecondary, riga);
        ora->setObjectName(QStringLiteral("panoramica_evento_ora"));
        layout->addWidget(ora, 0, Qt::AlignVCenter);
    }
    return riga;
}

QWidget* vuoto(const S& s)
{
    auto* nota = new VelTesto(s.t(QStringLiteral("overview.no_errors")), {15, 400}, velTextSecondary);
    nota->setObjectName(QStringLiteral("panoramica_eventi_vuoto"));
    return nota;
}

} // namespace

QString overviewOraBreve(const nlohmann::ordered_json& value)
{
    const QString testo = overviewText(value);
    QDateTime quando = QDateTime::fromString(testo, Qt::ISODateWithMs);
    if (!quando.isValid())
        quando = QDateTime::fromString(testo, Qt::ISODate);
    if (!quando.isValid())
        return {};
    // The back end writes UTC (or an offset): the studio reads its own clock. A time written
    // without a zone is taken as local already.
    return quando.toLocalTime().time().toString(QStringLiteral("HH:mm"));
}

int OverviewRecentEventsCard::righePer(int righeMassime)
{
    return std::clamp(righeMassime, 3, 10);
}

int OverviewRecentEventsCard::altezzaAttesaPer(double altezzaMinima)
{
    return int(std::clamp(altezzaMinima, 48.0, 400.0));
}

OverviewRecentEventsCard::OverviewRecentEventsCard(const velplat::AsyncValue<nlohmann::ordered_json>& eventi,
                                                   int righeMassime, double altezzaMinima, QWidget* parent,
                                                   const QDateTime& now)
    : QWidget(parent)
{
    const S s = S::current();
    QWidget* contenuto = nullptr;
    if (eventi.hasError()) {
        contenuto = vuoto(s);
    } else if (!eventi.hasValue()) {
        auto* scatola = new QWidget;
        scatola->setObjectName(QStringLiteral("panoramica_eventi_attesa"));
        scatola->setFixedHeight(altezzaAttesaPer(altezzaMinima));
        auto* dentro = new QVBoxLayout(scatola);
        dentro->setContentsMargins(0, 0, 0, 0);
        dentro->addWidget(new VelSagome(4, false, scatola));
        contenuto = scatola;
    } else {
        const nlohmann::ordered_json recenti = filterOverviewEventsLast2Hours(*eventi.valueOrNull(), now);
        if (!recenti.is_array() || recenti.empty()) {
            contenuto = vuoto(s);
        } else {
            contenuto = new QWidget;
            auto* colonna = new QVBoxLayout(contenuto);
            colonna->setContentsMargins(0, 0, 0, 0);
            colonna->setSpacing(0);
            const int quante = std::min<int>(righePer(righeMassime), int(recenti.size()));
            for (int i = 0; i < quante; ++i) {
                if (i > 0)
                    colonna->addWidget(new PanoramicaDivisore(contenuto));
                colonna->addWidget(rigaEvento(recenti[std::size_t(i)]));
            }
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PanoramicaGruppo(s.t(QStringLiteral("overview.edit_errors_title")), nullptr, contenuto, this));
}

} // namespace vl::overview

#include "moc_overview_recent_events_card.cpp"
