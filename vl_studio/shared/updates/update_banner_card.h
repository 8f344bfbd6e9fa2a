#pragma once
// The floating card for one available update: its version, date and first news line, "later",
// "update now" with the download's progress, and a close button that skips the release.

#include "vl_studio/core/updates/servizio_aggiornamenti.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QToolButton;

namespace vl {

class VelTastoPopup;

class UpdateBannerCard : public QWidget {
    Q_OBJECT
public:
    UpdateBannerCard(AppUpdate update, ServizioAggiornamenti* service, QWidget* parent = nullptr);

    // A newer update replaces the shown one; the download state stays.
    void setUpdate(AppUpdate update);
    const AppUpdate& update() const { return m_update; }
    // The overlay takes the card away: results of a running download are ignored from now on.
    void ritira();

    bool downloading() const { return m_downloading; }
    double progress() const { return m_progress; }
    std::optional<QString> errorText() const { return m_errorText; }
    bool done() const { return m_done; }

    // progress × 100 rounded, followed by "%".
    static QString percentuale(double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void close();
    void later();
    QCoro::Task<> startDownload();
    void aggiorna();
    bool mostrata() const { return !m_ritirata; }

    AppUpdate m_update;
    QPointer<ServizioAggiornamenti> m_service;
    bool m_downloading = false;
    double m_progress = 0.0;
    std::optional<QString> m_errorText{};
    bool m_done = false;
    bool m_ritirata = false;

    QLabel* m_icona;
    QLabel* m_titolo;
    QToolButton* m_chiudi;
    QLabel* m_versione;
    QLabel* m_novita;
    QProgressBar* m_barra;
    QLabel* m_percentuale;
    QLabel* m_errore;
    VelTastoPopup* m_dopo;
    VelTastoPopup* m_ora;
};

} // namespace vl
