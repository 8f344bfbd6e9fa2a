#include "vl_studio/features/finance/widgets/invoices/invoice_template_form.h"

#include "vel_kit/theme/vel_colors.h"
#include "vel_kit/theme/vel_icon.h"
#include "vel_kit/theme/vel_theme.h"
#include "vel_kit/theme/vel_theme_link.h"
#include "vl_studio/features/finance/widgets/invoices/finance_invoice_countries.h"
#include "vl_studio/shared/text/vel_testo.h"

#include "platform/async/zone_handler.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace vl::finance {

namespace {

constexpr int kLogoLato = 56;
constexpr int kAltezzaRiga = 22; // one line of a multi-line field, in pixels

const QString kPrefisso = QStringLiteral("fattura_modello_");

QWidget* divisore()
{
    auto* linea = new QFrame;
    linea->setFrameShape(QFrame::HLine);
    linea->setObjectName(QStringLiteral("fattura_modello_divisore"));
    return linea;
}

// The picture fitted in the rounded square of the logo row.
QPixmap anteprima(const QByteArray& bytes, const QColor& fondo)
{
    QImage image;
    if (!image.loadFromData(bytes))
        return {};
    QPixmap quadro(kLogoLato, kLogoLato);
    quadro.fill(Qt::transparent);
    QPainter painter(&quadro);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath bordo;
    bordo.addRoundedRect(QRectF(0, 0, kLogoLato, kLogoLato), 10, 10);
    painter.fillPath(bordo, fondo);
    painter.setClipPath(bordo);
    const QImage adattata = image.scaled(kLogoLato, kLogoLato, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((kLogoLato - adattata.width()) / 2, (kLogoLato - adattata.height()) / 2, adattata);
    return quadro;
}

} // namespace

InvoiceTemplateForm::InvoiceTemplateForm(InvoiceTemplateRisposta risposta, InvoiceTemplateValori valori, S s,
                                         InvoiceLogoPicker picker, QWidget* parent)
    : QWidget(parent)
    , m_risposta(std::move(risposta))
    , m_valori(std::move(valori))
    , m_s(std::move(s))
    , m_picker(std::move(picker))
{
    setObjectName(QStringLiteral("fattura_modello"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(10);

    colonna->addWidget(suggerimento(QStringLiteral("finance.template_hint")));

    m_paese = new QComboBox;
    m_paese->setObjectName(kPrefisso + QStringLiteral("paese"));
    for (const FinanceInvoiceCountry& paese : financeInvoiceCountries())
        m_paese->addItem(vocePaese(paese), paese.code);
    connect(m_paese, &QComboBox::activated, this, &InvoiceTemplateForm::scegliPaese);
    colonna->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_country")), m_paese));

    auto* logoRiga = new QHBoxLayout;
    logoRiga->setSpacing(10);
    m_logo = new QLabel;
    m_logo->setObjectName(kPrefisso + QStringLiteral("logo"));
    m_logo->setFixedSize(kLogoLato, kLogoLato);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logoScegli = new QPushButton;
    m_logoScegli->setObjectName(kPrefisso + QStringLiteral("logo_scegli"));
    m_logoScegli->setCursor(Qt::PointingHandCursor);
    connect(m_logoScegli, &QPushButton::clicked, this, &InvoiceTemplateForm::scegliLogo);
    m_logoTogli = new QPushButton(m_s.t(QStringLiteral("finance.tpl_remove_logo")));
    m_logoTogli->setObjectName(kPrefisso + QStringLiteral("logo_togli"));
    m_logoTogli->setFlat(true);
    m_logoTogli->setCursor(Qt::PointingHandCursor);
    connect(m_logoTogli, &QPushButton::clicked, this, [this] {
        m_valori.togliLogo();
        refresh();
    });
    logoRiga->addWidget(m_logo);
    logoRiga->addWidget(m_logoScegli);
    logoRiga->addWidget(m_logoTogli);
    logoRiga->addStretch(1);
    colonna->addLayout(logoRiga);

    const QString obbligatorio = QStringLiteral(" *");
    colonna->addWidget(titoloSezione(QStringLiteral("testi.rc_int_studio")));
    colonna->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_business_name")) + obbligatorio,
                             riga("business_name", &InvoiceTemplateValori::businessName)));
    colonna->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_address")) + obbligatorio,
                             riga("address", &InvoiceTemplateValori::address)));
    auto* fiscali = new QHBoxLayout;
    fiscali->setSpacing(10);
    m_etichettaVat = etichetta({});
    m_etichettaVat->setObjectName(kPrefisso + QStringLiteral("etichetta_vat_number"));
    m_etichettaTax = etichetta({});
    m_etichettaTax->setObjectName(kPrefisso + QStringLiteral("etichetta_tax_code"));
    for (const auto& [label, editor] :
         {std::pair{m_etichettaVat, riga("vat_number", &InvoiceTemplateValori::vatNumber)},
          std::pair{m_etichettaTax, riga("tax_code", &InvoiceTemplateValori::taxCode)}}) {
        auto* box = new QVBoxLayout;
        box->setSpacing(4);
        box->addWidget(label);
        box->addWidget(editor);
        fiscali->addLayout(box, 1);
    }
    colonna->addLayout(fiscali);

    colonna->addWidget(titoloSezione(QStringLiteral("testi.rc_int_contatti")));
    colonna->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_email")), riga("email", &InvoiceTemplateValori::email)));
    colonna->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_phone")), riga("phone", &InvoiceTemplateValori::phone)));

    colonna->addWidget(titoloSezione(QStringLiteral("testi.rc_int_ricevuta")));
    QLineEdit* iva = riga("default_vat_rate", &InvoiceTemplateValori::defaultVatRate);
    iva->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    colonna->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_default_vat")), iva));
    colonna->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_footer_note")),
                             righe("footer_note", &InvoiceTemplateValori::footerNote, 2)));

    colonna->addWidget(divisore());
    colonna->addWidget(titoloPiccolo(QStringLiteral("finance.tpl_numbering")));
    auto* numerazione = new QHBoxLayout;
    numerazione->setSpacing(10);
    auto* prefisso = new QLabel(QString::number(QDate::currentDate().year()) + QStringLiteral(" /"));
    prefisso->setObjectName(kPrefisso + QStringLiteral("prefisso"));
    prefisso->setAlignment(Qt::AlignCenter);
    prefisso->setMinimumWidth(72);
    QLineEdit* inizio = riga("invoice_number_start", &InvoiceTemplateValori::invoiceNumberStart);
    inizio->setInputMethodHints(Qt::ImhDigitsOnly);
    numerazione->addWidget(prefisso, 0, Qt::AlignBottom);
    numerazione->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_number_start")), inizio), 1);
    colonna->addLayout(numerazione);
    colonna->addWidget(suggerimento(QStringLiteral("finance.tpl_numbering_hint")));

    colonna->addWidget(divisore());
    colonna->addWidget(titoloPiccolo(QStringLiteral("finance.tpl_fiscal_regime")));
    m_regime = new QComboBox;
    m_regime->setObjectName(kPrefisso + QStringLiteral("regime"));
    connect(m_regime, &QComboBox::activated, this, &InvoiceTemplateForm::scegliRegime);
    colonna->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_fiscal_regime_select")), m_regime));
    m_fiscalNote = righe("fiscal_note", &InvoiceTemplateValori::fiscalNote, 3);
    colonna->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_fiscal_note")), m_fiscalNote));
    colonna->addWidget(suggerimento(QStringLiteral("finance.tpl_fiscal_note_hint")));

    colonna->addWidget(titoloPiccolo(QStringLiteral("finance.tpl_document_header")));
    m_heading = new QComboBox;
    m_heading->setObjectName(kPrefisso + QStringLiteral("heading"));
    connect(m_heading, &QComboBox::activated, this, &InvoiceTemplateForm::scegliHeading);
    colonna->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_document_header_select")), m_heading));
    m_headerText = riga("document_header_text", &InvoiceTemplateValori::documentHeaderText);
    colonna->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_document_header_text")), m_headerText));
    m_valueNote = righe("document_value_note", &InvoiceTemplateValori::documentValueNote, 3);
    colonna->addWidget(campo(m_s.t(QStringLiteral("finance.tpl_document_value_note")), m_valueNote));
    colonna->addWidget(suggerimento(QStringLiteral("finance.tpl_document_value_note_hint")));
    m_limite = new VelTesto({}, {11, 400}, VelTesto::Colore([](const VelThemeData&) { return kVelAmbra; }));
    m_limite->setObjectName(kPrefisso + QStringLiteral("limite"));
    colonna->addWidget(m_limite);

    m_tema = new VelThemeLink(this, [this] { applicaTema(); });
    applicaTema();
    refresh();
}

