#pragma once
// A small Google Drive on 127.0.0.1 for the vault's Drive tests: folders and files with
// parents, name searches (newest first), paged listings (nextPageToken, at most 1,000 a page),
// byte ranges, deletes, multipart and media uploads, resumable upload sessions that answer 308
// with a "Range" until the last byte arrives, and the storage quota. Every request except the
// pieces of an upload session must carry the current bearer token, else 401. Tests can inject
// failures into session pieces and read back what was asked.

#include <httplib.h>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace veltest {

struct FileFinto {
    std::string id;
    std::string nome;
    std::string genitore;
    std::string mime;
    std::string contenuto;
    // Set on every write; a search "newest first" sorts by it.
    long long modificato = 0;
};

struct RichiestaVista {
    std::string metodo;
    std::string percorso;
    std::multimap<std::string, std::string> query;
    httplib::Headers intestazioni;
    size_t byteCorpo = 0;

    std::string param(const std::string& nome) const;
    std::string intestazione(const std::string& nome) const;
    bool haIntestazione(const std::string& nome) const { return intestazioni.count(nome) > 0; }
};

// What a session piece does instead of being stored whole.
struct GuastoPezzo {
    // Answered instead of the normal answer (0: none).
    int status = 0;
    // Bytes of the piece kept before answering `status` (a piece cut midway).
    size_t tieni = 0;
};

class FintoDrive {
public:
    explicit FintoDrive(std::string token = "gettone-1");
    ~FintoDrive();
    FintoDrive(const FintoDrive&) = delete;
    FintoDrive& operator=(const FintoDrive&) = delete;

    QUrl host() const;

    void setToken(std::string token);
    // Called for every PUT to a session with its index among those PUTs (from 0); an answer
    // with status 0 lets the piece through.
    void setGuasto(std::function<GuastoPezzo(int indice, const RichiestaVista& richiesta)> guasto);
    // Answered for every request whose method and path match, before anything else (a
    // "Range" the request carries is still cut out of `corpo` by the server library).
    void setRisposta(std::string metodo, std::string percorso, int status, std::string corpo);
    void setQuota(std::string corpo);

    std::string creaCartella(const std::string& nome);
    std::string creaFile(const std::string& genitore, const std::string& nome, std::string contenuto);

    std::vector<FileFinto> file() const;
    std::optional<FileFinto> fileDiNome(const std::string& nome) const;
    std::vector<RichiestaVista> viste() const;
    // The requests whose method and path match.
    std::vector<RichiestaVista> viste(const std::string& metodo, const std::string& percorso) const;

private:
    void gestisci(const httplib::Request& richiesta, httplib::Response& risposta);
    void elenco(const RichiestaVista& vista, httplib::Response& risposta);
    void caricamento(const httplib::Request& richiesta, const RichiestaVista& vista, httplib::Response& risposta);
    void pezzo(const httplib::Request& richiesta, const RichiestaVista& vista, httplib::Response& risposta);
    std::string nuovoId();

    struct Sessione {
        std::string nome;
        std::string genitore;
        long long totale = 0;
        std::string ricevuti;
        std::string idFile;
    };

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::string m_token;
    std::vector<FileFinto> m_file;
    std::map<std::string, Sessione> m_sessioni;
    std::vector<RichiestaVista> m_viste;
    std::function<GuastoPezzo(int, const RichiestaVista&)> m_guasto;
    std::map<std::pair<std::string, std::string>, std::pair<int, std::string>> m_risposte;
    std::string m_quota = R"({"storageQuota":{"limit":"1000","usage":"400"}})";
    int m_prossimoId = 1;
    int m_pezzi = 0;
    long long m_orologio = 0;
};

} // namespace veltest
