#include "vel_design_core/src/color/tavolozza.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace veldc::colore {

namespace {

constexpr QRgb kOpaque = 0xFF000000u;

struct Lettura {
    std::optional<Tavolozza> tavolozza;
    bool oltreIlLimite = false;
};

std::optional<int> byteValue(const QString& word)
{
    bool ok = false;
    const int value = word.toInt(&ok, 10);
    if (!ok || value < 0 || value > 255)
        return std::nullopt;
    return value;
}

// Reads up to `cap` colours; one colour more marks the text as past the cap and stops.
Lettura leggi(const QString& testo, const QString& id, std::size_t cap)
{
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    Lettura out;
    QString nome = QStringLiteral("Tavolozza");
    std::vector<QRgb> colori;
    const auto add = [&](QRgb c) {
        if (colori.size() >= cap) {
            out.oltreIlLimite = true;
            return false;
        }
        colori.push_back(c);
        return true;
    };
    for (const QString& raw : testo.split(lineBreaks)) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('#'))) {
            const std::optional<QRgb> c = coloreDaCodice(line);
            if (!c)
                continue;
            if (!add(*c))
                break;
            continue;
        }
        if (line.startsWith(QLatin1String("Name:"))) {
            const QString rest = line.mid(5).trimmed();
            if (!rest.isEmpty())
                nome = rest;
            continue;
        }
        if (line.startsWith(QLatin1String("Columns:")))
            continue;
        const QStringList words = line.split(spaces, Qt::SkipEmptyParts);
        std::optional<QRgb> c;
        if (words.size() >= 3) {
            const auto r = byteValue(words[0]);
            const auto g = byteValue(words[1]);
            const auto b = byteValue(words[2]);
            if (r && g && b)
                c = kOpaque | (QRgb(*r) << 16) | (QRgb(*g) << 8) | QRgb(*b);
        }
        if (!c)
            c = coloreDaCodice(words.value(0));
        if (c && !add(*c))
            break;
    }
    if (!colori.empty())
        out.tavolozza = Tavolozza{id, nome, std::move(colori)};
    return out;
}

} // namespace

Json Tavolozza::toJson() const
{
    Json codes = Json::array();
    for (const QRgb c : colori)
        codes.push_back(toStd(codiceColore(c)));
    Json out = Json::object();
    out["id"] = toStd(id);
    out["nome"] = toStd(nome);
    out["colori"] = std::move(codes);
    return out;
}

std::optional<Tavolozza> Tavolozza::daJson(const Json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto id = value.find("id");
    const auto nome = value.find("nome");
    const auto colori = value.find("colori");
    if (id == value.end() || !id->is_string() || nome == value.end() || !nome->is_string() || colori == value.end()
        || !colori->is_array())
        return std::nullopt;
    Tavolozza t{fromStd(id->get<std::string>()), fromStd(nome->get<std::string>()), {}};
    for (const Json& entry : *colori) {
        if (t.colori.size() >= kTavolozzaMaxColori)
            break;
        if (!entry.is_string())
            continue;
        if (const auto c = coloreDaCodice(fromStd(entry.get<std::string>())))
            t.colori.push_back(*c);
    }
    return t;
}

QString codiceColore(QRgb colore)
{
    return QLatin1Char('#') + QStringLiteral("%1").arg(colore & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<QRgb> coloreDaCodice(const QString& codice)
{
    QString s = codice.trimmed();
    if (s.startsWith(QLatin1Char('#')))
        s.remove(0, 1);
    if (s.size() == 3)
        s = QString(2, s[0]) + QString(2, s[1]) + QString(2, s[2]);
    if (s.size() != 6)
        return std::nullopt;
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hex)
            return std::nullopt;
    }
    return kOpaque | s.toUInt(nullptr, 16);
}

std::vector<QRgb> conUltimoColore(const std::vector<QRgb>& ultimi, QRgb colore)
{
    const QRgb c = colore | kOpaque;
    std::vector<QRgb> out{c};
    for (const QRgb old : ultimi) {
        if (out.size() >= kUltimiColoriMax)
            break;
        if (old != c)
            out.push_back(old);
    }
    return out;
}

QString tavolozzaInTesto(const Tavolozza& tavolozza)
{
    QString out = QStringLiteral("Name: ") + QString(tavolozza.nome).replace(QLatin1Char('\n'), QLatin1Char(' '))
                  + QStringLiteral("\nColumns: 8\n#\n");
    for (const QRgb c : tavolozza.colori)
        out += QString::asprintf("%3d %3d %3d\t", qRed(c), qGreen(c), qBlue(c)) + codiceColore(c) + QLatin1Char('\n');
    return out;
}

std::optional<Tavolozza> tavolozzaDaTesto(const QString& testo, const QString& id)
{
    return leggi(testo, id, kTavolozzaMaxColori).tavolozza;
}

QString nomeFileTavolozza(const Tavolozza& tavolozza)
{
    static const QRegularExpression others(QStringLiteral("[^A-Za-z0-9]+"));
    QString base = QString(tavolozza.nome).replace(others, QStringLiteral("_"));
    if (base.isEmpty())
        base = QStringLiteral("tavolozza");
    return base + QStringLiteral(".gpl");
}

std::vector<Tavolozza> tavolozzeDiPartenza()
{
    return {
        Tavolozza{QStringLiteral("bng"),
                  QStringLiteral("Black and grey"),
                  {0xFF000000, 0xFF1E1E1E, 0xFF3A3A3A, 0xFF575757, 0xFF777777, 0xFF999999, 0xFFBDBDBD, 0xFFE2E2E2}},
        Tavolozza{QStringLiteral("pelle"),
                  QStringLiteral("Pelle"),
                  {0xFF3B2219, 0xFF5C3A2A, 0xFF8B5A3C, 0xFFB07A55, 0xFFD4A37F, 0xFFEBCBAE}},
    };
}

Tavolozza importaTavolozza(const QString& path, const QString& id)
{
    using Motivo = TavolozzaError::Motivo;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TavolozzaError(Motivo::nonApribile, "palette file cannot be opened: " + toStd(file.errorString()));
    const auto tooLarge = [] {
        return TavolozzaError(Motivo::troppoGrande, "palette file is larger than " + std::to_string(kTavolozzaMaxBytes)
                                                        + " bytes");
    };
    if (file.size() > kTavolozzaMaxBytes)
        throw tooLarge();
    // The file may grow after the size check: read one byte past the cap to notice.
    const QByteArray bytes = file.read(kTavolozzaMaxBytes + 1);
    if (bytes.size() > kTavolozzaMaxBytes)
        throw tooLarge();
    Lettura lettura = leggi(QString::fromUtf8(bytes), id, kTavolozzaMaxColori);
    if (lettura.oltreIlLimite)
        throw TavolozzaError(Motivo::troppiColori,
                             "palette file holds more than " + std::to_string(kTavolozzaMaxColori) + " colours");
    if (!lettura.tavolozza)
        throw TavolozzaError(Motivo::nonLetta, "palette file holds no readable colour");
    return std::move(*lettura.tavolozza);
}

} // namespace veldc::colore
