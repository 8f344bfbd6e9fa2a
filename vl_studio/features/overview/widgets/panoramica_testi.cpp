#include "vl_studio/features/overview/widgets/panoramica_testi.h"

#include "platform/numbers/numeri_lingua.h"

#include <QRegularExpression>

#include <cmath>

namespace vl::overview {

namespace {

const velplat::NumeriLingua& numeri(const S& s)
{
    return velplat::NumeriLingua::per(s.language());
}

} // namespace

QString panoramicaEuro(const S& s, double valore, bool decimali)
{
    return numeri(s).valuta(valore, QStringLiteral("EUR"), decimali ? 2 : 0);
}

QString panoramicaDollari(const S& s, double valore)
{
    return numeri(s).valuta(valore, QStringLiteral("USD"), 2);
}

QString panoramicaIntero(const S& s, double valore)
{
    // std::round takes halves away from zero; the formatter then has nothing left to round.
    return numeri(s).decimale(std::isfinite(valore) ? std::round(valore) : valore, 0);
}

QString panoramicaCorto(const S& s, double valore, bool euro)
{
    static const QRegularExpression soloCifre(QStringLiteral("^-?\\d+$"));
    QString testo;
    const bool compatto = valore >= 10 || std::isnan(valore) || valore == std::round(valore);
    if (!compatto) {
        testo = numeri(s).decimale(valore, 2);
    } else {
        testo = numeri(s).compattoCorto(valore);
        // Languages that keep thousands in full give bare digits: show them grouped.
        if (soloCifre.match(testo).hasMatch())
            testo = panoramicaIntero(s, valore);
    }
    if (euro)
        testo += QStringLiteral(" €");
    return testo;
}

QString overviewPeriodoScritto(const S& s, int giorni)
{
    if (giorni >= 365)
        return s.t(QStringLiteral("overview.period_last_year"));
    return s.t(QStringLiteral("overview.period_last_days"), {{QStringLiteral("days"), QString::number(giorni)}});
}

QString panoramicaData(const S& s, const QDateTime& quando)
{
    const QDate giorno = quando.date();
    try {
        return numeri(s).data(giorno, QStringLiteral("MMMd"));
    } catch (const velplat::ErroreFormato& errore) {
        qWarning() << "[panoramica]" << errore.what();
        return QStringLiteral("%1/%2").arg(giorno.day()).arg(giorno.month());
    }
}

std::optional<QString> notaSeSale(std::optional<double> variazione)
{
    if (!variazione)
        return std::nullopt;
    const double p = std::round(*variazione * 100);
    if (!(p > 0))
        return std::nullopt;
    return QStringLiteral("+%1%").arg(qint64(p));
}

QString panoramicaNomeFonte(const S& s, const QString& fonte)
{
    const QString f = fonte.toLower();
    QString chiave = QStringLiteral("overview.fonte_altro");
    if (f.startsWith(QStringLiteral("instagram")))
        chiave = QStringLiteral("overview.fonte_instagram");
    else if (f.startsWith(QStringLiteral("marketing")))
        chiave = QStringLiteral("overview.fonte_marketing");
    else if (f == QStringLiteral("image") || f == QStringLiteral("vision"))
        chiave = QStringLiteral("overview.fonte_image");
    else if (f == QStringLiteral("agent"))
        chiave = QStringLiteral("overview.fonte_agent");
    else if (f == QStringLiteral("chat"))
        chiave = QStringLiteral("overview.fonte_chat");
    else if (f == QStringLiteral("canvas"))
        chiave = QStringLiteral("overview.fonte_canvas");
    else if (f == QStringLiteral("studio"))
        chiave = QStringLiteral("overview.fonte_studio");
    return s.t(chiave);
}

QString panoramicaValore(const S& s, PanoramicaMisura misura, double valore)
{
    switch (misura) {
    case PanoramicaMisura::incassi:
        return panoramicaEuro(s, valore);
    case PanoramicaMisura::costoAi:
        return panoramicaEuro(s, valore, true);
    case PanoramicaMisura::messaggi:
    case PanoramicaMisura::appuntamenti:
        break;
    }
    return panoramicaIntero(s, valore);
}

QString panoramicaNomeMisura(const S& s, PanoramicaMisura misura)
{
    switch (misura) {
    case PanoramicaMisura::appuntamenti:
        return s.t(QStringLiteral("overview.bookings"));
    case PanoramicaMisura::incassi:
        return s.t(QStringLiteral("overview.revenue"));
    case PanoramicaMisura::costoAi:
        return s.t(QStringLiteral("overview.ai_cost"));
    case PanoramicaMisura::messaggi:
        break;
    }
    return s.t(QStringLiteral("overview.conversations"));
}

} // namespace vl::overview
