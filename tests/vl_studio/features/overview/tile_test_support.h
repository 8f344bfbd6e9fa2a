#pragma once
// The figure tiles' tests: a text table whose texts show their key and placeholders, loaded in
// a language whose number formats the tests read, reduced motion, the light theme, and series
// built day by day.

#include "vel_kit/i18n/s.h"
#include "vel_kit/theme/app_theme.h"
#include "vel_kit/theme/vel_theme.h"
#include "vl_studio/features/overview/providers/overview_series.h"

#include "platform/ui/motion.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tiletest {

class Tessere : public ::testing::Test {
protected:
    void SetUp() override
    {
        velplat::Motion::setReducedMotion(true);
        vl::VelTheme::application()->setData(vl::AppTheme::lightTheme());
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("i18n"));
        for (const QString& lang : {QStringLiteral("it"), QStringLiteral("en")}) {
            QFile file(m_dir.filePath(QStringLiteral("i18n/%1.json").arg(lang)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(R"({"overview": {
                "trend_title": "Trend", "trend_empty": "No trend", "trend_before": "Before:",
                "trend_average": "avg {value}", "trend_peak": "peak {value} {day}", "trend_dashed": "dashed",
                "revenue": "Revenue", "revenue_unavailable": "No revenue", "revenue_costs": "Costs", "revenue_net": "Net",
                "daily_average": "Daily", "best_day": "Best {day}", "ai_cost": "AI", "ai_cost_empty": "No AI",
                "ai_cost_provider": "Provider", "block_clients": "Clients", "booked": "Booked", "ghost": "Ghost",
                "clients_other": "Other", "conversations": "Chats", "bookings": "Bookings",
                "fonte_image": "Images", "fonte_chat": "Chat", "fonte_altro": "Misc",
                "metric_tokens_in": "In", "metric_tokens_out": "Out", "metric_conversations": "Conv",
                "metric_bookings": "Book"}})");
        }
        m_previous = vl::S::assetsFolder();
        vl::S::setAssetsFolder(m_dir.path());
        m_s = veltest::waitOrThrow(vl::S::load(QStringLiteral("it")));
    }
    void TearDown() override
    {
        vl::S::setAssetsFolder(m_previous);
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
        velplat::Motion::setReducedMotion(false);
    }

    const vl::S& s() const { return m_s; }

    // `n` days from 2025-03-01; every measure i + 1 on day i, revenue and AI cost as given.
    static vl::overview::PanoramicaSerie serie(int n, double incassoAlGiorno = 0, double costoAlGiorno = 0)
    {
        vl::overview::PanoramicaSerie out;
        for (int i = 0; i < n; ++i) {
            out.giorni.append(QDate(2025, 3, 1).addDays(i));
            out.perMisura[vl::overview::PanoramicaMisura::messaggi].append(i + 1);
            out.perMisura[vl::overview::PanoramicaMisura::appuntamenti].append(2 * (i + 1));
            out.perMisura[vl::overview::PanoramicaMisura::incassi].append(incassoAlGiorno);
            out.perMisura[vl::overview::PanoramicaMisura::costoAi].append(costoAlGiorno);
        }
        return out;
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    vl::S m_s;
};

} // namespace tiletest
