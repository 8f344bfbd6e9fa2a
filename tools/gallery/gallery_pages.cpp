#include "tools/gallery/gallery_pages.h"

#include "tools/gallery/gallery_azioni_conversazione.h"
#include "tools/gallery/gallery_chiamate.h"
#include "tools/gallery/gallery_conversazioni.h"
#include "tools/gallery/gallery_guida_canali.h"

#include "platform/ui/motion.h"
#include "vl_studio/shared/kit/vel_card.h"
#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vl_studio/features/overview/blocks/overview_chart_blocks.h"
#include "vl_studio/features/overview/blocks/overview_chart_detail_panel.h"
#include "vl_studio/features/overview/blocks/overview_chart_period_chips.h"
#include "vl_studio/features/overview/blocks/overview_recent_events_card.h"
#include "vl_studio/features/overview/widgets/charts/panoramica_barre.h"
#include "vl_studio/features/overview/widgets/charts/panoramica_curva.h"
#include "vl_studio/features/overview/widgets/charts/panoramica_legenda.h"
#include "platform/state/provider_container.h"
#include "vl_studio/features/overview/widgets/panoramica_andamento.h"
#include "vl_studio/features/overview/widgets/panoramica_clienti.h"
#include "vl_studio/features/overview/widgets/panoramica_composizione.h"
#include "vl_studio/features/overview/widgets/panoramica_costo_ai.h"
#include "vl_studio/features/overview/widgets/panoramica_incassi.h"
#include "vl_studio/features/overview/widgets/panoramica_misure.h"
#include "vl_studio/features/overview/widgets/panoramica_da_fare.h"
#include "vl_studio/features/overview/widgets/panoramica_dettagli.h"
#include "vl_studio/features/overview/widgets/panoramica_gruppo.h"
#include "vl_studio/features/overview/widgets/panoramica_numeri.h"
#include "vl_studio/features/overview/widgets/panoramica_testi.h"
#include "vl_studio/shared/agent_kit/barra_scrittura_agente.h"
#include "vl_studio/shared/agent_kit/vel_agent_editor_shell.h"
#include "vl_studio/shared/agent_kit/vel_agent_faq_card.h"
#include "vl_studio/shared/agent_kit/vel_agent_field_tile.h"
#include "vl_studio/shared/agent_kit/vel_agent_form_field.h"
#include "vl_studio/shared/agent_kit/vel_agent_popup_subpage.h"
#include "vl_studio/shared/agent_kit/vel_agent_section_card.h"
#include "vl_studio/shared/updates/version_update_settings_card.h"
#include "vl_studio/shared/date_time/vel_data_ora.h"
#include "vl_studio/shared/date_time/vel_data_picker.h"
#include "vl_studio/shared/date_time/vel_ora_picker.h"
#include "vel_kit/dialogs/vel_dialog_shell.h"
#include "vel_kit/dialogs/vel_tasti.h"
#include "vl_studio/shared/errors/pannello_errore.h"
#include "vl_studio/shared/kit/studio_affiliation.h"
#include "vl_studio/shared/kit/vel_action_button.h"
#include "vl_studio/shared/kit/vel_info_button.h"
#include "vl_studio/shared/kit/vel_riga_manca.h"
#include "vl_studio/shared/kit/vel_tasto_nero.h"
#include "vl_studio/shared/language/language_picker.h"
#include "vl_studio/shared/map_background/sfondo_mappa.h"
#include "vl_studio/shared/forms/vel_form_group.h"
#include "vl_studio/shared/forms/vel_form_righe.h"
#include "vl_studio/shared/forms/vel_form_sheet.h"
#include "vl_studio/shared/page/vel_section_header.h"
#include "vl_studio/shared/page/vel_side_nav.h"
#include "vl_studio/shared/panels/vel_campo_con_etichetta.h"
#include "vl_studio/shared/panels/vel_panel_titolo.h"
#include "vl_studio/shared/panels/vel_popup_cornice.h"
#include "vl_studio/shared/panels/vel_tasti_pannello.h"
#include "vl_studio/shared/panels/vel_tasto_pillola.h"
#include "vl_studio/shared/choice/vel_scelta_segmenti.h"
#include "vl_studio/shared/sites/multi_sede_picker.h"
#include "vl_studio/shared/sites/rareve_dede_switcher.h"
#include "vl_studio/shared/text/vel_testo.h"
#include "vl_studio/shared/empty_states/vel_sagome.h"
#include "vl_studio/shared/empty_states/vel_stato_vuoto.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <stdexcept>

