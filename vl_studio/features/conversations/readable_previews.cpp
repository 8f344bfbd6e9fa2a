#include "vl_studio/features/conversations/readable_previews.h"

#include "vl_studio/core/i18n/date_texts.h"

#include "vel_kit/i18n/s.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace vl::conversations {

namespace {

QString testoDi(const char* chiave)
{
    return S::current().t(QString::fromLatin1(chiave));
}

} // namespace

std::optional<QString> allegatoInstagramLeggibile(const QString& grezzo)
{
    const QString testo = grezzo.trimmed();
    const QString prefisso = QStringLiteral("📎 ");
    if (!testo.startsWith(prefisso))
        return std::nullopt;
    const QString parola = testo.mid(prefisso.size()).trimmed().toLower();
    if (parola.isEmpty() || parola.contains(QLatin1Char(' ')))
        return std::nullopt;
    const char* chiave = nullptr;
    if (parola.contains(QStringLiteral("reel")))
        chiave = "conversations.ig_allegato_reel";
    else if (parola.contains(QStringLiteral("story")))
        chiave = "conversations.ig_allegato_storia";
    else if (parola == QStringLiteral("share") || parola.contains(QStringLiteral("post")))
        chiave = "conversations.ig_allegato_post";
    else if (parola == QStringLiteral("video"))
        chiave = "conversations.ig_allegato_video";
    else if (parola == QStringLiteral("file") || parola == QStringLiteral("allegato") || parola == QStringLiteral("fallback")
             || parola == QStringLiteral("unsupported_type"))
        chiave = "conversations.ig_allegato_file";
    if (chiave == nullptr)
        return std::nullopt;
    return prefisso + testoDi(chiave);
}

QString anteprimaLeggibile(const QString& grezzo)
{
    const QString testo = grezzo.trimmed();
    if (testo.isEmpty())
        return testoDi("conversations.anteprima_vuota");
    if (std::optional<QString> allegato = allegatoInstagramLeggibile(testo))
        return *allegato;
    if (testo == QStringLiteral("📷 Immagini di riferimento (TessarOS)"))
        return testoDi("conversations.anteprima_foto_tessaros");
    const QString passato = QStringLiteral("📋 Cliente passato");
    if (testo.startsWith(passato)) {
        QStringList parti;
        for (const QString& parte : testo.mid(passato.size()).split(QStringLiteral(" · "))) {
            if (!parte.trimmed().isEmpty())
                parti << parte.trimmed();
        }
        QStringList riga{testoDi("conversations.anteprima_cliente_passato")};
        if (!parti.isEmpty())
            riga << parti.first();
        const QString data = parti.size() >= 2 ? dataLeggibile(parti.at(1)) : QString();
        if (!data.isEmpty())
            riga << data;
        return riga.join(QStringLiteral(" · "));
    }
    return testo;
}

QString soggettoLeggibile(const QString& grezzo)
{
    const QString testo = grezzo.trimmed();
    return testo == QStringLiteral("Acconto non pagato") ? testoDi("conversations.soggetto_senza_acconto") : testo;
}

QString dataLeggibile(const QString& testo)
{
    static const QRegularExpression forma(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:\s+(\d{1,2}):(\d{2}))?$)"));
    const QRegularExpressionMatch m = forma.match(testo);
    if (!m.hasMatch())
        return QString();
    const QDate giorno(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!giorno.isValid())
        return QString();
    QString risultato = QLocale(localeDelleDate()).toString(giorno, QStringLiteral("d MMM"));
    if (m.hasCaptured(4))
        risultato += QLatin1Char(' ') + m.captured(4).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + m.captured(5);
    return risultato;
}

QString dataOraLeggibile(const QString& data, const QString& ora)
{
    QStringList parti;
    const QString giorno = data.trimmed();
    if (!giorno.isEmpty()) {
        const QString leggibile = dataLeggibile(giorno);
        parti << (leggibile.isEmpty() ? giorno : leggibile);
    }
    if (!ora.trimmed().isEmpty())
        parti << ora.trimmed();
    return parti.join(QStringLiteral(" · "));
}

} // namespace vl::conversations
