#include "vl_studio/features/finance/widgets/invoices/finance_invoice_countries.h"

namespace vl::finance {

namespace {

struct RigaPaese {
    FinanceInvoiceCountry paese;
    FinanceTaxLabels etichette;
};

const QList<RigaPaese>& righe()
{
    static const QList<RigaPaese> tabella = {
        {{QStringLiteral("it"), QStringLiteral("🇮🇹"), QStringLiteral("Italia")},
         {QStringLiteral("Partita IVA"), QStringLiteral("Codice fiscale")}},
        {{QStringLiteral("es"), QStringLiteral("🇪🇸"), QStringLiteral("España")},
         {QStringLiteral("NIF / NIE"), QStringLiteral("DNI / NIE")}},
        {{QStringLiteral("de"), QStringLiteral("🇩🇪"), QStringLiteral("Deutschland")},
         {QStringLiteral("USt-IdNr."), QStringLiteral("Steuer-Nr.")}},
        {{QStringLiteral("en"), QStringLiteral("🇬🇧"), QStringLiteral("English")},
         {QStringLiteral("VAT number"), QStringLiteral("Tax ID")}},
        {{QStringLiteral("fr"), QStringLiteral("🇫🇷"), QStringLiteral("France")},
         {QStringLiteral("N° TVA intracommunautaire"), QStringLiteral("SIRET")}},
        {{QStringLiteral("pt"), QStringLiteral("🇵🇹"), QStringLiteral("Portugal")},
         {QStringLiteral("NIPC"), QStringLiteral("NIF")}},
    };
    return tabella;
}

const RigaPaese& rigaDi(const QString& code)
{
    for (const RigaPaese& riga : righe()) {
        if (riga.paese.code == code)
            return riga;
    }
    return righe().front();
}

} // namespace

const QList<FinanceInvoiceCountry>& financeInvoiceCountries()
{
    static const QList<FinanceInvoiceCountry> paesi = [] {
        QList<FinanceInvoiceCountry> fatti;
        for (const RigaPaese& riga : righe())
            fatti.append(riga.paese);
        return fatti;
    }();
    return paesi;
}

bool isFinanceInvoiceCountry(const QString& code)
{
    for (const RigaPaese& riga : righe()) {
        if (riga.paese.code == code)
            return true;
    }
    return false;
}

const FinanceInvoiceCountry& financeCountryMeta(const QString& code)
{
    return rigaDi(code).paese;
}

FinanceTaxLabels financeTaxLabelsFor(const QString& code)
{
    return rigaDi(code).etichette;
}

QString vocePaese(const FinanceInvoiceCountry& paese)
{
    return paese.flag + QStringLiteral("  ") + paese.name;
}

} // namespace vl::finance