QLineEdit* InvoiceTemplateForm::riga(const char* key, QString InvoiceTemplateValori::*campo)
{
    auto* editor = new QLineEdit(m_valori.*campo);
    editor->setObjectName(kPrefisso + QLatin1String(key));
    connect(editor, &QLineEdit::textChanged, this, [this, campo](const QString& text) { m_valori.*campo = text; });
    return editor;
}

QPlainTextEdit* InvoiceTemplateForm::righe(const char* key, QString InvoiceTemplateValori::*campo, int lines)
{
    auto* editor = new QPlainTextEdit(m_valori.*campo);
    editor->setObjectName(kPrefisso + QLatin1String(key));
    editor->setTabChangesFocus(true);
    editor->setFixedHeight(lines * kAltezzaRiga + 14);
    connect(editor, &QPlainTextEdit::textChanged, this,
            [this, campo, editor] { m_valori.*campo = editor->toPlainText(); });
    return editor;
}

VelTesto* InvoiceTemplateForm::etichetta(const QString& text)
{
    return new VelTesto(text, {12, 500}, velTextSecondary);
}

VelTesto* InvoiceTemplateForm::titoloSezione(const QString& key)
{
    return new VelTesto(m_s.t(key), {13, 600}, velTextPrimary);
}

VelTesto* InvoiceTemplateForm::titoloPiccolo(const QString& key)
{
    return new VelTesto(m_s.t(key), {12, 700}, velTextSecondary);
}

