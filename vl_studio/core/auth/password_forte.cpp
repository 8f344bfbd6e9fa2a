#include "vl_studio/core/auth/password_forte.h"

#include "vel_kit/i18n/s.h"

#include <QStringList>

namespace vl {

QList<MancaPassword> cosaMancaPassword(const QString& password)
{
    qsizetype length = 0;
    bool upper = false;
    bool digit = false;
    bool symbol = false;
    for (const char32_t c : password.toUcs4()) {
        ++length;
        const QChar::Category category = QChar::category(c);
        const bool letter = category >= QChar::Letter_Uppercase && category <= QChar::Letter_Other;
        if (category == QChar::Letter_Uppercase)
            upper = true;
        if (category == QChar::Number_DecimalDigit)
            digit = true;
        if (!letter && category != QChar::Number_DecimalDigit && !QChar::isSpace(c))
            symbol = true;
    }
    QList<MancaPassword> missing;
    if (length < 8)
        missing.append(MancaPassword::lunghezza);
    if (!upper)
        missing.append(MancaPassword::maiuscola);
    if (!digit)
        missing.append(MancaPassword::numero);
    if (!symbol)
        missing.append(MancaPassword::simbolo);
    return missing;
}

bool passwordForte(const QString& password)
{
    return cosaMancaPassword(password).isEmpty();
}

QString testoPassword(const QString& password)
{
    const S texts = S::current();
    if (password.isEmpty())
        return texts.t(QStringLiteral("iscrizione.password_regola"));
    const QList<MancaPassword> missing = cosaMancaPassword(password);
    if (missing.isEmpty())
        return texts.t(QStringLiteral("iscrizione.password_forte_ok"));
    QStringList items;
    for (const MancaPassword item : missing) {
        switch (item) {
        case MancaPassword::lunghezza: items.append(texts.t(QStringLiteral("iscrizione.password_manca_lunghezza"))); break;
        case MancaPassword::maiuscola: items.append(texts.t(QStringLiteral("iscrizione.password_manca_maiuscola"))); break;
        case MancaPassword::numero: items.append(texts.t(QStringLiteral("iscrizione.password_manca_numero"))); break;
        case MancaPassword::simbolo: items.append(texts.t(QStringLiteral("iscrizione.password_manca_simbolo"))); break;
        }
    }
    return texts.t(QStringLiteral("iscrizione.password_manca"), {{QStringLiteral("cosa"), items.join(QStringLiteral(", "))}});
}

} // namespace vl
