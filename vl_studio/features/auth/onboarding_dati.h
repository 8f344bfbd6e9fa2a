#pragma once
// The entries of the studio onboarding and what is made of them: the check of each step, the
// knowledge object sent to the back end, and the rows of the summary. Plain values, no widgets.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace vl::auth {

struct OnboardingDati {
    QString whatsapp;
    QString wabaId;
    QString nomeStudio;
    QString indirizzo;
    QString citta;
    QString telefono;
    QString sito;
    QString prezzoMinimo;
    QString tariffaOraria;
    QString acconto;
    QString finestra;
    QString durata;
    bool instagramDm = false;
    // In the order chosen.
    QStringList stili;
    QString valuta = QStringLiteral("EUR");

    // The fifteen styles offered, as shown in every language.
    static const QStringList& stiliOfferti();
    static const QStringList& valute();

    // The text key of the first missing required entry of step `passo` (0 to 3), or none.
    std::optional<QString> erroreDelPasso(int passo) const;
    // PATCH "/studio/knowledge".
    nlohmann::ordered_json conoscenza() const;
    // PATCH "/studio".
    nlohmann::ordered_json studio() const;
    // PUT "/studio-channels/whatsapp", only when the account id is not blank.
    std::optional<nlohmann::ordered_json> canaleWhatsapp() const;

    // A summary card: its title key and its rows of label and value.
    struct Scheda {
        QString titolo;
        QList<QPair<QString, QString>> righe;
    };
    QList<Scheda> riepilogo() const;
};

// Trimmed, "," read as ".": a whole or decimal number, or none.
std::optional<double> leggiNumeroOnboarding(const QString& text);

} // namespace vl::auth