using namespace vl::overview;

namespace velgallery {

namespace {

template<typename W>
QWidget* w(W* widget)
{
    return widget;
}

QWidget* colonna(std::initializer_list<QWidget*> parti, int spacing = 14)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (QWidget* parte : parti)
        column->addWidget(parte);
    return page;
}

QWidget* riga(std::initializer_list<QWidget*> parti)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (QWidget* parte : parti)
        layout->addWidget(parte, 0, Qt::AlignTop);
    layout->addStretch(1);
    return row;
}

vl::PortaSedi sediDiProva()
{
    vl::PortaSedi porta;
    porta.vista = [] {
        return std::optional<vl::VistaSedi>(vl::VistaSedi{
            true,
            QStringLiteral("s2"),
            {{QStringLiteral("s1"), QStringLiteral("Studio Nord Est"), QStringLiteral("Milano Centro"), true},
             {QStringLiteral("s2"), QStringLiteral("Studio Nord Est"), QStringLiteral("Torino Vanchiglia"), false},
             {QStringLiteral("s3"), QStringLiteral("Studio Nord Est"), QStringLiteral("Bergamo"), false}}});
    };
    porta.isStudioOwner = [] { return true; };
    return porta;
}

QWidget* kit()
{
    auto* card = new vl::VelCard(new vl::StudioAffiliationChip(QStringLiteral("Studio Nord Est")));
    auto* busy = new vl::VelActionButton(QStringLiteral("Sincronizza"));
    busy->setBusy(true);
    auto* square = new vl::VelActionButton(QStringLiteral("Chat"), vl::VelIcone::chat);
    square->setIconOnly(true);
    return colonna({riga({w(new vl::VelTastoNero(QStringLiteral("Nuovo appuntamento"), vl::VelIcone::eventAvailable)),
                          new vl::VelTastoNero(QStringLiteral("Impostazioni"), vl::VelIcone::settings, true),
                          new vl::VelActionButton(QStringLiteral("Aggiorna"), vl::VelIcone::refresh), busy, square,
                          new vl::VelInfoButton(QStringLiteral("Info"), QStringLiteral("Spiegazione"))}),
                    w(new vl::VelRigaManca(QStringLiteral("Manca l'IBAN dello studio"), QStringLiteral("Aggiungi"))), w(card),
                    w(new vl::VelTesto(QStringLiteral("Testo del kit: 15 px, due righe al massimo, con i puntini quando non entra."),
                                     {15, 400}, vl::velTextSecondary))});
}

QWidget* dialoghi()
{
    auto* shell = new vl::VelDialogShell(
        {.title = QStringLiteral("Eliminare l'appuntamento?"),
         .message = QStringLiteral("Il cliente riceverà un messaggio di annullamento."),
         .actions = {new vl::VelTastoPopup(QStringLiteral("Annulla"), vl::VelTastoPopup::Tipo::testo),
                     new vl::VelTastoPopup(QStringLiteral("Elimina"), vl::VelTastoPopup::Tipo::pieno, vl::kVelRossoDialogo)},
         .closeButton = true});
    return colonna({shell, riga({new vl::VelTastoChiudi})});
}