VelTesto* InvoiceTemplateForm::suggerimento(const QString& key)
{
    return new VelTesto(m_s.t(key), {11, 400}, velTextMuted);
}

QWidget* InvoiceTemplateForm::campo(const QString& label, QWidget* editor)
{
    auto* box = new QWidget;
    auto* colonna = new QVBoxLayout(box);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(4);
    colonna->addWidget(etichetta(label));
    colonna->addWidget(editor);
    return box;
}

void InvoiceTemplateForm::scegliPaese(int index)
{
    m_valori.scegliPaese(m_paese->itemData(index).toString(), m_risposta);
    refresh();
}

void InvoiceTemplateForm::scegliRegime(int index)
{
    m_valori.scegliRegime(m_regime->itemData(index).toString(), m_risposta);
    refresh();
}

void InvoiceTemplateForm::scegliHeading(int index)
{
    m_valori.scegliHeading(m_heading->itemData(index).toString(), m_risposta);
    refresh();
}

void InvoiceTemplateForm::scegliLogo()
{
    if (m_scegliendoLogo || !m_picker)
        return;
    m_scegliendoLogo = true;
    auto scegli = [](QPointer<InvoiceTemplateForm> form, InvoiceLogoPicker picker) -> QCoro::Task<> {
        std::optional<InvoiceLogoScelto> scelto;
        try {
            scelto = co_await picker(form);
        } catch (...) {
            // A failed pick changes nothing and says nothing.
        }
        if (!form)
            co_return;
        form->m_scegliendoLogo = false;
        if (!scelto || scelto->bytes.isEmpty())
            co_return;
        form->m_valori.usaLogo(scelto->bytes, scelto->mediaType);
        form->refresh();
    };
    velplat::start(scegli(QPointer<InvoiceTemplateForm>(this), m_picker));
}

void InvoiceTemplateForm::riempiMenu(QComboBox* menu, const nlohmann::ordered_json& entries, const QString& noneKey,
                                     const QString& chosen)
{
    const QSignalBlocker blocco(menu);
    menu->clear();
    menu->addItem(m_s.t(noneKey), QString());
    for (const nlohmann::ordered_json& entry : entries) {
        if (!entry.is_object())
            continue;
        const QString label = invoiceTemplateText(entry, "label");
        menu->addItem(menu->fontMetrics().elidedText(label, Qt::ElideRight, 360), invoiceTemplateText(entry, "code"));
        menu->setItemData(menu->count() - 1, label, Qt::ToolTipRole);
    }
    // A code the list does not hold shows the "none" entry.
    const int trovato = chosen.isEmpty() ? 0 : menu->findData(chosen);
    menu->setCurrentIndex(std::max(trovato, 0));
}

