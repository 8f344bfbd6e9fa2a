#pragma once
// The six countries an invoice or receipt can be issued for, in the order of the country
// menu, and the labels of the two tax-number fields of each.
//
//   const FinanceInvoiceCountry& paese = vl::financeCountryMeta(code); // "it" for any unknown code

#include <QList>
#include <QString>

namespace vl::finance {

struct FinanceInvoiceCountry {
    QString code;
    QString flag;
    QString name;
};

struct FinanceTaxLabels {
    QString vatNumber; // required
    QString taxNumber;
};

// it, es, de, en, fr, pt.
const QList<FinanceInvoiceCountry>& financeInvoiceCountries();
bool isFinanceInvoiceCountry(const QString& code);
// The entry with that code; the "it" entry for any other code.
const FinanceInvoiceCountry& financeCountryMeta(const QString& code);
// The labels of the country's tax numbers; a country outside the six takes Italy's.
FinanceTaxLabels financeTaxLabelsFor(const QString& code);
// The label of a country in the menu: the flag, two spaces and the name.
QString vocePaese(const FinanceInvoiceCountry& paese);

} // namespace vl::finance