QWidget* pannelli()
{
    auto* corpo = colonna({new vl::VelCampoConEtichetta(QStringLiteral("Indirizzo"), new QLineEdit(QStringLiteral("Via Roma 4")),
                                                        QStringLiteral("Via, numero e città, come sulle ricevute."))});
    auto* cornice = new vl::VelPopupCornice(QStringLiteral("Cornice di un popup"), corpo);
    auto* extra = new vl::VelTastoPillola(vl::VelTastoPillola::Tipo::contorno, QStringLiteral("Altro"));
    extra->setIcona(vl::VelIcone::moreHoriz);
    return colonna({new vl::VelPanelTitolo(QStringLiteral("Titolo del pannello, lungo abbastanza da andare a capo")),
                    new vl::VelTastiPannello({.reason = QStringLiteral("Completa il nome per salvare")}),
                    new vl::VelTastiPannello({.leading = extra, .onConfirm = [] {}, .confirmLabel = QStringLiteral("Salva")}),
                    new vl::VelTastiPannello({.onConfirm = [] {}, .confirmBusy = true}), cornice});
}

QWidget* moduli()
{
    auto* nome = vl::velFormFieldRow(vl::VelIcone::edit, QStringLiteral("Nome"), {.hintText = QStringLiteral("Nome della sede")});
    auto* note = vl::velFormFieldRow(vl::VelIcone::chatBubble, QStringLiteral("Note"), {.hintText = QStringLiteral("Per lo staff"), .maxLines = 3});
    auto* gruppo = new vl::VelFormGroup(
        {w(nome),
         w(vl::velFormTapRow(vl::VelIcone::calendarMonth, QStringLiteral("Giorno"), [] {}, QStringLiteral("lunedì 3 marzo"))),
         w(vl::velFormTapRow(vl::VelIcone::hourglass, QStringLiteral("Durata"), [] {}, QStringLiteral("2 ore"), 76, vl::kVelAmbra)),
         w(note)});
    auto* sheet = new vl::VelFormSheet({.children = {w(gruppo), w(vl::velFormNote(QStringLiteral("Le modifiche valgono dal giorno dopo.")))},
                                        .title = QStringLiteral("Dati della sede"),
                                        .subtitle = QStringLiteral("Come la sede appare ai clienti e sulle ricevute."),
                                        .onSave = [] {},
                                        .extraLabel = QStringLiteral("Altro")});
    auto* titolo = new vl::VelFormTitleField(QStringLiteral("Nome dell'evento"));
    auto* solo = new vl::VelFormSheet({.children = {new vl::VelFormGroup({vl::velFormTapRow(
                                           vl::VelIcone::calendarMonth, QStringLiteral("Inizio"), [] {}, QStringLiteral("09:30"))})},
                                       .titleField = titolo,
                                       .saving = true,
                                       .onSave = [] {}});
    auto* motivo = new vl::VelFormSheet({.title = QStringLiteral("Solo lettura"), .reason = QStringLiteral("Solo il titolare può modificare")});
    return colonna({w(sheet), w(solo), w(motivo)}, 24);
}

QWidget* dataOra()
{
    auto* giorno = new vl::VelFinestraDataOra(new vl::VelDataPicker(QDate(2025, 3, 12), QDate(2025, 3, 5), QDate(2025, 9, 1)));
    auto* ora = new vl::VelFinestraDataOra(new vl::VelOraPicker(QTime(14, 7), QStringLiteral("Inizio")));
    return riga({giorno, ora});
}

QWidget* sedi()
{
    auto* lista = colonna({new vl::RigaSede({QStringLiteral("s1"), QStringLiteral("Studio Nord Est"), QStringLiteral("Milano Centro"), true}, false),
                           new vl::RigaSede({QStringLiteral("s2"), QStringLiteral("Studio Nord Est"), QStringLiteral("Torino Vanchiglia"), false}, true)},
                          4);
    return colonna({riga({new vl::RareveDedeSwitcher(sediDiProva(), false), new vl::RareveDedeSwitcher(sediDiProva(), true)}), lista,
                    new vl::MultiSedePicker(sediDiProva(), QStringLiteral("s1"), {})});
}

QWidget* vuoti()
{
    auto* vuoto = new vl::VelStatoVuoto({.icona = vl::VelIcone::calendarMonth,
                                        .titolo = QStringLiteral("Nessun appuntamento"),
                                        .testo = QStringLiteral("Quando un cliente prenota, lo trovi qui."),
                                        .etichettaAzione = QStringLiteral("Nuovo appuntamento"),
                                        .onAzione = [] {},
                                        .passi = {QStringLiteral("Collega il calendario"), QStringLiteral("Condividi il link")}});
    vuoto->setMinimumHeight(420);
    return colonna({w(vuoto), w(new vl::VelSagome(4, true))});
}

