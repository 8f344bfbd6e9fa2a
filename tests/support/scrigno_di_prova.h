#pragma once
// A secure store for tests, held in a map the test may read and fill directly: it can refuse
// reads or writes as a locked system store does, drop writes, or answer a loop turn later as
// the system store does; it counts the reads and the writes that reached it.

#include "platform/async/delay.h"
#include "platform/securestore/secure_store.h"

#include <chrono>
#include <map>
#include <optional>

namespace veltest {

class ScrignoDiProva final : public velplat::SecureStore {
public:
    bool rifiutaLettura = false;
    bool rifiutaScrittura = false;
    bool perdeScritture = false;
    bool lento = false;
    // Reads asked for, refused ones included; writes that were not refused.
    int letture = 0;
    int scritture = 0;
    std::map<QString, QString> valori;

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        if (lento)
            co_await velplat::delay(std::chrono::milliseconds(1));
        ++letture;
        if (rifiutaLettura)
            throw velplat::SecureStoreError("locked");
        const auto it = valori.find(key);
        co_return it == valori.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        if (lento)
            co_await velplat::delay(std::chrono::milliseconds(1));
        if (rifiutaScrittura)
            throw velplat::SecureStoreError("disk full");
        ++scritture;
        if (!perdeScritture)
            valori[key] = value;
    }
    QCoro::Task<> remove(QString key) override
    {
        valori.erase(key);
        co_return;
    }
    QCoro::Task<bool> containsKey(QString key) override { co_return valori.count(key) > 0; }
    QCoro::Task<std::map<QString, QString>> readAll() override { co_return std::map<QString, QString>(valori); }
    QCoro::Task<> removeAll() override
    {
        valori.clear();
        co_return;
    }
};

} // namespace veltest
