#pragma once
// Numbers and short dates written the way a language's CLDR data writes them (through ICU):
// grouping and decimal separators, compact forms ("1,2 k"), currency patterns, date skeletons.
// No business rules: callers decide what to round and which form to show.
//
//   const auto& it = velplat::NumeriLingua::per(QStringLiteral("it"));
//   it.decimale(1234.5, 2);        // "1.234,50"
//   it.valuta(9.5, "EUR", 2);      // "9,50 €"
//
// Instances are immutable; per() hands out a shared one per language, from any thread.

#include <QDate>
#include <QString>

#include <memory>
#include <stdexcept>

namespace velplat {

// ICU could not build or run a formatter (unknown skeleton, missing data).
class ErroreFormato : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NumeriLingua {
public:
    // `language` is a BCP 47 code ("it", "pt", "de-CH"); an empty or unknown one uses the root data.
    explicit NumeriLingua(const QString& language);
    ~NumeriLingua();
    NumeriLingua(const NumeriLingua&) = delete;
    NumeriLingua& operator=(const NumeriLingua&) = delete;

    // The shared formatter of `language`, created on first use.
    static const NumeriLingua& per(const QString& language);

    QString language() const;

    // The short compact decimal form ("1.2K", "12 mil"); where the language keeps thousands
    // unabbreviated the plain digits come back ("1234").
    QString compattoCorto(double value) const;
    // Exactly `decimals` decimals (0..15), with or without grouping separators. Halves round
    // away from zero here and in valuta (2.5 -> 3, 0.125 -> 0.13), as people expect of money.
    QString decimale(double value, int decimals, bool grouping = true) const;
    // The currency pattern of the language with the currency's narrow symbol ("€", "$") and
    // exactly `decimals` decimals. `isoCode` is a three-letter ISO 4217 code.
    QString valuta(double value, const QString& isoCode, int decimals) const;
    // `date` written through the best pattern of the language for `skeleton` ("MMMd").
    // Throws ErroreFormato when ICU cannot build that pattern.
    QString data(const QDate& date, const QString& skeleton) const;

private:
    struct Dati;
    std::unique_ptr<Dati> m_d;
};

} // namespace velplat