QWidget* scelte()
{
    auto* scelta = new vl::VelSceltaSegmenti<int>(
        {{0, QStringLiteral("Giorno")}, {1, QStringLiteral("Settimana")}, {2, QStringLiteral("Mese")}}, 1, [](const int&) {});
    return colonna({riga({scelta}), riga({new vl::LanguagePicker(QStringLiteral("it"))})});
}

QWidget* pagina()
{
    std::vector<vl::VelSideNavItem> items{
        {QStringLiteral("oggi"), vl::VelIcone::dashboard, QStringLiteral("Oggi"), {}, std::nullopt, {}},
        {QStringLiteral("chat"), vl::VelIcone::chat, QStringLiteral("Conversazioni"), {}, 4, QStringLiteral("2 da leggere")},
        {QStringLiteral("agenda"), vl::VelIcone::calendarMonth, QStringLiteral("Agenda"), {}, std::nullopt, {}},
    };
    auto* nav = new vl::VelSideNav(items, QStringLiteral("chat"), false, QStringLiteral("Studio"), 250);
    nav->setFixedHeight(260);
    return colonna({w(new vl::VelSectionHeader(vl::VelIcone::settings, vl::kVelBlu, QStringLiteral("Impostazioni"),
                                             QStringLiteral("Dati dello studio, orari e pagamenti."))),
                    w(new vl::SettingsInfoBanner(QStringLiteral("Le modifiche valgono per tutte le sedi."), vl::VelIcone::info, vl::kVelBlu)),
                    riga({nav})});
}

// Grey and in colour; without the tile service (offline) both show the plain surface.
QWidget* mappe()
{
    auto* grigia = new vl::SfondoMappa(true);
    grigia->setFixedHeight(160);
    grigia->setCenter(45.4642, 9.19, 12);
    auto* colori = new vl::SfondoMappa(false);
    colori->setFixedHeight(160);
    colori->setCenter(45.4642, 9.19, 12);
    return colonna({w(grigia), w(colori)});
}

QWidget* errori()
{
    const auto errore = std::make_exception_ptr(std::runtime_error("connessione persa"));
    return colonna({w(new vl::PannelloErrore(errore, QStringLiteral("agenda"), [] {})), w(new vl::RigaErrore(errore))});
}

std::vector<QDateTime> giorniDiProva(int n)
{
    std::vector<QDateTime> giorni;
    for (int i = 0; i < n; ++i)
        giorni.emplace_back(QDate(2025, 3, 1).addDays(i), QTime(0, 0));
    return giorni;
}

