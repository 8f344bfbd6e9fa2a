#include "vl_studio/features/legal/giurisdizioni.h"

#include "vl_studio/features/legal/giurisdizioni_tabelle.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace vl::legal {

namespace {

namespace tab = giurisdizioni_tabelle;

const tab::RegioniPaese* regioniDel(const QString& paese)
{
    const QString codice = paese.toUpper();
    for (const tab::RegioniPaese& voce : tab::kRegioni) {
        if (codice == QLatin1String(voce.paese))
            return &voce;
    }
    return nullptr;
}

const char* nomeInglese(const QString& codice)
{
    for (const tab::VoceTabella& voce : tab::kPaesi) {
        if (codice == QLatin1String(voce.codice))
            return voce.nome;
    }
    return nullptr;
}

// "pt_BR" -> "pt", "EN-gb" -> "en".
QString linguaBase(const QString& lingua)
{
    QString base = lingua.toLower();
    const qsizetype taglio = base.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    if (taglio >= 0)
        base.truncate(taglio);
    return base;
}

// The CLDR data of the languages the application speaks; Portuguese in its European form.
std::optional<icu::Locale> localeDeiNomi(const QString& base)
{
    static const char* const kLingue[] = {"it", "en", "es", "de", "fr"};
    if (base == QLatin1String("pt"))
        return icu::Locale("pt", "PT");
    for (const char* lingua : kLingue) {
        if (base == QLatin1String(lingua))
            return icu::Locale(lingua);
    }
    return std::nullopt;
}

QString testoDaIcu(const icu::UnicodeString& testo)
{
    return QString(reinterpret_cast<const QChar*>(testo.getBuffer()), testo.length());
}

icu::UnicodeString testoVersoIcu(const QString& testo)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(testo.utf16()), int32_t(testo.size()));
}

// Names the CLDR renamed after the ICU data this program may run with.
struct NomeAggiornato {
    const char* lingua;
    const char* codice;
    const char* nome;
};
constexpr NomeAggiornato kNomiAggiornati[] = {{"en", "TR", "Türkiye"}};

std::optional<QString> nomeAggiornato(const QString& base, const QString& codice)
{
    for (const NomeAggiornato& voce : kNomiAggiornati) {
        if (base == QLatin1String(voce.lingua) && codice == QLatin1String(voce.codice))
            return QString::fromUtf8(voce.nome);
    }
    return std::nullopt;
}

} // namespace

std::optional<VociGiurisdizione> jurisdictionRegionsFor(const QString& paese)
{
    const tab::RegioniPaese* regioni = regioniDel(paese);
    if (!regioni)
        return std::nullopt;
    VociGiurisdizione voci;
    voci.reserve(regioni->quante);
    for (int i = 0; i < regioni->quante; ++i)
        voci.append({QString::fromLatin1(regioni->voci[i].codice), QString::fromUtf8(regioni->voci[i].nome)});
    return voci;
}

bool jurisdictionHasRegions(const QString& paese)
{
    return regioniDel(paese) != nullptr;
}

bool jurisdictionRegionRequired(const QString& paese)
{
    const QString codice = paese.toUpper();
    return codice == QLatin1String("ES") || codice == QLatin1String("IT");
}

QString jurisdictionRegionLabel(const QString& regione)
{
    const QString codice = regione.toUpper();
    if (codice.size() < 2)
        return codice;
    const tab::RegioniPaese* regioni = regioniDel(codice.left(2));
    if (!regioni)
        return codice;
    for (int i = 0; i < regioni->quante; ++i) {
        if (codice == QLatin1String(regioni->voci[i].codice))
            return QString::fromUtf8(regioni->voci[i].nome);
    }
    return codice;
}

VociGiurisdizione paesiDellaGiurisdizione()
{
    VociGiurisdizione voci;
    voci.reserve(qsizetype(std::size(tab::kPaesi)));
    for (const tab::VoceTabella& voce : tab::kPaesi)
        voci.append({QString::fromLatin1(voce.codice), QString::fromUtf8(voce.nome)});
    return voci;
}

QString nomePaese(const QString& paese, const QString& lingua)
{
    const QString codice = paese.toUpper();
    const char* inglese = nomeInglese(codice);
    // Only the table's countries have names; any other code answers itself.
    if (!inglese)
        return codice;
    const QString base = linguaBase(lingua);
    if (const std::optional<QString> aggiornato = nomeAggiornato(base, codice))
        return *aggiornato;
    if (const std::optional<icu::Locale> locale = localeDeiNomi(base)) {
        icu::UnicodeString nome;
        icu::Locale(nullptr, codice.toLatin1().constData()).getDisplayCountry(*locale, nome);
        // ICU answers the code itself when its data has no name.
        const QString letto = testoDaIcu(nome);
        if (!letto.isEmpty() && letto != codice)
            return letto;
    }
    return QString::fromUtf8(inglese);
}

QString jurisdictionCountryLabel(const QString& paese, const QString& lingua)
{
    return nomePaese(paese.toUpper(), lingua);
}

VociGiurisdizione paesiNellaLingua(const QString& lingua)
{
    VociGiurisdizione voci;
    voci.reserve(qsizetype(std::size(tab::kPaesi)));
    for (const tab::VoceTabella& voce : tab::kPaesi) {
        const QString codice = QString::fromLatin1(voce.codice);
        voci.append({codice, nomePaese(codice, lingua)});
    }
    // The language's own collation at primary strength: accents and case do not count, so
    // "États-Unis" sorts among the names beginning with e.
    const std::optional<icu::Locale> locale = localeDeiNomi(linguaBase(lingua));
    UErrorCode stato = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collatore(
        icu::Collator::createInstance(locale ? *locale : icu::Locale::getRoot(), stato));
    if (U_FAILURE(stato) || !collatore) {
        qWarning() << "[legal] no collation for" << lingua << u_errorName(stato);
        std::stable_sort(voci.begin(), voci.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.second, b.second, Qt::CaseInsensitive) < 0;
        });
        return voci;
    }
    collatore->setStrength(icu::Collator::PRIMARY);
    std::stable_sort(voci.begin(), voci.end(), [&collatore](const auto& a, const auto& b) {
        UErrorCode errore = U_ZERO_ERROR;
        return collatore->compare(testoVersoIcu(a.second), testoVersoIcu(b.second), errore) == UCOL_LESS;
    });
    return voci;
}

} // namespace vl::legal