void InvoiceTemplateForm::refresh()
{
    {
        const QSignalBlocker blocco(m_paese);
        m_paese->setCurrentIndex(std::max(m_paese->findData(m_valori.country), 0));
    }
    const FinanceTaxLabels etichette = financeTaxLabelsFor(m_valori.country);
    m_etichettaVat->setText(etichette.vatNumber + QStringLiteral(" *"));
    m_etichettaTax->setText(etichette.taxNumber);

    const bool conLogo = m_valori.haLogo();
    m_logoScegli->setText(m_s.t(conLogo ? QStringLiteral("finance.tpl_change_logo") : QStringLiteral("finance.tpl_add_logo")));
    m_logoTogli->setVisible(conLogo);
    const VelThemeData& tema = m_tema->theme()->data();
    const QPixmap figura = conLogo ? anteprima(m_valori.logoPreview, QColor::fromRgba(velSurfaceVariant(tema))) : QPixmap();
    if (figura.isNull())
        m_logo->setPixmap(velIcon(VelIcone::add, QColor::fromRgba(velTextMuted(tema)), 24));
    else
        m_logo->setPixmap(figura);
    m_logo->setProperty("conAnteprima", !figura.isNull());

    riempiMenu(m_regime, m_risposta.regimesFor(m_valori.country), QStringLiteral("finance.tpl_fiscal_regime_none"),
               m_valori.fiscalRegime);
    riempiMenu(m_heading, m_risposta.headersFor(m_valori.country),
               QStringLiteral("finance.tpl_document_header_default"), m_valori.documentHeader);

    // Choices may replace these texts; a field already showing them is left alone (cursor kept).
    if (m_fiscalNote->toPlainText() != m_valori.fiscalNote)
        m_fiscalNote->setPlainText(m_valori.fiscalNote);
    if (m_headerText->text() != m_valori.documentHeaderText)
        m_headerText->setText(m_valori.documentHeaderText);
    if (m_valueNote->toPlainText() != m_valori.documentValueNote)
        m_valueNote->setPlainText(m_valori.documentValueNote);

    const std::optional<double> limite = documentLimit(m_risposta.headersFor(m_valori.country), m_valori.documentHeader);
    m_limite->setVisible(limite.has_value());
    if (limite)
        m_limite->setText(m_s.t(QStringLiteral("finance.tpl_document_limit"),
                                {{QStringLiteral("limit"), QString::number(*limite, 'g', 15)}}));
}

void InvoiceTemplateForm::applicaTema()
{
    const VelThemeData& tema = m_tema->theme()->data();
    const QString fondo = QColor::fromRgba(velSurfaceVariant(tema)).name(QColor::HexArgb);
    const QString testo = QColor::fromRgba(velTextPrimary(tema)).name(QColor::HexArgb);
    const QString bordo = QColor::fromRgba(velBorder(tema)).name(QColor::HexArgb);
    const QString rosso = QColor::fromRgba(kVelRosso).name(QColor::HexArgb);
    setStyleSheet(QStringLiteral("QLineEdit, QPlainTextEdit, QComboBox { background: %1; color: %2; border: none;"
                                 " border-radius: 8px; padding: 6px 8px; }"
                                 "QLabel#fattura_modello_prefisso, QLabel#fattura_modello_logo { background: %1;"
                                 " color: %2; border-radius: 10px; padding: 6px; }"
                                 "QPushButton#fattura_modello_logo_scegli { color: %2; border: 1px solid %3;"
                                 " border-radius: 16px; padding: 6px 14px; }"
                                 "QPushButton#fattura_modello_logo_togli { color: %4; border: none; padding: 6px 8px; }"
                                 "QFrame#fattura_modello_divisore { color: %3; }")
                      .arg(fondo, testo, bordo, rosso));
    m_logoScegli->setIcon(velIcon(VelIcone::add, QColor::fromRgba(velTextPrimary(tema)), 16));
    m_logoTogli->setIcon(velIcon(VelIcone::close, QColor::fromRgba(kVelRosso), 16));
    if (m_logo->property("conAnteprima").toBool())
        return;
    m_logo->setPixmap(velIcon(VelIcone::add, QColor::fromRgba(velTextMuted(tema)), 24));
}

} // namespace vl::finance

#include "moc_invoice_template_form.cpp"
