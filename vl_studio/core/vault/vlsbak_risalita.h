#pragma once
// The recovery record a snapshot carries as "risalita/chiave.json".

#include <QByteArray>
#include <QList>

#include <nlohmann/json.hpp>

namespace vl {

struct VlsbakRisalita {
    QByteArray semeStudio;
    QList<QByteArray> dispositivi;

    // {"v": 1, "seme_studio": base64, "dispositivi": [base64, ...]}.
    nlohmann::ordered_json comeJson() const
    {
        nlohmann::ordered_json lista = nlohmann::ordered_json::array();
        for (const QByteArray& d : dispositivi)
            lista.push_back(d.toBase64().toStdString());
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["v"] = 1;
        j["seme_studio"] = semeStudio.toBase64().toStdString();
        j["dispositivi"] = lista;
        return j;
    }
};

} // namespace vl
