#include "tests/vl_studio/core/vault/finto_drive.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace veltest {

namespace {

using Json = nlohmann::json;

std::string senzaEscape(const std::string& valore)
{
    std::string made;
    for (size_t i = 0; i < valore.size(); ++i) {
        if (valore[i] == '\\' && i + 1 < valore.size())
            ++i;
        made += valore[i];
    }
    return made;
}

void rispondiJson(httplib::Response& risposta, int status, const Json& corpo)
{
    risposta.status = status;
    risposta.set_content(corpo.dump(), "application/json");
}

void errore(httplib::Response& risposta, int status, const std::string& messaggio)
{
    rispondiJson(risposta, status, Json{{"error", {{"code", status}, {"message", messaggio}}}});
}

// The captures of a whole-text match, or nothing.
std::optional<std::vector<std::string>> combacia(const std::string& testo, const char* modello)
{
    const QRegularExpression espressione(QRegularExpression::anchoredPattern(QString::fromUtf8(modello)));
    const QRegularExpressionMatch trovato = espressione.match(QString::fromStdString(testo));
    if (!trovato.hasMatch())
        return std::nullopt;
    std::vector<std::string> parti;
    for (int i = 0; i <= trovato.lastCapturedIndex(); ++i)
        parti.push_back(trovato.captured(i).toStdString());
    return parti;
}

} // namespace

std::string RichiestaVista::param(const std::string& nome) const
{
    const auto it = query.find(nome);
    return it == query.end() ? std::string() : it->second;
}

std::string RichiestaVista::intestazione(const std::string& nome) const
{
    const auto it = intestazioni.find(nome);
    return it == intestazioni.end() ? std::string() : it->second;
}