// The overview's ready-made figure tiles over a made-up fortnight.
QWidget* tesserePanoramica()
{
    using M = vl::overview::PanoramicaMisura;
    vl::overview::PanoramicaSerie serie;
    const QList<double> chat = {3, 5, 4, 8, 12, 9, 7, 10, 14, 13, 9, 11, 16, 15};
    for (int i = 0; i < chat.size(); ++i) {
        serie.giorni.append(QDate(2025, 3, 1).addDays(i));
        serie.perMisura[M::messaggi].append(chat[i]);
        serie.perMisura[M::appuntamenti].append(double(i % 4));
        serie.perMisura[M::incassi].append(120.0 * (i % 5));
        serie.perMisura[M::costoAi].append(0.35 + 0.05 * (i % 3));
    }
    serie.prima = vl::overview::ValoriPerMisura{{M::messaggi, {2, 4, 5, 5, 7, 8, 6, 7, 9, 8, 10, 9, 10, 11}}};
    serie.incassiPresenti = true;
    serie.costi = 940;
    serie.costoAiDollari = 6.2;
    serie.fontiCostoAi = {{QStringLiteral("chat"), 0.5}, {QStringLiteral("image"), 0.2}, {QStringLiteral("vision"), 0.1},
                          {QStringLiteral("instagram_dm"), 0.2}};
    // The gallery has no application scope: a container of its own, kept for the program's life.
    static auto* container = new velplat::ProviderContainer;
    auto* andamento = new vl::overview::PanoramicaAndamento(*container, serie, 180, {M::messaggi, M::appuntamenti, M::incassi, M::costoAi});
    nlohmann::ordered_json righe = nlohmann::ordered_json::array();
    for (int i = 0; i < 14; ++i) {
        righe.push_back({{"date", QDate(2025, 3, 1).addDays(i).toString(Qt::ISODate).toStdString()},
                         {"input_tokens", 12000 + 900 * (i % 6)},
                         {"output_tokens", 4000 + 700 * (i % 4)}});
    }
    auto* misure = new vl::overview::PanoramicaMisure(QStringLiteral("Token"), righe, {QStringLiteral("tokens_in"), QStringLiteral("tokens_out")},
                                            nlohmann::ordered_json::object(), 160, QStringLiteral("Nessun dato"), nullptr, true, false);
    auto* clienti = new vl::overview::PanoramicaClienti({{"total", 120}, {"ghost", 30}, {"booked", 54}}, true, true, true);
    return colonna({andamento, new vl::overview::PanoramicaIncassi(serie), new vl::overview::PanoramicaCostoAi(serie), clienti, misure}, 24);
}

// The dashboard's blocks: period chips, recent events, the activity block and the funnel's details.
QWidget* blocchiPanoramica()
{
    static auto* container = new velplat::ProviderContainer;
    const QDateTime adesso = QDateTime::currentDateTimeUtc();
    nlohmann::ordered_json eventi = nlohmann::ordered_json::array();
    eventi.push_back({{"created_at", adesso.addSecs(-600).toString(Qt::ISODate).toStdString()},
                      {"message", "Pagamento del deposito non riuscito"}});
    eventi.push_back({{"created_at", adesso.addSecs(-2400).toString(Qt::ISODate).toStdString()}, {"type", "webhook_error"}});
    nlohmann::ordered_json righe = nlohmann::ordered_json::array();
    for (int i = 0; i < 7; ++i) {
        righe.push_back({{"date", QDate(2025, 3, 1).addDays(i).toString(Qt::ISODate).toStdString()},
                         {"conversations", 3 + i % 4},
                         {"bookings", 1 + i % 3}});
    }
    auto* attivita = new vl::overview::OverviewActivityBlock(
        *container, {.righe = vl::overview::OverviewRigheToken::data(righe), .largo = true});
    auto* dettagli = new vl::overview::OverviewChartDetailPanel(*container, QStringLiteral("funnel"),
                                                      vl::overview::OverviewRigheToken::data(righe),
                                                      nlohmann::ordered_json{{"total", 8}, {"ghost", 2}, {"booked", 3}}, 7, true);
    return colonna({new vl::overview::OverviewChartPeriodChips(30, [](int) {}), new vl::overview::OverviewRecentEventsCard(velplat::AsyncValue<nlohmann::ordered_json>::data(eventi), 5, 80),
                    attivita, dettagli},
                   24);
}

