#include "vl_studio/core/demo/giro_guidato.h"

#include "platform/prefs/preferences.h"
#include "vl_studio/core/demo/modalita_prova.h"
#include "vl_studio/core/demo/segnali_giro.h"
#include "vl_studio/core/storage/device_preferences.h"

#include <algorithm>

namespace vl {

namespace {

using namespace std::chrono_literals;

QString k(const char* chiave)
{
    return QStringLiteral("prova_guidata.") + QLatin1String(chiave);
}

TappaGiro racconto(const char* id, const char* testo)
{
    TappaGiro tappa;
    tappa.id = QLatin1String(id);
    tappa.tipo = TipoTappa::racconto;
    tappa.testi = {k(testo)};
    return tappa;
}

TappaGiro tocchiTu(const char* id, const char* testo, const char* rotta)
{
    TappaGiro tappa = racconto(id, testo);
    tappa.tipo = TipoTappa::tocchiTu;
    tappa.rotta = QLatin1String(rotta);
    return tappa;
}

TappaGiro conRotta(TappaGiro tappa, const char* rotta)
{
    tappa.rotta = QLatin1String(rotta);
    return tappa;
}

std::vector<TappaGiro> costruisciTabella()
{
    std::vector<TappaGiro> t;

    TappaGiro ciao = racconto("ciao", "m_ciao");
    ciao.testi.append(k("m_niente_vero"));
    ciao.bottone = k("t_iniziamo");
    t.push_back(ciao);

    TappaGiro domanda = racconto("come_lavori", "m_domanda");
    domanda.tipo = TipoTappa::domanda;
    t.push_back(domanda);

    TappaGiro conversazioni = tocchiTu("vai_conversazioni", "m_tocca_conversazioni", "/");
    conversazioni.bersagli = {QStringLiteral("menu_principale_voce_conversations"),
                              QStringLiteral("barra_in_basso_conversations")};
    conversazioni.rottaArrivo = QStringLiteral("/conversations");
    conversazioni.conCliente = true;
    t.push_back(conversazioni);

    TappaGiro scrive = conRotta(racconto("cliente_scrive", "m_ettore"), "/conversations");
    scrive.conCliente = true;
    t.push_back(scrive);

    TappaGiro instagram = tocchiTu("apri_instagram", "m_tocca_instagram", "/conversations");
    instagram.bersagli = {QStringLiteral("vel_side_nav_voce_instagram")};
    instagram.conCliente = true;
    t.push_back(instagram);

    TappaGiro ettore = tocchiTu("apri_ettore", "m_tocca_ettore", "/conversations");
    ettore.bersagli = {QStringLiteral("ig_giro_ettore")};
    ettore.conCliente = true;
    t.push_back(ettore);

    TappaGiro risponde = racconto("agente_risponde", "m_agente_risponde");
    risponde.conCliente = true;
    risponde.agente = AzioneAgente::risponde;
    t.push_back(risponde);

    TappaGiro si = racconto("ettore_si", "m_ettore_si");
    si.conCliente = true;
    si.attesa = 3s;
    si.agente = AzioneAgente::prenota;
    t.push_back(si);

    TappaGiro paga = racconto("ettore_paga", "m_ettore_paga");
    paga.conCliente = true;
    paga.attesa = 3s;
    t.push_back(paga);

    TappaGiro acconto = tocchiTu("conferma_acconto", "m_conferma_acconto", "/appointments");
    acconto.segnale = QStringLiteral("acconto_registrato");
    t.push_back(acconto);

    t.push_back(conRotta(racconto("in_calendario", "m_in_calendario"), "/calendar"));
    t.push_back(conRotta(racconto("disegno", "m_disegno"), "/design"));

    TappaGiro stencil = conRotta(racconto("stencil", "m_stencil"), "/design");
    stencil.immagine = QStringLiteral("assets/prova/media/disegno-3.webp");
    t.push_back(stencil);

    TappaGiro qr = racconto("consenso_qr", "m_consenso_qr");
    qr.consenso = ConsensoTappa::qr;
    t.push_back(qr);

    TappaGiro firma = racconto("consenso_firma", "m_consenso_firma");
    firma.bottone = k("t_firmato");
    firma.consenso = ConsensoTappa::firma;
    t.push_back(firma);

    t.push_back(racconto("consenso_fatto", "m_consenso_fatto"));

    TappaGiro tatuaggio = racconto("tatuaggio", "m_tatuaggio");
    tatuaggio.attesa = 3s;
    t.push_back(tatuaggio);

    TappaGiro foto = racconto("foto_finali", "m_foto_finali");
    foto.immagine = QStringLiteral("assets/prova/media/finale-ettore.webp");
    foto.fotoFinale = true;
    t.push_back(foto);

    TappaGiro chiudi = tocchiTu("chiudi", "m_chiudi", "/appointments");
    chiudi.segnale = QStringLiteral("appuntamento_chiuso");
    t.push_back(chiudi);

    t.push_back(conRotta(racconto("finanza", "m_finanza"), "/finance"));

    TappaGiro artista = conRotta(racconto("finanza_artista", "m_finanza_artista"), "/finance");
    artista.soloPer = std::vector<ComeLavori>{ComeLavori::artistaInStudio};
    t.push_back(artista);

    TappaGiro ricevuta = tocchiTu("ricevuta", "m_ricevuta", "/finance");
    ricevuta.bersagli = {QStringLiteral("vel_side_nav_voce_invoices")};
    t.push_back(ricevuta);

    t.push_back(conRotta(racconto("marketing", "m_marketing"), "/marketing"));

    TappaGiro mkInstagram = tocchiTu("marketing_instagram", "m_tocca_instagram_marketing", "/marketing");
    mkInstagram.bersagli = {QStringLiteral("vel_side_nav_voce_instagram")};
    t.push_back(mkInstagram);

    t.push_back(racconto("marketing_galleria", "m_galleria"));

    TappaGiro fine = racconto("fine", "m_fine");
    fine.bottone = k("t_fine");
    t.push_back(fine);
    return t;
}

} // namespace

QString nomeComeLavori(ComeLavori come)
{
    switch (come) {
    case ComeLavori::solo:
        return QStringLiteral("solo");
    case ComeLavori::studio:
        return QStringLiteral("studio");
    case ComeLavori::artistaInStudio:
        return QStringLiteral("artistaInStudio");
    }
    return {};
}

std::optional<ComeLavori> comeLavoriDaNome(const QString& nome)
{
    for (ComeLavori come : {ComeLavori::solo, ComeLavori::studio, ComeLavori::artistaInStudio}) {
        if (nomeComeLavori(come) == nome)
            return come;
    }
    return std::nullopt;
}

const std::vector<TappaGiro>& tabellaGiro()
{
    static const std::vector<TappaGiro> tabella = costruisciTabella();
    return tabella;
}

std::vector<TappaGiro> tappePer(std::optional<ComeLavori> come)
{
    std::vector<TappaGiro> tappe;
    for (const TappaGiro& tappa : tabellaGiro()) {
        if (tappa.soloPer && (!come || std::find(tappa.soloPer->begin(), tappa.soloPer->end(), *come) == tappa.soloPer->end()))
            continue;
        tappe.push_back(tappa);
    }
    return tappe;
}

StatoGiro StatoGiro::copia(std::optional<bool> nuovoAperto, std::optional<int> nuovaTappa,
                           std::optional<ComeLavori> nuovoCome, std::optional<bool> nuovoChiuso) const
{
    StatoGiro copia = *this;
    if (nuovoAperto)
        copia.aperto = *nuovoAperto;
    if (nuovaTappa)
        copia.tappa = *nuovaTappa;
    if (nuovoCome)
        copia.come = nuovoCome;
    if (nuovoChiuso)
        copia.chiusoPerSempre = *nuovoChiuso;
    return copia;
}

GiroGuidato::GiroGuidato()
{
    // Queued: the tour moves on after the demo write that sent the signal has finished.
    connect(&SegnaliGiro::canale(), &SegnaliGiro::segnale, this, &GiroGuidato::suSegnale, Qt::QueuedConnection);
}

StatoGiro GiroGuidato::build(velplat::Ref&)
{
    const velplat::Preferences& prefs = DevicePreferences::instance();
    StatoGiro stato;
    stato.come = comeLavoriDaNome(prefs.getString(kPrefGiroCome).value_or(QString()));
    stato.tappa = static_cast<int>(prefs.getInt(kPrefGiroTappa).value_or(0));
    stato.chiusoPerSempre = prefs.getBool(kPrefGiroChiuso).value_or(false);
    ModalitaProva::setGiroAperto(false);
    return stato;
}

std::vector<TappaGiro> GiroGuidato::tappe() const
{
    return tappePer(state().come);
}

std::optional<TappaGiro> GiroGuidato::corrente() const
{
    const StatoGiro& stato = state();
    if (!stato.aperto)
        return std::nullopt;
    const std::vector<TappaGiro> lista = tappe();
    if (stato.tappa < 0 || stato.tappa >= static_cast<int>(lista.size()))
        return std::nullopt;
    return lista[static_cast<size_t>(stato.tappa)];
}

void GiroGuidato::avanti()
{
    const StatoGiro stato = state();
    if (!stato.aperto)
        return;
    if (stato.tappa + 1 < static_cast<int>(tappe().size()))
        assegna(stato.copia(std::nullopt, stato.tappa + 1));
    else
        assegna(StatoGiro{false, 0, stato.come, stato.chiusoPerSempre}); // the end of the tour
    scrivi();
}

void GiroGuidato::indietro()
{
    const StatoGiro stato = state();
    if (!stato.aperto || stato.tappa <= 0)
        return;
    assegna(stato.copia(std::nullopt, stato.tappa - 1));
    scrivi();
}

void GiroGuidato::scegli(ComeLavori come)
{
    const StatoGiro stato = state();
    const int prossima = stato.tappa + 1;
    if (prossima < static_cast<int>(tappePer(come).size()))
        assegna(StatoGiro{stato.aperto, prossima, come, stato.chiusoPerSempre});
    else
        assegna(StatoGiro{false, 0, come, stato.chiusoPerSempre});
    scrivi();
}

void GiroGuidato::inizia(bool daCapo)
{
    if (daCapo) {
        assegna(StatoGiro{true, 0, std::nullopt, false});
    } else {
        const StatoGiro stato = state();
        const int tappa = stato.tappa >= 0 && stato.tappa < static_cast<int>(tappe().size()) ? stato.tappa : 0;
        assegna(stato.copia(true, tappa));
    }
    scrivi();
}

QCoro::Task<> GiroGuidato::ferma()
{
    assegna(state().copia(false));
    co_await salva();
}

QCoro::Task<> GiroGuidato::chiudiPerSempre()
{
    assegna(StatoGiro{false, 0, std::nullopt, true});
    co_await salva();
}

void GiroGuidato::suSegnale(const QString& nome)
{
    const std::optional<TappaGiro> tappa = corrente();
    if (tappa && tappa->segnale && *tappa->segnale == nome)
        avanti();
}

void GiroGuidato::assegna(StatoGiro stato)
{
    ModalitaProva::setGiroAperto(stato.aperto);
    setState(std::move(stato));
}

void GiroGuidato::scrivi()
{
    velplat::Preferences& prefs = DevicePreferences::instance();
    const StatoGiro stato = state();
    prefs.setInt(kPrefGiroTappa, stato.tappa);
    if (stato.come)
        prefs.setString(kPrefGiroCome, nomeComeLavori(*stato.come));
    else
        prefs.remove(kPrefGiroCome);
    prefs.setBool(kPrefGiroChiuso, stato.chiusoPerSempre);
}

QCoro::Task<> GiroGuidato::salva()
{
    scrivi();
    co_await DevicePreferences::instance().flush();
}

} // namespace vl

#include "moc_giro_guidato.cpp"