FintoDrive::FintoDrive(std::string token)
    : m_token(std::move(token))
{
    const auto handler = [this](const httplib::Request& richiesta, httplib::Response& risposta) {
        gestisci(richiesta, risposta);
    };
    m_server.Get(".*", handler);
    m_server.Post(".*", handler);
    m_server.Put(".*", handler);
    m_server.Patch(".*", handler);
    m_server.Delete(".*", handler);
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this]() { m_server.listen_after_bind(); });
    while (!m_server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FintoDrive::~FintoDrive()
{
    m_server.stop();
    m_thread.join();
}

QUrl FintoDrive::host() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

void FintoDrive::setToken(std::string token)
{
    std::lock_guard lock(m_mutex);
    m_token = std::move(token);
}

void FintoDrive::setGuasto(std::function<GuastoPezzo(int, const RichiestaVista&)> guasto)
{
    std::lock_guard lock(m_mutex);
    m_guasto = std::move(guasto);
}

void FintoDrive::setRisposta(std::string metodo, std::string percorso, int status, std::string corpo)
{
    std::lock_guard lock(m_mutex);
    m_risposte[{std::move(metodo), std::move(percorso)}] = {status, std::move(corpo)};
}

void FintoDrive::setQuota(std::string corpo)
{
    std::lock_guard lock(m_mutex);
    m_quota = std::move(corpo);
}

std::string FintoDrive::nuovoId()
{
    return "id" + std::to_string(m_prossimoId++);
}

std::string FintoDrive::creaCartella(const std::string& nome)
{
    std::lock_guard lock(m_mutex);
    FileFinto cartella{nuovoId(), nome, "root", "application/vnd.google-apps.folder", {}, ++m_orologio};
    m_file.push_back(cartella);
    return cartella.id;
}

std::string FintoDrive::creaFile(const std::string& genitore, const std::string& nome, std::string contenuto)
{
    std::lock_guard lock(m_mutex);
    FileFinto file{nuovoId(), nome, genitore, "application/octet-stream", std::move(contenuto), ++m_orologio};
    m_file.push_back(file);
    return file.id;
}

std::vector<FileFinto> FintoDrive::file() const
{
    std::lock_guard lock(m_mutex);
    return m_file;
}

std::optional<FileFinto> FintoDrive::fileDiNome(const std::string& nome) const
{
    std::lock_guard lock(m_mutex);
    for (const FileFinto& file : m_file) {
        if (file.nome == nome)
            return file;
    }
    return std::nullopt;
}

std::vector<RichiestaVista> FintoDrive::viste() const
{
    std::lock_guard lock(m_mutex);
    return m_viste;
}

std::vector<RichiestaVista> FintoDrive::viste(const std::string& metodo, const std::string& percorso) const
{
    std::vector<RichiestaVista> made;
    for (const RichiestaVista& vista : viste()) {
        if (vista.metodo == metodo && vista.percorso == percorso)
            made.push_back(vista);
    }
    return made;
}

void FintoDrive::gestisci(const httplib::Request& richiesta, httplib::Response& risposta)
{
    RichiestaVista vista;
    vista.metodo = richiesta.method;
    vista.percorso = richiesta.path;
    vista.intestazioni = richiesta.headers;
    vista.byteCorpo = richiesta.body.size();
    for (const auto& [chiave, valore] : richiesta.params)
        vista.query.emplace(chiave, valore);

    std::lock_guard lock(m_mutex);
    m_viste.push_back(vista);
    const auto fissa = m_risposte.find({vista.metodo, vista.percorso});
    if (fissa != m_risposte.end()) {
        risposta.status = fissa->second.first;
        risposta.set_content(fissa->second.second, "application/json");
        return;
    }
    const std::string sessioni = "/upload/sessione/";
    if (vista.metodo == "PUT" && vista.percorso.rfind(sessioni, 0) == 0) {
        pezzo(richiesta, vista, risposta);
        return;
    }
    if (vista.intestazione("Authorization") != "Bearer " + m_token) {
        errore(risposta, 401, "Invalid Credentials");
        return;
    }
    const std::string file = "/drive/v3/files/";
    if (vista.metodo == "GET" && vista.percorso == "/drive/v3/files") {
        elenco(vista, risposta);
    } else if (vista.metodo == "POST" && vista.percorso == "/drive/v3/files") {
        const Json corpo = Json::parse(richiesta.body, nullptr, false);
        if (!corpo.is_object() || !corpo.contains("name")) {
            errore(risposta, 400, "bad folder");
            return;
        }
        FileFinto cartella{nuovoId(), corpo["name"].get<std::string>(), "root", corpo.value("mimeType", ""), {},
                           ++m_orologio};
        m_file.push_back(cartella);
        rispondiJson(risposta, 200, Json{{"id", cartella.id}});
    } else if (vista.metodo == "GET" && vista.percorso == "/drive/v3/about") {
        risposta.status = 200;
        risposta.set_content(m_quota, "application/json");
    } else if (vista.percorso.rfind(file, 0) == 0) {
        const std::string id = vista.percorso.substr(file.size());
        auto trovato = std::find_if(m_file.begin(), m_file.end(), [&id](const FileFinto& f) { return f.id == id; });
        if (trovato == m_file.end()) {
            errore(risposta, 404, "File not found: " + id);
        } else if (vista.metodo == "DELETE") {
            m_file.erase(trovato);
            risposta.status = 204;
        } else if (vista.metodo == "GET" && vista.param("alt") == "media") {
            // The server library cuts a "Range" out of the body itself (and answers 206).
            risposta.status = vista.haIntestazione("Range") ? 206 : 200;
            risposta.set_content(trovato->contenuto, "application/octet-stream");
        } else {
            errore(risposta, 400, "unsupported");
        }
    } else if (vista.percorso.rfind("/upload/drive/v3/files", 0) == 0) {
        caricamento(richiesta, vista, risposta);
    } else {
        errore(risposta, 404, "no route");
    }
}

void FintoDrive::elenco(const RichiestaVista& vista, httplib::Response& risposta)
{
    const std::string q = vista.param("q");
    std::vector<FileFinto> trovati;
    if (const auto parti = combacia(q, R"(name='((?:[^'\\]|\\.)*)' and mimeType='([^']*)' and trashed=false)")) {
        const std::string nome = senzaEscape((*parti)[1]);
        for (const FileFinto& f : m_file) {
            if (f.nome == nome && f.mime == (*parti)[2])
                trovati.push_back(f);
        }
    } else if (const auto parti = combacia(q, R"('((?:[^'\\]|\\.)*)' in parents and name='((?:[^'\\]|\\.)*)' and trashed=false)")) {
        const std::string genitore = senzaEscape((*parti)[1]);
        const std::string nome = senzaEscape((*parti)[2]);
        for (const FileFinto& f : m_file) {
            if (f.genitore == genitore && f.nome == nome)
                trovati.push_back(f);
        }
        if (vista.param("orderBy") == "modifiedTime desc") {
            std::stable_sort(trovati.begin(), trovati.end(),
                             [](const FileFinto& a, const FileFinto& b) { return a.modificato > b.modificato; });
        }
    } else if (const auto parti = combacia(q, R"('((?:[^'\\]|\\.)*)' in parents and trashed=false)")) {
        const std::string genitore = senzaEscape((*parti)[1]);
        for (const FileFinto& f : m_file) {
            if (f.genitore == genitore)
                trovati.push_back(f);
        }
    } else {
        errore(risposta, 400, "Invalid Value");
        return;
    }
    const std::string richiesti = vista.param("pageSize");
    const size_t pagina = std::min<size_t>(richiesti.empty() ? 100 : std::stoul(richiesti), 1000);
    const std::string gettone = vista.param("pageToken");
    const size_t da = gettone.empty() ? 0 : std::stoul(gettone);
    Json file = Json::array();
    for (size_t i = da; i < trovati.size() && i < da + pagina; ++i)
        file.push_back(Json{{"id", trovati[i].id}, {"name", trovati[i].nome}, {"size", std::to_string(trovati[i].contenuto.size())}});
    Json corpo{{"files", file}};
    if (da + pagina < trovati.size())
        corpo["nextPageToken"] = std::to_string(da + pagina);
    rispondiJson(risposta, 200, corpo);
}

void FintoDrive::caricamento(const httplib::Request& richiesta, const RichiestaVista& vista, httplib::Response& risposta)
{
    const std::string tipo = vista.param("uploadType");
    if (vista.metodo == "POST" && tipo == "resumable") {
        const Json corpo = Json::parse(richiesta.body, nullptr, false);
        if (!corpo.is_object() || !corpo.contains("parents")) {
            errore(risposta, 400, "bad metadata");
            return;
        }
        const std::string id = "s" + std::to_string(m_prossimoId++);
        Sessione sessione;
        sessione.nome = corpo["name"].get<std::string>();
        sessione.genitore = corpo["parents"][0].get<std::string>();
        sessione.totale = std::stoll(vista.intestazione("X-Upload-Content-Length"));
        m_sessioni[id] = sessione;
        risposta.status = 200;
        risposta.set_header("Location", "http://127.0.0.1:" + std::to_string(m_port) + "/upload/sessione/" + id);
        return;
    }
    if (vista.metodo == "POST" && tipo == "multipart") {
        const auto confine = combacia(vista.intestazione("Content-Type"), R"(multipart/related; boundary=(.+))");
        if (!confine) {
            errore(risposta, 400, "not multipart");
            return;
        }
        const std::string delimitatore = "--" + (*confine)[1];
        const std::string& corpo = richiesta.body;
        const std::string apertura = delimitatore + "\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n";
        const std::string mezzo = "\r\n" + delimitatore + "\r\nContent-Type: application/octet-stream\r\n\r\n";
        const std::string chiusura = "\r\n" + delimitatore + "--";
        const size_t fineMeta = corpo.find(mezzo);
        if (corpo.rfind(apertura, 0) != 0 || fineMeta == std::string::npos || corpo.size() < chiusura.size() ||
            corpo.compare(corpo.size() - chiusura.size(), chiusura.size(), chiusura) != 0) {
            errore(risposta, 400, "malformed multipart");
            return;
        }
        const Json meta = Json::parse(corpo.substr(apertura.size(), fineMeta - apertura.size()), nullptr, false);
        const size_t inizio = fineMeta + mezzo.size();
        FileFinto file{nuovoId(), meta["name"].get<std::string>(), meta["parents"][0].get<std::string>(),
                       "application/octet-stream", corpo.substr(inizio, corpo.size() - chiusura.size() - inizio),
                       ++m_orologio};
        m_file.push_back(file);
        rispondiJson(risposta, 200, Json{{"id", file.id}});
        return;
    }
    const std::string prefisso = "/upload/drive/v3/files/";
    if (vista.metodo == "PATCH" && tipo == "media" && vista.percorso.rfind(prefisso, 0) == 0) {
        const std::string id = vista.percorso.substr(prefisso.size());
        for (FileFinto& f : m_file) {
            if (f.id == id) {
                f.contenuto = richiesta.body;
                f.modificato = ++m_orologio;
                rispondiJson(risposta, 200, Json{{"id", f.id}});
                return;
            }
        }
        errore(risposta, 404, "File not found");
        return;
    }
    errore(risposta, 400, "bad upload");
}

void FintoDrive::pezzo(const httplib::Request& richiesta, const RichiestaVista& vista, httplib::Response& risposta)
{
    const std::string id = vista.percorso.substr(std::string("/upload/sessione/").size());
    auto trovata = m_sessioni.find(id);
    if (trovata == m_sessioni.end()) {
        errore(risposta, 404, "No such upload");
        return;
    }
    Sessione& sessione = trovata->second;
    const GuastoPezzo guasto = m_guasto ? m_guasto(m_pezzi, vista) : GuastoPezzo{};
    ++m_pezzi;
    const std::string intervallo = vista.intestazione("Content-Range");
    if (const auto parti = combacia(intervallo, R"(bytes (\d+)-(\d+)/(\d+))")) {
        const size_t da = std::stoull((*parti)[1]);
        if (da == sessione.ricevuti.size()) {
            const size_t tieni = guasto.status != 0 ? std::min(guasto.tieni, richiesta.body.size()) : richiesta.body.size();
            sessione.ricevuti += richiesta.body.substr(0, tieni);
        }
    } else if (intervallo != "bytes */" + std::to_string(sessione.totale)) {
        errore(risposta, 400, "bad Content-Range");
        return;
    }
    if (guasto.status != 0) {
        errore(risposta, guasto.status, "injected");
        return;
    }
    if (static_cast<long long>(sessione.ricevuti.size()) == sessione.totale) {
        if (sessione.idFile.empty()) {
            sessione.idFile = nuovoId();
            m_file.push_back(FileFinto{sessione.idFile, sessione.nome, sessione.genitore, "application/octet-stream",
                                       sessione.ricevuti, ++m_orologio});
        }
        rispondiJson(risposta, 200, Json{{"id", sessione.idFile}, {"size", std::to_string(sessione.totale)}});
        return;
    }
    risposta.status = 308;
    if (!sessione.ricevuti.empty())
        risposta.set_header("Range", "bytes=0-" + std::to_string(sessione.ricevuti.size() - 1));
}

} // namespace veltest
