#include "vl_studio/features/auth/onboarding_dati.h"

#include "vel_kit/i18n/s.h"

#include <cmath>

namespace vl::auth {

namespace {

std::string stdOnboarding(const QString& text)
{
    return text.trimmed().toStdString();
}

nlohmann::ordered_json numeroOnull(const QString& text)
{
    const std::optional<double> numero = leggiNumeroOnboarding(text);
    if (!numero)
        return nullptr;
    return *numero;
}

// Halves away from zero.
std::optional<qint64> interoOnboarding(const QString& text)
{
    const std::optional<double> numero = leggiNumeroOnboarding(text);
    if (!numero)
        return std::nullopt;
    return static_cast<qint64>(std::round(*numero));
}

QString valoreORiga(const QString& text)
{
    const QString pulito = text.trimmed();
    return pulito.isEmpty() ? QStringLiteral("\u2014") : pulito;
}

} // namespace

std::optional<double> leggiNumeroOnboarding(const QString& text)
{
    QString pulito = text.trimmed();
    pulito.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double numero = pulito.toDouble(&ok);
    if (!ok || !std::isfinite(numero))
        return std::nullopt;
    return numero;
}

const QStringList& OnboardingDati::stiliOfferti()
{
    static const QStringList stili = {
        QStringLiteral("Traditional"), QStringLiteral("Neo-Traditional"), QStringLiteral("Realism"),
        QStringLiteral("Blackwork"),   QStringLiteral("Fineline"),        QStringLiteral("Watercolor"),
        QStringLiteral("Japanese"),    QStringLiteral("Tribal"),          QStringLiteral("Geometric"),
        QStringLiteral("Lettering"),   QStringLiteral("Minimalist"),      QStringLiteral("Dotwork"),
        QStringLiteral("Chicano"),     QStringLiteral("Trash Polka"),     QStringLiteral("Old School"),
    };
    return stili;
}

const QStringList& OnboardingDati::valute()
{
    static const QStringList codici = {QStringLiteral("EUR"), QStringLiteral("GBP"), QStringLiteral("USD")};
    return codici;
}

std::optional<QString> OnboardingDati::erroreDelPasso(int passo) const
{
    const auto vuoto = [](const QString& text) { return text.trimmed().isEmpty(); };
    switch (passo) {
    case 0:
        if (vuoto(whatsapp))
            return QStringLiteral("testi.onb_err_whatsapp");
        break;
    case 1:
        if (vuoto(nomeStudio))
            return QStringLiteral("testi.onb_err_nome");
        if (vuoto(citta))
            return QStringLiteral("testi.onb_err_citta");
        if (vuoto(telefono))
            return QStringLiteral("testi.onb_err_telefono");
        break;
    case 2:
        if (vuoto(prezzoMinimo) || vuoto(tariffaOraria))
            return QStringLiteral("testi.onb_err_prezzi");
        break;
    default:
        break;
    }
    return std::nullopt;
}

nlohmann::ordered_json OnboardingDati::conoscenza() const
{
    nlohmann::ordered_json corpo = nlohmann::ordered_json::object();
    corpo["studio_name"] = stdOnboarding(nomeStudio);
    nlohmann::ordered_json luogo = nlohmann::ordered_json::object();
    if (!indirizzo.trimmed().isEmpty())
        luogo["address_label"] = stdOnboarding(indirizzo);
    luogo["city"] = stdOnboarding(citta);
    corpo["studio_location"] = luogo;
    nlohmann::ordered_json contatti = nlohmann::ordered_json::object();
    contatti["phone"] = stdOnboarding(telefono);
    if (!sito.trimmed().isEmpty())
        contatti["website"] = stdOnboarding(sito);
    corpo["contact_info"] = contatti;
    if (!stili.isEmpty()) {
        nlohmann::ordered_json lista = nlohmann::ordered_json::array();
        for (const QString& stile : stili)
            lista.push_back(stile.toStdString());
        corpo["styles_offered"] = lista;
        corpo["artist_profile"] = {{"styles", lista}};
    }
    nlohmann::ordered_json prezzi = nlohmann::ordered_json::object();
    prezzi["minimum_eur"] = numeroOnull(prezzoMinimo);
    prezzi["hourly_rate_range_eur"] = {{"low", numeroOnull(tariffaOraria)}};
    prezzi["currency"] = valuta.toStdString();
    if (const std::optional<double> deposito = leggiNumeroOnboarding(acconto))
        prezzi["deposit_eur"] = *deposito;
    corpo["pricing"] = prezzi;
    nlohmann::ordered_json regole = nlohmann::ordered_json::object();
    if (const std::optional<qint64> giorni = interoOnboarding(finestra))
        regole["booking_window_days"] = *giorni;
    if (const std::optional<qint64> minuti = interoOnboarding(durata))
        regole["default_slot_duration_minutes"] = *minuti;
    if (!regole.empty())
        corpo["booking_policy"] = regole;
    return corpo;
}

nlohmann::ordered_json OnboardingDati::studio() const
{
    nlohmann::ordered_json corpo = nlohmann::ordered_json::object();
    corpo["name"] = stdOnboarding(nomeStudio);
    corpo["config"] = {{"wa_studio_number", stdOnboarding(whatsapp)}};
    return corpo;
}

std::optional<nlohmann::ordered_json> OnboardingDati::canaleWhatsapp() const
{
    if (wabaId.trimmed().isEmpty())
        return std::nullopt;
    nlohmann::ordered_json corpo = nlohmann::ordered_json::object();
    corpo["credentials"] = {{"waba_id", stdOnboarding(wabaId)}};
    return corpo;
}

QList<OnboardingDati::Scheda> OnboardingDati::riepilogo() const
{
    const auto importo = [this](const QString& text) { return text.trimmed() + QLatin1Char(' ') + valuta; };
    Scheda canali{QStringLiteral("nav.channels"), {}};
    canali.righe.append({QStringLiteral("WhatsApp"), valoreORiga(whatsapp)});
    if (!wabaId.trimmed().isEmpty())
        canali.righe.append({t("testi.onb_waba_id_breve"), wabaId.trimmed()});
    canali.righe.append({t("testi.onb_instagram_dm"), instagramDm ? t("testi.onb_attivo") : t("testi.onb_spento")});

    Scheda identita{QStringLiteral("testi.onb_identita"), {}};
    identita.righe.append({t("channels.tpl_field_studio_name"), valoreORiga(nomeStudio)});
    if (!indirizzo.trimmed().isEmpty())
        identita.righe.append({t("profile.address"), indirizzo.trimmed()});
    identita.righe.append({t("testi.onb_citta"), valoreORiga(citta)});
    identita.righe.append({t("profile.phone"), valoreORiga(telefono)});
    if (!sito.trimmed().isEmpty())
        identita.righe.append({t("testi.onb_sito"), sito.trimmed()});
    if (!stili.isEmpty())
        identita.righe.append({t("testi.onb_specializzazioni"), stili.join(QStringLiteral(", "))});

    Scheda prezzi{QStringLiteral("testi.onb_prezzi_servizi"), {}};
    prezzi.righe.append({t("testi.onb_prezzo_minimo"), importo(prezzoMinimo)});
    prezzi.righe.append({t("testi.onb_tariffa_oraria"), importo(tariffaOraria)});
    if (!acconto.trimmed().isEmpty())
        prezzi.righe.append({t("testi.onb_acconto"), importo(acconto)});
    if (!finestra.trimmed().isEmpty())
        prezzi.righe.append({t("testi.onb_finestra"),
                             S::current().t(QStringLiteral("testi.onb_giorni"), {{QStringLiteral("n"), finestra.trimmed()}})});
    if (!durata.trimmed().isEmpty())
        prezzi.righe.append({t("testi.onb_durata"),
                             S::current().t(QStringLiteral("testi.onb_minuti"), {{QStringLiteral("n"), durata.trimmed()}})});
    return {canali, identita, prezzi};
}

} // namespace vl::auth
