#pragma once
// A notification service on a recording facility, with in-memory preferences and the real
// Italian texts, for the tests of this folder.

#include "platform/notifications/recorded_notifications.h"
#include "platform/prefs/preferences.h"
#include "vel_kit/i18n/s.h"
#include "vl_studio/core/notifications/notification_service.h"
#include "vl_studio/core/storage/device_preferences.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltest {

inline const QString kRiferimento = QStringLiteral("cli_abcd_abcdefghijklmnopqrstuvwxyzab");

class NotificheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prefs = velplat::Preferences::inMemory();
        vl::DevicePreferences::setInstance(m_prefs.get());
        m_cartellaTesti = vl::S::assetsFolder();
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        waitOrThrow(vl::S::load(QStringLiteral("it")));
        m_facility = std::make_shared<velplat::RecordedNotifications>();
        m_service = std::make_unique<vl::NotificationService>(m_facility, [this]() { return apriCliente(); });
    }

    void TearDown() override
    {
        m_service.reset();
        vl::S::setAssetsFolder(m_cartellaTesti);
        vl::DevicePreferences::setInstance(nullptr);
    }

    void inizializza() { waitOrThrow(m_service->init()); }

    // The back end the buttons reach: none while `m_firmato` is false.
    QCoro::Task<std::optional<vl::PostJson>> apriCliente()
    {
        if (!m_firmato)
            co_return std::nullopt;
        vl::PostJson post = [this](QString path, nlohmann::ordered_json body) { return rispondi(path, body); };
        co_return post;
    }

    QCoro::Task<nlohmann::ordered_json> rispondi(QString path, nlohmann::ordered_json body)
    {
        m_inviate.append({path, body});
        if (m_rifiuto)
            throw std::runtime_error("rete assente");
        nlohmann::ordered_json copia = m_risposta;
        co_return copia;
    }

    std::unique_ptr<velplat::Preferences> m_prefs;
    QString m_cartellaTesti;
    std::shared_ptr<velplat::RecordedNotifications> m_facility;
    std::unique_ptr<vl::NotificationService> m_service;
    bool m_firmato = true;
    bool m_rifiuto = false;
    nlohmann::ordered_json m_risposta = nlohmann::ordered_json{{"ok", true}};
    QList<QPair<QString, nlohmann::ordered_json>> m_inviate;
};

} // namespace veltest
