#pragma once
// The content of the invoice template dialog: country, logo, the studio's data, contacts,
// receipt defaults, numbering, fiscal regime and document heading. It edits one
// InvoiceTemplateValori; every menu choice applies its rule and refreshes the parts that depend
// on it (tax-number labels, menus, heading texts, the limit line), keeping what was typed.

#include "vel_kit/i18n/s.h"
#include "vl_studio/features/finance/widgets/invoices/invoice_logo_picker.h"
#include "vl_studio/features/finance/widgets/invoices/invoice_template_valori.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vl {
class VelTesto;
class VelThemeLink;
}  // namespace vl

namespace vl::finance {

class InvoiceTemplateForm : public QWidget {
    Q_OBJECT
public:
    InvoiceTemplateForm(InvoiceTemplateRisposta risposta, InvoiceTemplateValori valori, S s,
                        InvoiceLogoPicker picker = pickInvoiceLogo, QWidget* parent = nullptr);

    const InvoiceTemplateValori& valori() const { return m_valori; }

private:
    QLineEdit* riga(const char* key, QString InvoiceTemplateValori::*campo);
    QPlainTextEdit* righe(const char* key, QString InvoiceTemplateValori::*campo, int lines);
    VelTesto* etichetta(const QString& text);
    VelTesto* titoloSezione(const QString& key);
    VelTesto* titoloPiccolo(const QString& key);
    VelTesto* suggerimento(const QString& key);
    QWidget* campo(const QString& label, QWidget* editor);

    void scegliPaese(int index);
    void scegliRegime(int index);
    void scegliHeading(int index);
    void scegliLogo();
    void refresh();
    void riempiMenu(QComboBox* menu, const nlohmann::ordered_json& entries, const QString& noneKey,
                    const QString& chosen);
    void applicaTema();

    InvoiceTemplateRisposta m_risposta;
    InvoiceTemplateValori m_valori;
    S m_s;
    InvoiceLogoPicker m_picker;
    bool m_scegliendoLogo = false;

    QComboBox* m_paese;
    QLabel* m_logo;
    QPushButton* m_logoScegli;
    QPushButton* m_logoTogli;
    VelTesto* m_etichettaVat;
    VelTesto* m_etichettaTax;
    QComboBox* m_regime;
    QComboBox* m_heading;
    QPlainTextEdit* m_fiscalNote;
    QLineEdit* m_headerText;
    QPlainTextEdit* m_valueNote;
    VelTesto* m_limite;
    VelThemeLink* m_tema;
};

} // namespace vl::finance
