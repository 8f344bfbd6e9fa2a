#pragma once
// The client's language: the automatic translation switch, the language the CRM knows for the
// client, and the choice of the language replies are translated into, stored on the server.
// Choosing a language (or the CRM's) clears the device's override for the client.
//
//   showClientLanguageDialog(this, container, clientId);   // returns at once

#include "platform/state/provider_subscription.h"

#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace velplat {
class ProviderContainer;
}

namespace vl::conversations {

// The content of the dialog; rebuilt whenever the switch or the overrides change.
class ClientLanguagePanel : public QWidget {
    Q_OBJECT
public:
    ClientLanguagePanel(velplat::ProviderContainer& container, QString clientId, QString linguaCrm,
                        QWidget* parent = nullptr);

    // The six codes of the chips, in their order.
    static const QStringList& codici();

private:
    void refresh();
    void scegli(std::optional<QString> codice);

    velplat::ProviderContainer& m_container;
    QString m_clientId;
    QString m_linguaCrm;
    QCheckBox* m_interruttore;
    QLabel* m_manuale;
    QList<QPushButton*> m_chip;
    QPushButton* m_usaCrm;
    bool m_inCorso = false;
    velplat::ProviderSubscription m_suInterruttore;
    velplat::ProviderSubscription m_suOverride;
};

// The CRM's language of the client's conversation row ("reply_lang", else "lang"); empty when
// the list is not loaded or has no row for the client.
QString linguaCrmDi(velplat::ProviderContainer& container, const QString& clientId);

// The language's name: one of the six by its text, any other code in capital letters.
QString nomeLingua(const QString& codice);

void showClientLanguageDialog(QWidget* context, velplat::ProviderContainer& container, const QString& clientId);

} // namespace vl::conversations