QWidget* panoramica()
{
    // A still picture: charts, bars and figures drawn settled rather than mid-animation.
    velplat::Motion::setReducedMotion(true);
    const vl::S s = vl::S::current();
    const auto euro = [s](double v) { return vl::overview::panoramicaEuro(s, v); };
    const auto intero = [s](double v) { return vl::overview::panoramicaIntero(s, v); };
    const auto giorno = [s](const QDateTime& d) { return vl::overview::panoramicaData(s, d); };
    auto* numeri = new vl::overview::PanoramicaNumeri(
        {{.valore = vl::overview::panoramicaIntero(s, 128), .accanto = vl::overview::notaSeSale(0.125), .etichetta = QStringLiteral("Conversazioni"),
          .variazione = 0.125, .onTap = [] {}, .selezionato = true},
         {.valore = vl::overview::panoramicaIntero(s, 34), .etichetta = QStringLiteral("Appuntamenti"), .variazione = -0.03, .onTap = [] {}},
         {.valore = vl::overview::panoramicaEuro(s, 4820), .etichetta = QStringLiteral("Incassi")},
         {.valore = vl::overview::panoramicaEuro(s, -12.5, true), .etichetta = QStringLiteral("Costo AI")}},
        std::nullopt, vl::overview::overviewPeriodoScritto(s, 30));
    auto* curva = new vl::overview::PanoramicaCurva({.date = giorniDiProva(14),
                                           .valori = {3, 5, 4, 8, 12, 9, 7, 10, 14, 13, 9, 11, 16, 15},
                                           .prima = std::vector<double>{2, 4, 5, 5, 7, 8, 6, 7, 9, 8, 10, 9, 10, 11},
                                           .formato = intero,
                                           .data = giorno,
                                           .altezza = 180,
                                           .etichettaPrima = QStringLiteral("Prima:"),
                                           .formatoAsse = [s](double v) { return vl::overview::panoramicaCorto(s, v); }});
    curva->selezionaVicinoA(260);
    auto* barre = new vl::overview::PanoramicaBarre({.date = giorniDiProva(10),
                                           .serie = {{QStringLiteral("Entrata"), {120, 300, 90, 500, 410, 380, 200, 260, 610, 330}},
                                                     {QStringLiteral("Uscita"), {80, 120, 60, 220, 300, 90, 150, 110, 250, 140}}},
                                           .impilate = true,
                                           .formato = [s](double v) { return vl::overview::panoramicaCorto(s, v); },
                                           .data = giorno,
                                           .altezza = 160});
    auto* grafici = colonna({curva, new vl::overview::PanoramicaLegenda({QStringLiteral("Questo periodo"), QStringLiteral("Prima")}, false), barre,
                             new vl::overview::PanoramicaLegenda({QStringLiteral("Entrata"), QStringLiteral("Uscita")}, true)},
                            8);
    auto* incassi = new vl::overview::PanoramicaGruppo(
        QStringLiteral("Incassi"), new vl::overview::PanoramicaTotale(euro(4820)),
        new vl::overview::PanoramicaDettagli({{QStringLiteral("Costi"), euro(1210)}, {QStringLiteral("Netto"), euro(3610)},
                                    {QStringLiteral("Media al giorno"), euro(160.7)}}));
    auto* costo = new vl::overview::PanoramicaGruppo(
        QStringLiteral("Costo AI"), new vl::overview::PanoramicaTotale(vl::overview::panoramicaEuro(s, 18.4, true)),
        new vl::overview::PanoramicaComposizione({{vl::overview::panoramicaNomeFonte(s, QStringLiteral("chat")), 0.52},
                                        {vl::overview::panoramicaNomeFonte(s, QStringLiteral("vision")), 0.27},
                                        {vl::overview::panoramicaNomeFonte(s, QStringLiteral("instagram_dm")), 0.14},
                                        {vl::overview::panoramicaNomeFonte(s, QStringLiteral("agent")), 0.07}}));
    auto* daFare = new vl::overview::PanoramicaDaFare(QStringLiteral("Da fare"),
                                            {{vl::VelIcone::chat, QStringLiteral("Messaggi da leggere"), 4, [] {}, QStringLiteral("g_chat")},
                                             {vl::VelIcone::eventAvailable, QStringLiteral("Richieste da confermare"), 0, [] {}, QStringLiteral("g_app")},
                                             {vl::VelIcone::inventory, QStringLiteral("Ordini in arrivo"), 0, [] {}, QStringLiteral("g_ord"), true}},
                                            QStringLiteral("Niente in sospeso"));
    auto* vuoto = new vl::overview::PanoramicaGruppo(QStringLiteral("Tendenza"), nullptr, new vl::overview::PanoramicaVuoto(QStringLiteral("Nessun dato nel periodo")));
    return colonna({numeri, new vl::overview::PanoramicaGruppo(QStringLiteral("Andamento"), nullptr, grafici), incassi, costo, daFare, vuoto,
                    tesserePanoramica(), blocchiPanoramica()},
                   24);
}

