#pragma once
// The guided set-up of a newly registered studio ("/onboarding"): WhatsApp channel, identity,
// prices and booking rules, then a summary. Moving between steps sends nothing; finishing
// writes the knowledge, the studio record and (with an account id) the WhatsApp credentials,
// in that order, and continues to "/benvenuto". Entries live only in the screen.
//
//   auto* screen = new vl::OnboardingScreen(vl::PortaOnboarding{...});

#include "vl_studio/features/auth/onboarding_dati.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace vl {
class VelTastoPopup;
}  // namespace vl

namespace vl::auth {

struct PortaOnboarding {
    // One write through the session's client: "PATCH" or "PUT", a path under the back end's
    // base, the body. Throws on any failure.
    std::function<QCoro::Task<>(QString metodo, QString percorso, nlohmann::ordered_json corpo)> scrivi;
    // Throws the studio data away so it is read again.
    std::function<void()> ricaricaStudio;
    std::function<void(QString location)> naviga;
    // The consent readiness card shown under the summary; empty: none.
    std::function<QWidget*()> primaDiLavorare;
};

class OnboardingScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPassi = 4;

    explicit OnboardingScreen(PortaOnboarding porta, QWidget* parent = nullptr);

    int passo() const { return m_passo; }
    bool occupato() const { return m_occupato; }
    // The entries as they stand now.
    OnboardingDati dati() const;

private:
    QWidget* costruisciCanali();
    QWidget* costruisciIdentita();
    QWidget* costruisciPrezzi();
    QWidget* costruisciRiepilogo();
    QWidget* costruisciIndicatore();
    QLineEdit* campo(const char* labelKey, const QString& key, Qt::InputMethodHints hints);
    QWidget* conEtichetta(const char* labelKey, QLineEdit* field);

    void next();
    void back();
    void goTo(int passo);
    bool validateStep(int passo);
    QCoro::Task<> submit();
    void aggiornaIndicatore();
    void aggiornaRiepilogo();
    void aggiornaNavigazione();

    PortaOnboarding m_porta;
    int m_passo = 0;
    bool m_occupato = false;
    bool m_avanzate = false;
    bool m_instagramDm = false;
    QStringList m_stili;
    QString m_valuta = QStringLiteral("EUR");

    QStackedWidget* m_pagine = nullptr;
    QList<QPushButton*> m_cerchi;
    QList<QWidget*> m_linee;
    QList<QWidget*> m_etichettePassi;
    QLineEdit* m_whatsapp = nullptr;
    QLineEdit* m_wabaId = nullptr;
    QWidget* m_wabaRiga = nullptr;
    QPushButton* m_tastoAvanzate = nullptr;
    QLineEdit* m_nome = nullptr;
    QLineEdit* m_indirizzo = nullptr;
    QLineEdit* m_citta = nullptr;
    QLineEdit* m_telefono = nullptr;
    QLineEdit* m_sito = nullptr;
    QLineEdit* m_prezzoMinimo = nullptr;
    QLineEdit* m_tariffa = nullptr;
    QLineEdit* m_acconto = nullptr;
    QLineEdit* m_finestra = nullptr;
    QLineEdit* m_durata = nullptr;
    QComboBox* m_valute = nullptr;
    QVBoxLayout* m_schede = nullptr;
    VelTastoPopup* m_indietro = nullptr;
    VelTastoPopup* m_avanti = nullptr;
};

} // namespace vl::auth
