#pragma once
// Cloud places for the key deck and join ticket tests: files in memory, a place that can be
// unreachable or refuse writes and deletions, and a relay answering the deck endpoints.

#include "vl_studio/core/devices/base64_rigoroso.h"
#include "vl_studio/core/vault/file_chiave_backup.h"

#include "tests/support/banco_relay.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace veltest {

class LuogoFinto final : public vl::PortaFileCloud {
public:
    explicit LuogoFinto(QString nome)
        : m_nome(std::move(nome))
    {
    }

    bool raggiungibile = true;
    bool rifiutaScrittura = false;
    bool rifiutaCancellazione = false;
    std::map<QString, QByteArray> file;
    int scritture = 0;

    QString id() const override { return m_nome; }
    QCoro::Task<> scriviFile(QString nome, QByteArray byte) override
    {
        if (rifiutaScrittura)
            throw std::runtime_error("quota");
        file[nome] = byte;
        ++scritture;
        co_return;
    }
    QCoro::Task<vl::LetturaFileCloud> leggiFile(QString nome) override
    {
        if (!raggiungibile)
            co_return vl::LetturaFileCloud::illeggibile();
        const auto it = file.find(nome);
        if (it == file.end())
            co_return vl::LetturaFileCloud::senzaFile();
        vl::LetturaFileCloud letta;
        letta.leggibile = true;
        letta.byte = it->second;
        co_return letta;
    }
    QCoro::Task<> cancellaFile(QString nome) override
    {
        if (rifiutaCancellazione)
            throw std::runtime_error("offline");
        file.erase(nome);
        co_return;
    }

private:
    QString m_nome;
};

// The back end's deck endpoints: the server half of one version, the stored proof digest, and
// the answer to a joining device's proof.
struct RelayMazzo {
    std::mutex mutex;
    QByteArray meta = QByteArray(32, '\x5a');
    qint64 versione = 3;
    bool provaPronta = false;
    std::string stato = "active";
    // When set, every deck endpoint answers this.
    std::optional<FakeAnswer> guasto;
    FakeAnswer rispostaProva = json(200, nlohmann::ordered_json::object());
    FakeAnswer rispostaEntrata = json(200, nlohmann::ordered_json{{"stato", "active"}});
    std::vector<nlohmann::ordered_json> prove;
    std::vector<nlohmann::ordered_json> entrate;

    FakeAnswer rispondi(const SeenRequest& richiesta)
    {
        std::lock_guard lock(mutex);
        if (guasto)
            return *guasto;
        if (richiesta.path == "/relay/keys/meta" && richiesta.method == "POST")
            return json(200, nlohmann::ordered_json{{"formato", "velmeta/1"},
                                                    {"versione", versione},
                                                    {"meta", vl::inBase64(meta).toStdString()},
                                                    {"prova_pronta", provaPronta},
                                                    {"stato", stato}});
        if (richiesta.path == "/relay/keys/meta/prova" && richiesta.method == "PUT") {
            prove.push_back(corpoDi(richiesta));
            return rispostaProva;
        }
        if (richiesta.path == "/relay/devices/entra-col-cloud") {
            entrate.push_back(corpoDi(richiesta));
            return rispostaEntrata;
        }
        return json(404, nlohmann::ordered_json{{"error", "rotta"}});
    }
};

} // namespace veltest