QWidget* agenteKit()
{
    auto tile = [](const QString& label, bool filled, bool highlighted, const QString& preview) {
        vl::VelAgentFieldTileDati dati;
        dati.icon = vl::VelIcone::bank;
        dati.label = label;
        dati.filled = filled;
        dati.highlighted = highlighted;
        dati.preview = preview;
        dati.info = QStringLiteral("Come l'agente usa questo dato.");
        dati.onTap = [] {};
        dati.onClear = [] {};
        return new vl::VelAgentFieldTile(dati);
    };
    auto* tiles = colonna({tile(QStringLiteral("Listino"), true, false, QStringLiteral("Da 80 € a sessione, minimo 1 ora")),
                           tile(QStringLiteral("Acconto"), false, false, QString()),
                           tile(QStringLiteral("Orari"), true, true, QStringLiteral("Lun–Sab 10–19"))},
                          0);
    auto* sezione = new vl::VelAgentSectionCard(vl::VelIcone::robot, QStringLiteral("Cosa sa l'agente"),
                                                QStringLiteral("Le informazioni con cui risponde ai clienti."), tiles);
    auto* modulo = new vl::VelAgentFormField(QStringLiteral("Domanda"), {.hint = QStringLiteral("Es. fate piercing?")});
    auto* editor = new vl::VelAgentEditorShell(QStringLiteral("Nuova FAQ"), modulo, vl::VelIcone::edit,
                                               {.subtitle = QStringLiteral("Una domanda che i clienti fanno spesso")});
    editor->setFixedHeight(260);
    auto* sottopagina = new vl::VelAgentPopupSubpage(QStringLiteral("Prezzi"), vl::VelIcone::bank,
                                                     new vl::VelAgentFormField(QStringLiteral("Note"), {.maxLines = 3}),
                                                     [] {}, {}, {.subtitle = QStringLiteral("Cosa dire sui prezzi")});
    sottopagina->setFixedHeight(300);
    auto* barra = new vl::BarraScritturaAgente(QStringLiteral("Scrivi all'agente"), [] {});
    auto* barraInvio = new vl::BarraScritturaAgente(QStringLiteral("Scrivi all'agente"), [] {});
    barraInvio->setSending(true);
    return colonna({sezione,
                    new vl::VelAgentFaqCard(QStringLiteral("Fate piercing?"), QStringLiteral("No, solo tatuaggi e ritocchi."), [] {}, [] {}),
                    new vl::VelAgentFaqCard(QStringLiteral("C'è parcheggio?"), QString(), [] {}, [] {}),
                    new vl::VelAgentHintCard(QStringLiteral("Manca il listino: l'agente non darà prezzi."), vl::VelIcone::info, vl::kVelAmbra),
                    new vl::VelAgentHintCard(QStringLiteral("Risposte brevi convertono meglio."), vl::VelIcone::lightbulb),
                    editor, sottopagina, barra, barraInvio,
                    new vl::VersionUpdateSettingsCard(nullptr)});
}

} // namespace

std::vector<Pagina> pagine()
{
    return {
        {QStringLiteral("kit"), kit},
        {QStringLiteral("dialoghi"), dialoghi},
        {QStringLiteral("pannelli"), pannelli},
        {QStringLiteral("moduli"), moduli},
        {QStringLiteral("data_ora"), dataOra, false},
        {QStringLiteral("sedi"), sedi},
        {QStringLiteral("vuoti"), vuoti},
        {QStringLiteral("scelta"), scelte},
        {QStringLiteral("pagina"), pagina},
        {QStringLiteral("errori"), errori},
        {QStringLiteral("mappa"), mappe, false},
        {QStringLiteral("panoramica"), panoramica},
        {QStringLiteral("guida_canali"), guidaECanali},
        {QStringLiteral("agente_kit"), agenteKit},
        {QStringLiteral("chiamate"), chiamate},
        {QStringLiteral("azioni_conversazione"), azioniConversazione},
        {QStringLiteral("conversazioni"), conversazioni},
    };
}

} // namespace velgallery
